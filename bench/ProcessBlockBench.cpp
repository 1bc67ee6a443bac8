/*
 * Times the processor's processBlock on one second of seeded stereo noise, at 64 and 512 samples
 * per block, reporting time per stereo frame. It runs at defaults, with every stage active, or
 * with the input scaled into the subnormal range. These names are the keys BenchMain's ratios look
 * up.
 */
#include "bench/BenchSupport.h"
#include "tests/support/ProcessorHarness.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace vantrel::bench;
using vantrel::test::activateEveryStage;

enum class Input
{
    noise,
    denormal
};

void runProcessor (benchmark::State& state, bool active, Input input = Input::noise)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int blockSize = static_cast<int> (state.range (0));

    vantrel::VantrelAudioProcessor processor;
    if (active)
        activateEveryStage (processor);
    // Stage activation and the rate and block size are all set before prepareToPlay.
    processor.setRateAndBufferSizeDetails (kSampleRate, blockSize);
    processor.prepareToPlay (kSampleRate, blockSize);

    auto source = makeNoise (48000);
    if (input == Input::denormal)
        source.applyGain (1.0e-38f); // below the smallest normal float
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    runBlocks (state, source, block, [&] { processor.processBlock (block, midi); });
}

void wholeChainAtDefaults (benchmark::State& state) { runProcessor (state, false); }
void wholeChainAllStagesActive (benchmark::State& state) { runProcessor (state, true); }

void wholeChainDenormalInput (benchmark::State& state) { runProcessor (state, true, Input::denormal); }

BENCHMARK (wholeChainAtDefaults)->Arg (64)->Arg (512);
BENCHMARK (wholeChainAllStagesActive)->Arg (64)->Arg (512);
BENCHMARK (wholeChainDenormalInput)->Arg (512);
} // namespace
