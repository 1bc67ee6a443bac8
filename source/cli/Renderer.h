#pragma once

#include "cli/RenderOptions.h"

#include <functional>

namespace vantrel
{
class VantrelAudioProcessor;
}

namespace vantrel::cli
{
struct RenderOutcome
{
    ExitCode code = success;
    juce::String message; // the error, or the one-line summary
    double seconds = 0.0, elapsedSeconds = 0.0;
    float peakDecibels = -100.0f;
    std::uint64_t clippedSamples = 0;
};

// Applies the state, preset (the options hold at most one here), parameter and EQ settings and
// MotionRec playback of the options to a processor, in that order. On failure returns the exit
// code and sets `error`.
ExitCode configureProcessor (VantrelAudioProcessor& processor, const RenderOptions& options, juce::String& error);

// Renders options.input to options.output, streaming in blocks; the output appears only when
// complete. `progress` receives the fraction done.
RenderOutcome renderFile (const RenderOptions& options, const std::function<void (double)>& progress = {});

// Writes a few seconds of drum, bass and pad loop to `folder` and renders it through two voicings
// with a MotionRec filter sweep; returns the files written, or an error.
RenderOutcome renderDemo (const juce::File& folder, juce::StringArray& written);

juce::String listPresets();
juce::String listParameters();
} // namespace vantrel::cli
