/*
 * Describes all 21 host parameters as constexpr data. Param gives each parameter an index, and
 * kParameterTable holds its ID, name, kind, range and default at that index. The choice arrays and
 * mode constants give the labels and index meanings of the two choice parameters. parameterInfo
 * reaches a row by index and findParameterInfo by ID, and both work at compile time.
 */
#pragma once

#include "params/ParameterIds.h"

#include <array>
#include <cstddef>
#include <string_view>

// The host-visible parameter set as plain data: layout order, names, ranges and defaults.
// Free of JUCE so that tools hosting the built plug-in can check it against this table.
namespace vantrel
{
enum class ParameterKind
{
    floating,
    boolean,
    choice
};

// Index of each parameter in kParameterTable.
enum class Param : std::size_t
{
    // The enumerator order must match the table rows, because parameterInfo indexes by the
    // enumerator's value: Param::cutoff is 16, and row 16 is cutoff.
    lowGain,
    midGain,
    highGain,
    killLow,
    killMid,
    killHigh,
    filterOn,
    eqPower,
    filterPower,
    curveLink,
    lowCurve,
    highCurve,
    lowMidSplit,
    midHighSplit,
    filter,
    cutCurve,
    cutoff,
    resonance,
    outputGain,
    outputClipMode,
    autoGainMode,
};

// Must equal the enumerator count. A shorter table initialiser would still compile and leave the
// trailing rows with null IDs.
inline constexpr std::size_t kNumParameters = 21;

struct ParameterInfo
{
    const char* id;
    const char* name;
    ParameterKind kind;
    // For a boolean the range is 0 to 1; for a choice it is 0 to the last label's index.
    float minimum;
    float maximum;
    float defaultValue; // plain value; a choice's default is its index
};

// The label position is the stored index, matching clipMode below: Hard clip is 0 and Off is 2.
inline constexpr std::array<const char*, 3> kOutputClipModeChoices { "Hard clip", "Soft clip", "Off (no limiting)" };

inline constexpr std::array<const char*, 5> kAutoGainModeChoices { "Off", "On RMS", "On Peak", "RMS input limit",
                                                                   "Peak input limit" };

namespace clipMode
{
inline constexpr int hard = 0;
inline constexpr int soft = 1;
inline constexpr int off = 2;
} // namespace clipMode

namespace autoGainMode
{
inline constexpr int off = 0;
inline constexpr int onRms = 1;
inline constexpr int onPeak = 2;
inline constexpr int rmsInputLimit = 3;
inline constexpr int peakInputLimit = 4;
} // namespace autoGainMode

// Layout order is the parameter index order hosts see.
inline constexpr std::array<ParameterInfo, kNumParameters> kParameterTable { {
    { ids::lowGain, "Low Gain", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::midGain, "Mid Gain", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::highGain, "High Gain", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::killLow, "Kill Low", ParameterKind::boolean, 0.0f, 1.0f, 0.0f },
    { ids::killMid, "Kill Mid", ParameterKind::boolean, 0.0f, 1.0f, 0.0f },
    { ids::killHigh, "Kill High", ParameterKind::boolean, 0.0f, 1.0f, 0.0f },
    { ids::filterOn, "Filter On", ParameterKind::boolean, 0.0f, 1.0f, 1.0f },
    { ids::eqPower, "EQ Power", ParameterKind::boolean, 0.0f, 1.0f, 1.0f },
    { ids::filterPower, "Filter Power", ParameterKind::boolean, 0.0f, 1.0f, 1.0f },
    { ids::curveLink, "Curve Link", ParameterKind::boolean, 0.0f, 1.0f, 1.0f },
    { ids::lowCurve, "Low Curve", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::highCurve, "High Curve", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::lowMidSplit, "Low-Mid Split", ParameterKind::floating, 70.0f, 2000.0f, 300.0f },
    { ids::midHighSplit, "Mid-High Split", ParameterKind::floating, 800.0f, 12000.0f, 3000.0f },
    { ids::filter, "Filter", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::cutCurve, "Cut Curve", ParameterKind::floating, 1.0f, 5.0f, 2.0f },
    { ids::cutoff, "Cutoff", ParameterKind::floating, 20.0f, 20000.0f, 1000.0f },
    { ids::resonance, "Resonance", ParameterKind::floating, 0.1f, 2.82f, 0.707f },
    { ids::outputGain, "Output gain", ParameterKind::floating, -1.0f, 1.0f, 0.0f },
    { ids::outputClipMode, "Output limiting", ParameterKind::choice, 0.0f, 2.0f, 0.0f },
    { ids::autoGainMode, "Auto gain", ParameterKind::choice, 0.0f, 4.0f, 0.0f },
} };

constexpr const ParameterInfo& parameterInfo (Param p) noexcept { return kParameterTable[static_cast<std::size_t> (p)]; }

// Compares the view with each row's ID in layout order and returns null when none matches.
constexpr const ParameterInfo* findParameterInfo (std::string_view id) noexcept
{
    for (const auto& info : kParameterTable)
        if (id == info.id)
            return &info;
    return nullptr;
}
} // namespace vantrel
