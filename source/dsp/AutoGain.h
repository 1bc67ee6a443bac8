#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vantrel
{
// Feed-forward level matching: compares the processed signal with the block's input (RMS or peak)
// and moves a 70 ms gain ramp towards their ratio. Match modes correct by up to +-12 dB, limit
// modes only attenuate.
class AutoGain
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // `mode` is the auto gain choice index; `input` null means this block has no input copy.
    void process (int mode, const float* const* input, float* const* output, int numChannels, int numSamples) noexcept;

    float gain() const noexcept { return ramp.getCurrentValue(); }
    bool hasFiniteState() const noexcept;

private:
    template <bool rmsMode, bool stereo>
    void run (const float* const* input, float* const* output, int numSamples, float maxGain) noexcept;

    double sampleRate = 0.0;
    float alpha = 0.0f, beta = 0.0f;
    float inputMeanSquare = 0.0f, outputMeanSquare = 0.0f;
    float inputPeak = 0.0f, outputPeak = 0.0f;
    int previousMode = -1;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp { 1.0f };
};
} // namespace vantrel
