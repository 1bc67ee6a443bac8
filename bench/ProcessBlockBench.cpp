#include "processor/VantrelAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
// The whole processBlock at 48 kHz stereo; the time is reported per stereo frame.
void processBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int blockSize = static_cast<int> (state.range (0));

    vantrel::VantrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> source (2, 48000);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, dist (rng));

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;
    for (auto _ : state)
    {
        if (position + blockSize > source.getNumSamples())
            position = 0;
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, source, c, position, blockSize);
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        position += blockSize;
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
    // Inverted rate of frames: seconds per stereo frame, printed with an SI prefix (e.g. "15ns").
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (processBlock)->Arg (64)->Arg (512);
} // namespace

BENCHMARK_MAIN();
