#include "bench/BenchSupport.h"
#include "processor/VantrelAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace vantrel::bench;

void setParameter (vantrel::VantrelAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameterState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Every stage doing work: band gains off centre, the filter in with resonance, auto gain, output
// gain and soft clipping.
void activateEveryStage (vantrel::VantrelAudioProcessor& processor)
{
    setParameter (processor, "lowGain", -0.3f);
    setParameter (processor, "midGain", 0.2f);
    setParameter (processor, "highGain", 0.4f);
    setParameter (processor, "filter", -0.4f);
    setParameter (processor, "resonance", 1.2f);
    setParameter (processor, "autoGainMode", 1.0f);
    setParameter (processor, "outputGain", 0.3f);
    setParameter (processor, "outputClipMode", 1.0f);
}

void runProcessor (benchmark::State& state, bool active)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int blockSize = static_cast<int> (state.range (0));

    vantrel::VantrelAudioProcessor processor;
    if (active)
        activateEveryStage (processor);
    processor.setRateAndBufferSizeDetails (kSampleRate, blockSize);
    processor.prepareToPlay (kSampleRate, blockSize);

    const auto source = makeNoise (48000);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    runBlocks (state, source, block, [&] { processor.processBlock (block, midi); });
}

void wholeChainAtDefaults (benchmark::State& state) { runProcessor (state, false); }
void wholeChainAllStagesActive (benchmark::State& state) { runProcessor (state, true); }

BENCHMARK (wholeChainAtDefaults)->Arg (64)->Arg (512);
BENCHMARK (wholeChainAllStagesActive)->Arg (64)->Arg (512);
} // namespace
