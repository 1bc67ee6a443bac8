#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

namespace vantrel
{
// A named snapshot of the EQ and filter setup: twelve parameters, the editor's high band display
// ceiling and the seven EQ settings. Fields in the order of the stored object form.
struct SettingsPreset
{
    juce::String name;
    float lowCurve = 0.0f;
    float highCurve = 0.0f;
    float lowMidSplit = 300.0f;
    float midHighSplit = 3000.0f;
    float resonance = 0.707f;
    float outputGain = 0.0f;
    float highDisplayFreq = 20000.0f;
    float lowOverlap = 35.0f;
    float midOverlap = 35.0f;
    float highOverlap = 35.0f;
    int overlapSlope = 12;
    float lowAttenuation = 60.0f;
    float midAttenuation = 60.0f;
    float highAttenuation = 60.0f;
    float lowGain = 0.0f;
    float midGain = 0.0f;
    float highGain = 0.0f;
    float filter = 0.0f;
    bool eqPower = true;
    bool filterPower = true;

    bool operator== (const SettingsPreset&) const = default;
};

// The object form: 21 keys in field order (name a string, overlapSlope an integer, the powers
// booleans, everything else a number).
void fillDynamicObjectFromPreset (const SettingsPreset& preset, juce::DynamicObject& object);
// Reads each key independently over the caller's defaults; a missing name reads as "Preset".
// Values that are not numbers (or not finite) leave the field's default.
void presetFromDynamicObject (const juce::DynamicObject& object, SettingsPreset& preset);

// The same form as the properties of a "Preset" node of the parameter tree.
juce::ValueTree presetToNode (const SettingsPreset& preset);
SettingsPreset presetFromNode (const juce::ValueTree& node);

juce::String presetToJson (const SettingsPreset& preset);

// Names compare ignoring case everywhere.
bool isBuiltInPresetName (const juce::String& name);
inline constexpr std::array<const char*, 10> kBuiltInPresetCanonicalOrder {
    "DJ EM", "X1", "X1+", "Rain", "Eclair", "Eclair Iso", "Dnon", "NaNuMork", "3D Lift", "WohNzNzNz"
};
// The menu entry of the preset combo boxes; no preset may carry it.
inline constexpr const char* kProgramSettingsEntryName = "= Program Settings =";

// The factory record of a built-in ("Default" or one of the canonical ten).
SettingsPreset builtInPreset (const juce::String& name);

// Puts the factory built-ins in: each replaces the first preset of its name (or is appended),
// then "Default" and the canonical ten lead the list and everything else follows in order.
void mergeBuiltInPresets (std::vector<SettingsPreset>& presets);

// "<legal file name, trimmed>.vtp", made safe: no control characters, no leading dot, at most
// kMaximumVtpBaseNameBytes of UTF-8 before the extension, "Preset" when nothing is left. Names
// that always made a good file name keep it.
inline constexpr int kMaximumVtpBaseNameBytes = 200;
juce::String presetDisplayNameToVtpFileName (const juce::String& name);
} // namespace vantrel
