#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace vantrel::test
{
// A host transport the test moves by hand. The fields are atomics so that a test may move it
// while its audio thread reads it.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    std::atomic<double> ppq { 0.0 };
    std::atomic<double> bpm { 240.0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setPpqPosition (ppq.load());
        info.setBpm (bpm.load());
        info.setIsPlaying (true);
        return info;
    }

    // Beats one block of `numSamples` covers at `sampleRate`.
    double beatsPerBlock (int numSamples, double sampleRate) const { return numSamples * bpm.load() / (60.0 * sampleRate); }
};
} // namespace vantrel::test
