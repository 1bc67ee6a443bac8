/*
 * Converts between a SettingsPreset and the processor's live state. Applying sends each
 * automatable value to the host as a gesture and stores the EQ settings only after clamping them.
 * Capturing reads the same values back, each in its plain units. The anonymous helpers look
 * parameters up by id. When a parameter is missing, reading it returns the caller's fallback.
 */
#include "presets/PresetApplication.h"

#include "params/ParameterGesture.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
void setAsGesture (VantrelAudioProcessor& processor, const char* id, float plainValue)
{
    setParameterAsGesture (processor.parameterState.getParameter (id), plainValue);
}

// Converts the normalised 0..1 value back to the parameter's own range, so a preset stores plain
// units that setAsGesture can send back unchanged.
float plainValue (const VantrelAudioProcessor& processor, const char* id, float fallback)
{
    if (auto* parameter = processor.parameterState.getParameter (id))
        return parameter->convertFrom0to1 (parameter->getValue());
    return fallback;
}

// A switch reads as on above the normalised midpoint, which matches the 1 or 0 that
// applySettingsPreset writes for it.
bool switchValue (const VantrelAudioProcessor& processor, const char* id, bool fallback)
{
    if (auto* parameter = processor.parameterState.getParameter (id))
        return parameter->getValue() > 0.5f;
    return fallback;
}
} // namespace

AppliedPresetDisplay applySettingsPreset (VantrelAudioProcessor& processor, const SettingsPreset& p)
{
    setAsGesture (processor, ids::lowCurve, p.lowCurve);
    setAsGesture (processor, ids::highCurve, p.highCurve);
    setAsGesture (processor, ids::lowMidSplit, p.lowMidSplit);
    setAsGesture (processor, ids::midHighSplit, p.midHighSplit);
    setAsGesture (processor, ids::resonance, p.resonance);
    setAsGesture (processor, ids::outputGain, p.outputGain);

    AppliedPresetDisplay shown;
    // Curves map onto the display's -1..1 scale at 0.08 per unit: a curve of 0.04 shows as 0.5,
    // and 0.2 (which gives 2.5) is clamped to 1.
    shown.lowCurveAmount = juce::jlimit (-1.0f, 1.0f, p.lowCurve / 0.08f);
    shown.highCurveAmount = juce::jlimit (-1.0f, 1.0f, p.highCurve / 0.08f);
    shown.highDisplayFreq = juce::jlimit (8000.0f, 24000.0f, p.highDisplayFreq);

    EqSettings::Values settings;
    // Each field is clamped before it is stored and returned, so the editor shows exactly what the
    // processor holds even when the preset carried out-of-range values.
    settings.overlap = { EqSettings::clampOverlap (p.lowOverlap), EqSettings::clampOverlap (p.midOverlap),
                         EqSettings::clampOverlap (p.highOverlap) };
    settings.overlapSlope = EqSettings::clampOverlapSlope (p.overlapSlope);
    settings.attenuation = { EqSettings::clampAttenuation (p.lowAttenuation), EqSettings::clampAttenuation (p.midAttenuation),
                             EqSettings::clampAttenuation (p.highAttenuation) };
    processor.eqSettings.set (settings);
    shown.eqSettings = settings;

    setAsGesture (processor, ids::lowGain, p.lowGain);
    setAsGesture (processor, ids::midGain, p.midGain);
    setAsGesture (processor, ids::highGain, p.highGain);
    setAsGesture (processor, ids::filter, p.filter);
    // Powers are sent as plain 1 or 0, which switchValue reads back through its 0.5 threshold.
    setAsGesture (processor, ids::eqPower, p.eqPower ? 1.0f : 0.0f);
    setAsGesture (processor, ids::filterPower, p.filterPower ? 1.0f : 0.0f);
    return shown;
}

SettingsPreset captureSettingsPreset (const VantrelAudioProcessor& processor, float highDisplayFreq, const juce::String& name)
{
    SettingsPreset p;
    p.name = name;
    // Each fallback is the field's own default, so a parameter that can't be found leaves that
    // field as a fresh SettingsPreset has it.
    p.lowCurve = plainValue (processor, ids::lowCurve, p.lowCurve);
    p.highCurve = plainValue (processor, ids::highCurve, p.highCurve);
    p.lowMidSplit = plainValue (processor, ids::lowMidSplit, p.lowMidSplit);
    p.midHighSplit = plainValue (processor, ids::midHighSplit, p.midHighSplit);
    p.resonance = plainValue (processor, ids::resonance, p.resonance);
    p.outputGain = plainValue (processor, ids::outputGain, p.outputGain);
    // The display ceiling is not a processor value, so the caller supplies it.
    p.highDisplayFreq = highDisplayFreq;

    // Read once, so all seven fields come from the same Values object.
    const auto settings = processor.eqSettings.load();
    // Indices 0, 1 and 2 are low, mid and high, the order applySettingsPreset fills them in.
    p.lowOverlap = settings.overlap[0];
    p.midOverlap = settings.overlap[1];
    p.highOverlap = settings.overlap[2];
    p.overlapSlope = settings.overlapSlope;
    p.lowAttenuation = settings.attenuation[0];
    p.midAttenuation = settings.attenuation[1];
    p.highAttenuation = settings.attenuation[2];

    p.lowGain = plainValue (processor, ids::lowGain, p.lowGain);
    p.midGain = plainValue (processor, ids::midGain, p.midGain);
    p.highGain = plainValue (processor, ids::highGain, p.highGain);
    p.filter = plainValue (processor, ids::filter, p.filter);
    p.eqPower = switchValue (processor, ids::eqPower, p.eqPower);
    p.filterPower = switchValue (processor, ids::filterPower, p.filterPower);
    return p;
}
} // namespace vantrel
