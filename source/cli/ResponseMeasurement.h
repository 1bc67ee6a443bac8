#pragma once

#include "cli/RenderOptions.h"

#include <vector>

namespace vantrel
{
class VantrelAudioProcessor;
}

namespace vantrel::cli
{
constexpr double kResponseSampleRate = 48000.0;
constexpr double kResponseFloorDecibels = -150.0;

// The frequencies every curve is given at: 481 points spaced evenly on a log scale from 20 Hz to
// 20 kHz (160 to a decade).
const std::vector<double>& responseFrequencies();

struct ResponseCurve
{
    juce::String name;
    juce::uint32 colour = 0xff000000; // ARGB, the same for the same curve in every panel
    std::vector<double> decibels;     // one value per responseFrequencies(), at least kResponseFloorDecibels
};

// The curves of one preset (or of the settings without a preset).
struct ResponsePanel
{
    juce::String title;
    std::vector<ResponseCurve> curves;
};

// Runs a configured processor over an impulse at 48 kHz and returns its magnitude response from
// both inputs to the left output, in dB at responseFrequencies().
std::vector<double> measureMagnitudeResponse (VantrelAudioProcessor& processor, int blockSize);

struct ResponseResult
{
    ExitCode code = success;
    juce::String error;
    std::vector<ResponsePanel> panels;
    bool autoGainLeftOut = false;
};

// Measures the curves the options ask for, one panel per preset (or one without): the response at
// the settings, with `kills` each band cut to its floor alone, with `filterSweep` the filter at
// -1, -0.5, -0.25, 0.25, 0.5 and 1.
ResponseResult measureResponses (const RenderOptions& options);
} // namespace vantrel::cli
