/*
 * Micro-benchmarks for single DSP stages, the automation recorder and the tempo detector, each run
 * over one second of noise and parameterised by block size. runIntervals feeds a stage in
 * 17-sample runs and calls its per-tick update (the coefficient refresh) before each run. The
 * output-gain benchmarks are a template over the kernel function; the SSE4.1 and AVX2 variants are
 * registered at static initialisation, and only when the CPU reports support for those
 * instructions. The recorder and tempo-detector benchmarks report seconds per frame.
 */
#include "bench/BenchSupport.h"
#include "tests/support/StageRuns.h"
#include "automation/AutomationLanes.h"
#include "automation/TempoDetector.h"
#include "dsp/AutoGain.h"
#include "dsp/IsolatorEq.h"
#include "dsp/LevelMeter.h"
#include "dsp/OutputGain.h"
#include "dsp/SweepFilter.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using namespace vantrel;
using namespace vantrel::bench;
using vantrel::test::resting;

constexpr int kControlInterval = 17; // at 48 kHz

// One stage fed one control interval at a time, the way the processor drives it.
template <typename PerRun, typename PerTick>
void runIntervals (benchmark::State& state, PerRun&& perRun, PerTick&& perTick)
{
    const int blockSize = static_cast<int> (state.range (0));
    const auto source = makeNoise (48000);
    juce::AudioBuffer<float> block (2, blockSize);
    runBlocks (state, source, block, [&] {
        // For a 64-sample block the runs start at 0, 17, 34 and 51, and the last run is min(17,
        // 13) = 13 samples. For 512, thirty full runs cover 510 samples and a 31st run handles the
        // last 2.
        for (int start = 0; start < blockSize; start += kControlInterval)
        {
            perTick();
            // Each pointer is offset by start, so the stage writes straight into its slice of the
            // block and needs no copy.
            float* run[2] = { block.getWritePointer (0, start), block.getWritePointer (1, start) };
            perRun (run, std::min (kControlInterval, blockSize - start));
        }
    });
}

void isolatorEq (benchmark::State& state)
{
    IsolatorEq eq;
    eq.prepare (kSampleRate, false);
    // These gains repeat the lowGain, midGain and highGain values the render benchmark sets.
    const float gains[] = { -0.3f, 0.2f, 0.4f }, open = 1.0f, attenuation = 60.0f, power = 1.0f;
    // Every track is held at one value, so the benchmark measures steady processing and not ramps.
    const EqTracks controls { { resting (gains[0]), resting (gains[1]), resting (gains[2]) },
                              { resting (open), resting (open), resting (open) },
                              { resting (attenuation), resting (attenuation), resting (attenuation) },
                              resting (power) };
    const CrossoverControls crossovers;
    runIntervals (state, [&] (float* const* run, int length) { eq.process (run, 2, length, controls, true); },
                  [&] { eq.updateCoefficients (crossovers); });
}

void sweepFilter (benchmark::State& state)
{
    SweepFilter filter;
    filter.prepare (kSampleRate);
    const float position = -0.4f, on = 1.0f, power = 1.0f;
    const SweepTracks controls { resting (position), resting (on), resting (power) };
    runIntervals (state, [&] (float* const* run, int length) { filter.process (run, 2, length, controls); },
                  [&] { filter.updateCoefficients (position, 0.0f, 0.0f, 1.2f); });
}

void autoGainRms (benchmark::State& state)
{
    AutoGain autoGain;
    autoGain.prepare (kSampleRate);
    const int blockSize = static_cast<int> (state.range (0));
    const auto source = makeNoise (48000);
    juce::AudioBuffer<float> block (2, blockSize);
    runBlocks (state, source, block, [&] {
        // The whole block goes through in one call, reading from and writing to the same buffer.
        autoGain.process (1, block.getArrayOfReadPointers(), block.getArrayOfWritePointers(), 2, blockSize);
    });
}

template <OutputGainKernel kernel>
void outputGain (benchmark::State& state)
{
    const int blockSize = static_cast<int> (state.range (0));
    // One gain per frame is held at 1.4, and the same vector is used for both channels.
    const std::vector<float> gains (static_cast<size_t> (blockSize), 1.4f);
    const auto source = makeNoise (48000);
    juce::AudioBuffer<float> block (2, blockSize);
    runBlocks (state, source, block, [&] {
        for (int c = 0; c < 2; ++c)
            benchmark::DoNotOptimize (kernel (block.getWritePointer (c), gains.data(), blockSize));
    });
}

