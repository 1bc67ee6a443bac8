#pragma once

#include "dsp/ControlTrack.h"
#include "dsp/CpuFeatures.h"

#include <juce_audio_basics/juce_audio_basics.h>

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
} // namespace vantrel::test
