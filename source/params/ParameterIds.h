/*
 * Defines each parameter's ID string once, for the parameter table, the MIDI learn list and every
 * lookup by ID.
 */
#pragma once

// The parameter ID strings. Every other file names a parameter through these constants.
namespace vantrel::ids
{
// These strings become each parameter's juce::ParameterID and the keys for getRawParameterValue,
// so changing one changes the ID the host sees.
inline constexpr const char* lowGain = "lowGain";
inline constexpr const char* midGain = "midGain";
inline constexpr const char* highGain = "highGain";
inline constexpr const char* killLow = "killLow";
inline constexpr const char* killMid = "killMid";
inline constexpr const char* killHigh = "killHigh";
inline constexpr const char* filterOn = "filterOn";
inline constexpr const char* eqPower = "eqPower";
inline constexpr const char* filterPower = "filterPower";
inline constexpr const char* curveLink = "curveLink";
inline constexpr const char* lowCurve = "lowCurve";
inline constexpr const char* highCurve = "highCurve";
inline constexpr const char* lowMidSplit = "lowMidSplit";
inline constexpr const char* midHighSplit = "midHighSplit";
inline constexpr const char* filter = "filter";
inline constexpr const char* cutCurve = "cutCurve";
inline constexpr const char* cutoff = "cutoff";
inline constexpr const char* resonance = "resonance";
inline constexpr const char* outputGain = "outputGain";
inline constexpr const char* outputClipMode = "outputClipMode";
inline constexpr const char* autoGainMode = "autoGainMode";
} // namespace vantrel::ids
