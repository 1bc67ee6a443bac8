#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How the editor shows values as text and reads typed text back. Pure functions, so the rules
// are tested without a window.
namespace vantrel::editortext
{
// The output gain as text: "∞" in the ±0.07 dead zone (unity), "-∞" at the bottom, otherwise
// -60..0 dB below the dead zone and 0..+20 dB above it.
juce::String outputGainText (double value);
// The inverse of outputGainText for typed entries ("∞", "-inf", "-12 dB", "+3.5").
double outputGainFromText (const juce::String& text);

// Frequency entry: "3 kHz" -> 3000, "2.5k" -> 2500, "440Hz" -> 440, anything unreadable -> 0.
double parseFrequencyEntry (const juce::String& text);

// A typed number; unreadable text reads as 0.
double parseNumberEntry (const juce::String& text);

// Crossover limits: the low/mid split stays 50 Hz below the mid/high split and above 70 Hz; the
// mid/high split stays 50 Hz above the low/mid split and at most 12 kHz.
inline constexpr double kMinimumCrossoverGap = 50.0;
double clampLowMidSplit (double typed, std::optional<double> midHighSplit);
double clampMidHighSplit (double typed, std::optional<double> lowMidSplit);

// The split bar's display ceiling: 8 kHz .. 24 kHz.
double clampHighDisplayFreq (double typed);

// Curve amounts are shown as -1..1; the parameter holds 0.08 of that.
inline constexpr float kCurveParameterPerAmount = 0.08f;
float curveParameterFromAmount (float amount);
float curveAmountFromParameter (float parameterValue);

// Attenuation floors are depths: shown as "-45.0" everywhere, and "-45", "-45.0", "45" or "45 dB"
// typed all mean a 45 dB floor (within 6..60 dB).
juce::String attenuationLabelText (double floorDb);
double parseAttenuationEntry (const juce::String& text);

// Label texts: whole Hz for frequencies, one decimal for settings, two for curve amounts.
juce::String frequencyLabelText (double hz);
juce::String settingLabelText (double value);
juce::String curveAmountLabelText (double amount);
} // namespace vantrel::editortext
