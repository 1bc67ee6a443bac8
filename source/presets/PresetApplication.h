#pragma once

#include "params/EqSettings.h"
#include "presets/SettingsPreset.h"

namespace vantrel
{
class VantrelAudioProcessor;

// What the editor shows after a preset was applied: the values it holds itself (display ceiling,
// curve display amounts) and the EQ settings as they were stored, already limited.
struct AppliedPresetDisplay
{
    float lowCurveAmount = 0.0f;  // lowCurve / 0.08, within -1..1
    float highCurveAmount = 0.0f; // highCurve / 0.08, within -1..1
    float highDisplayFreq = 20000.0f; // within 8000..24000 Hz
    EqSettings::Values eqSettings;
    bool clearOvershoot = true; // the meter's overshoot readout starts afresh
};

// Applies a preset: each of its parameters as one complete host gesture in the stored order
// (curves, splits, resonance, output gain; then band gains, filter and the two powers), the EQ
// settings through their clamping setters.
AppliedPresetDisplay applySettingsPreset (VantrelAudioProcessor& processor, const SettingsPreset& preset);

// The current settings as a preset; `highDisplayFreq` is the editor's display ceiling.
SettingsPreset captureSettingsPreset (const VantrelAudioProcessor& processor, float highDisplayFreq, const juce::String& name);
} // namespace vantrel
