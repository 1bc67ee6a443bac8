#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// Collects nanoseconds per stereo frame and wall-clock seconds per iteration by benchmark name, for
// a table after the run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nsPerFrame;
    std::map<std::string, double> secondsPerIteration;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            secondsPerIteration[run.benchmark_name()] = run.real_accumulated_time / static_cast<double> (run.iterations);
            if (run.counters.count ("time_per_frame") > 0)
                nsPerFrame[run.benchmark_name()] = run.counters.at ("time_per_frame").value * 1.0e9;
        }
    }
};

// Prints time(a) / sum of times(b); a target of 0 means the ratio is for information only.
inline void printRatio (const std::map<std::string, double>& t, const std::string& what, const std::vector<std::string>& a,
                        const std::vector<std::string>& b, double target)
{
    const auto sum = [&t] (const std::vector<std::string>& names, double& total) {
        total = 0.0;
        for (const auto& name : names)
        {
            if (t.count (name) == 0)
                return false;
            total += t.at (name);
        }
        return true;
    };
    double numerator = 0.0, denominator = 0.0;
    if (! sum (a, numerator) || ! sum (b, denominator) || denominator <= 0.0)
    {
        std::cout << what << ": not measured\n";
        return;
    }
    const double ratio = numerator / denominator;
    std::cout << what << ": " << ratio;
    if (target > 0.0)
        std::cout << " (target at most " << target << ", " << (ratio <= target ? "met" : "MISSED") << ")";
    std::cout << "\n";
}
// Prints the seconds one iteration of `name` took against a limit.
inline void printSeconds (const std::map<std::string, double>& t, const std::string& what, const std::string& name, double limit)
{
    if (t.count (name) == 0)
    {
        std::cout << what << ": not measured\n";
        return;
    }
    std::cout << what << ": " << t.at (name) << " s (target at most " << limit << " s, " << (t.at (name) <= limit ? "met" : "MISSED") << ")\n";
}
} // namespace vantrel::bench
