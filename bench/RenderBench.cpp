/*
 * Benchmarks three whole-program paths: rendering a sixty-second stereo noise file through the
 * command-line renderer with every stage set, pushing the same length of noise block by block
 * through a freshly built processor, and writing the response plot with kills. The render
 * benchmark reads one temp WAV that is built lazily on first use and then shared. Each benchmark
 * sets up its own JUCE initialiser and deletes the file it wrote when it finishes. Both
 * sixty-second benchmarks report time_per_frame, which is the inverted rate over every frame
 * processed.
 */
#include "bench/BenchSupport.h"
#include "cli/Renderer.h"
#include "cli/ResponsePlot.h"
#include "tests/support/ProcessorHarness.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using namespace vantrel;
using namespace vantrel::bench;

constexpr int kSeconds = 60;
constexpr int kBlock = 512;

// Sixty seconds of stereo noise as a 32-bit float WAV, written once per run.
const juce::File& sixtySecondFile()
{
    // The lambda runs once, on the first call, so later calls and later benchmarks reuse the same
    // file without writing it again.
    static const juce::File file = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vantrel-bench-60s.wav");
        const auto noise = makeNoise (static_cast<int> (kSampleRate) * kSeconds);
        // Deleting first matters because a leftover file from an earlier run would otherwise be
        // appended to rather than replaced.
        f.deleteFile();
        juce::WavAudioFormat wav;
        // The writer owns the FileOutputStream and is destroyed at the end of the lambda, before
        // the file is handed back.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (f), kSampleRate, 2, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
        return f;
    }();
    return file;
}

const std::vector<std::pair<juce::String, juce::String>> kEveryStage {
    { "lowGain", "-0.3" }, { "midGain", "0.2" }, { "highGain", "0.4" }, { "filter", "-0.4" },
    { "resonance", "1.2" }, { "autoGainMode", "1" }, { "outputGain", "0.3" }, { "outputClipMode", "1" },
};

void renderSixtySeconds (benchmark::State& state)
{
    // JUCE is initialised for each benchmark run, not once globally, so each benchmark can run on
    // its own.
    juce::ScopedJuceInitialiser_GUI juce;
    cli::RenderOptions options;
    options.input = sixtySecondFile();
    options.output = options.input.getSiblingFile ("vantrel-bench-out.wav");
    options.parameterSettings = kEveryStage;
    options.quiet = true;
    for (auto _ : state)
        benchmark::DoNotOptimize (cli::renderFile (options).code);
    // The count is iterations × kSampleRate × 60 frames. kIsRate divides that count by elapsed
    // time, and kInvert flips the result into seconds per frame. With five iterations, for
    // example, the count is 300 × kSampleRate frames.
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations()) * kSampleRate * kSeconds,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    options.output.deleteFile();
}

void processSixtySeconds (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto source = makeNoise (static_cast<int> (kSampleRate) * kSeconds);
    for (auto _ : state)
    {
        // The processor is built inside the loop, so construction, stage setup and prepareToPlay
        // are timed along with processing, and no filter state carries over between iterations.
        VantrelAudioProcessor processor;
        test::activateEveryStage (processor);
        processor.prepareToPlay (kSampleRate, kBlock);
        juce::AudioBuffer<float> block (2, kBlock);
        juce::MidiBuffer midi;
        // Only whole 512-sample blocks are processed, so any tail shorter than a block is left
        // out.
        for (int start = 0; start + kBlock <= source.getNumSamples(); start += kBlock)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, source, c, start, kBlock);
            processor.processBlock (block, midi);
        }
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations()) * kSampleRate * kSeconds,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What `vantrel-render --response OUT.png --kills` does: four measured curves, drawn and written.
void responsePlotWithKills (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    cli::RenderOptions options;
    options.responsePng = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vantrel-bench-response.png");
    options.kills = true;
    for (auto _ : state)
        benchmark::DoNotOptimize (cli::writeResponse (options).code);
    options.responsePng.deleteFile();
}

// Each benchmark runs a fixed five iterations, because one iteration already covers a full minute
// of audio.
BENCHMARK (renderSixtySeconds)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (processSixtySeconds)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (responsePlotWithKills)->Unit (benchmark::kMillisecond)->Iterations (5);
} // namespace