// The output meter's pass as the processor runs it: levels and the non-finite check together.
void metering (benchmark::State& state)
{
    const int blockSize = static_cast<int> (state.range (0));
    const auto source = makeNoise (48000);
    juce::AudioBuffer<float> block (2, blockSize);
    // The scan is chosen once from the detected CPU features, outside the timed loop.
    const auto scan = chooseLevelScan (CpuFeatures::detect());
    runBlocks (state, source, block,
               [&] { benchmark::DoNotOptimize (scan (block.getArrayOfReadPointers(), 2, blockSize, nullptr)); });
}

BENCHMARK (isolatorEq)->Arg (64)->Arg (512);
BENCHMARK (sweepFilter)->Arg (64)->Arg (512);
BENCHMARK (autoGainRms)->Arg (64)->Arg (512);
BENCHMARK (outputGain<applyOutputGainScalar>)->Name ("outputGainScalar")->Arg (64)->Arg (512);
BENCHMARK (outputGain<applyOutputGainSoftClip>)->Name ("outputGainSoftClip")->Arg (512);

void registerVectorKernels()
{
    // The vector kernels are registered only when the CPU reports the instruction set, so they are
    // left out rather than run on a CPU without it.
    if (juce::SystemStats::hasSSE41())
        benchmark::RegisterBenchmark ("outputGainSSE41", outputGain<applyOutputGainSSE>)->Arg (64)->Arg (512);
    if (juce::SystemStats::hasAVX2())
        benchmark::RegisterBenchmark ("outputGainAVX2", outputGain<applyOutputGainAVX2>)->Arg (64)->Arg (512);
}
// The comma expression lets a namespace-scope bool initialiser call the registration during this
// file's static initialisation.
const bool vectorKernelsRegistered = (registerVectorKernels(), true);

BENCHMARK (metering)->Arg (512);

// Every lane powered, reading and writing, every control held: the most the recorder does.
void automationStepAllLanes (benchmark::State& state)
{
    const int blockSize = static_cast<int> (state.range (0));
    AutomationLanes lanes;
    // Global power and every lane's power, read and write switches are turned on, so process takes
    // its fullest path.
    lanes.setGlobalPower (true);
    for (int lane = 0; lane < kAutomationLaneCount; ++lane)
        lanes.setLaneSwitches (lane, true, true, true);
    // beginTouch ignores channel 5, which has no value, so only channels 0-4 end up touched.
    for (int channel = 0; channel < kAutomationChannelCount; ++channel)
        lanes.beginTouch (channel);

    // At 120 BPM there are two beats per second, so a block spans blockSize × 2 / kSampleRate
    // beats; 512 samples at 48 kHz gives about 0.0213 beats.
    const double beatsPerBlock = blockSize * 2.0 / kSampleRate; // 120 BPM
    double beat = 0.0;
    for (auto _ : state)
    {
        AutomatedControls controls;
        // Channel 0's value moves with the beat, so each stamp writes a different number.
        controls.value[0] = static_cast<float> (beat) * 0.001f;
        // The block has a position and a zero loop range, so the loop cannot stretch the lane
        // length.
        lanes.process ({ true, beat, beat + beatsPerBlock, 0.0, 0.0 }, controls);
        lanes.publish (controls, true);
        benchmark::DoNotOptimize (controls);
        beat += beatsPerBlock;
    }
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The detector with a full ring, so every completed frame runs the autocorrelation.
void tempoDetector (benchmark::State& state)
{
    const int blockSize = static_cast<int> (state.range (0));
    TempoDetector detector;
    const auto source = makeNoise (48000);
    // ringSize hops of source audio are fed in before timing, which fills the ring before the
    // first measured block.
    for (int i = 0; i < TempoDetector::ringSize; ++i)
        detector.processBlock (source.getReadPointer (0), source.getReadPointer (1), TempoDetector::hopSize, kSampleRate);
    // The detector only reads its input, so it takes the source in place.
    int position = 0;
    for (auto _ : state)
    {
        // Playback wraps to the start whenever the next block would run past the 48000 source
        // samples, so reads stay in bounds.
        if (position + blockSize > source.getNumSamples())
            position = 0;
        detector.processBlock (source.getReadPointer (0, position), source.getReadPointer (1, position), blockSize, kSampleRate);
        position += blockSize;
    }
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (automationStepAllLanes)->Arg (512);
BENCHMARK (tempoDetector)->Arg (64)->Arg (512);
} // namespace
