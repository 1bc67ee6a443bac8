#pragma once

#include "dsp/ControlTrack.h"
#include "dsp/CpuFeatures.h"
#include "Signals.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>

#include <vector>

namespace vantrel::test
{
// The instruction sets a stage can be told to use here: the baseline, and AVX2 where it exists.
inline std::vector<CpuFeatures> availableInstructionSets()
{
    std::vector<CpuFeatures> sets { CpuFeatures {} };
    if (CpuFeatures::detect().avx2)
        sets.push_back ({ true, true });
    return sets;
}

// A control whose ramp rests at `value`.
inline ControlTrack resting (const float& value)
{
    return { &value, false };
}

// Feeds the first `numChannels` channels of `buffer` to `process (channels, length)` in runs of
// `runLength` samples, as the processor does one control interval at a time.
template <typename Process>
void processInRuns (juce::AudioBuffer<float>& buffer, int numChannels, int runLength, Process&& process)
{
    for (int start = 0; start < buffer.getNumSamples(); start += runLength)
    {
        float* run[2] = { buffer.getWritePointer (0, start), buffer.getWritePointer (1, start) };
        process (run, numChannels, std::min (runLength, buffer.getNumSamples() - start));
    }
}

// Feeds `buffer` to `process (frame, numChannels)` one frame at a time.
template <typename Process>
void processFrameByFrame (juce::AudioBuffer<float>& buffer, int numChannels, Process&& process)
{
    for (int n = 0; n < buffer.getNumSamples(); ++n)
    {
        float frame[2] = { buffer.getSample (0, n), buffer.getSample (1, n) };
        process (frame, numChannels);
        for (int c = 0; c < numChannels; ++c)
            buffer.setSample (c, n, frame[c]);
    }
}

// Sends the same noise through one stage frame by frame and through another in runs of 17 samples,
// for every instruction set and for one and two channels. Returns the cases whose bits differ,
// empty when there are none. `makeStage()` gives a prepared stage; `frame (stage, frame,
// numChannels, n)` feeds frame n; `run (stage, channels, numChannels, length, start)` feeds the run
// that starts at sample `start`.
template <typename MakeStage, typename Frame, typename Run>
std::string runsDifferingFromFrameByFrame (int length, MakeStage&& makeStage, Frame&& frame, Run&& run)
{
    std::string differing;
    for (const auto features : availableInstructionSets())
        for (int numChannels : { 1, 2 })
        {
            auto byFrames = makeStage();
            auto byRuns = makeStage();
            byRuns.setCpuFeatures (features);

            auto expected = makeNoise (2, length);
            auto actual = expected;
            int n = 0;
            processFrameByFrame (expected, numChannels, [&] (float* f, int channels) { frame (byFrames, f, channels, n++); });
            int start = 0;
            processInRuns (actual, numChannels, 17, [&] (float* const* channels, int numRunChannels, int runLength) {
                run (byRuns, channels, numRunChannels, runLength, start);
                start += runLength;
            });
            if (! bitIdentical (expected, actual))
                differing += std::string (features.avx2 ? " AVX2" : " baseline") + " with " + std::to_string (numChannels) + " channels;";
        }
    return differing;
}
} // namespace vantrel::test
