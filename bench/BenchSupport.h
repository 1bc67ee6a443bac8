#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <random>

namespace vantrel::bench
{
constexpr double kSampleRate = 48000.0;

inline juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::AudioBuffer<float> source (2, numSamples);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, dist (rng));
    return source;
}

// Feeds successive stretches of `source` through `block` and reports the time per stereo frame.
template <typename Process>
void runBlocks (benchmark::State& state, const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& block,
                Process&& process)
{
    const int blockSize = block.getNumSamples();
    int position = 0;
    for (auto _ : state)
    {
        if (position + blockSize > source.getNumSamples())
            position = 0;
        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom (c, 0, source, c % 2, position, blockSize);
        process();
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
        position += blockSize;
    }
    // Inverted rate of frames: seconds per stereo frame, printed with an SI prefix (e.g. "15ns").
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace vantrel::bench
