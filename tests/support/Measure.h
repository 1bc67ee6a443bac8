#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace vantrel::test
{
// Level of a sine at `frequency` in the given stretch of one channel, by correlation with a sine
// and cosine (so other frequencies hardly count), in dB relative to amplitude 1.
inline double sineLevelDb (const float* samples, int numSamples, double frequency, double sampleRate)
{
    double re = 0.0, im = 0.0;
    for (int n = 0; n < numSamples; ++n)
    {
        const double phase = 2.0 * juce::MathConstants<double>::pi * frequency * n / sampleRate;
        re += samples[n] * std::cos (phase);
        im += samples[n] * std::sin (phase);
    }
    const double amplitude = 2.0 * std::sqrt (re * re + im * im) / numSamples;
    return 20.0 * std::log10 (std::max (amplitude, 1.0e-12));
}

// The largest sample-to-sample change of one channel within [start, end).
inline float largestStep (const float* samples, int start, int end)
{
    float largest = 0.0f;
    for (int n = std::max (start, 1); n < end; ++n)
        largest = std::max (largest, std::abs (samples[n] - samples[n - 1]));
    return largest;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            if (! std::isfinite (buffer.getSample (c, n)))
                return false;
    return true;
}
} // namespace vantrel::test
