/*
 * Runs the benchmarks selected on the command line through a RatioReporter, which records
 * nanoseconds per stereo frame and seconds per iteration by benchmark name during the run. Once
 * the run ends it prints ratios between named runs, and one time per iteration, each against a
 * target.
 */
#include "bench/BenchSupport.h"

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    vantrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    const auto& t = reporter.nsPerFrame;
    std::cout << "\nRatios at 48 kHz:\n";
    // Keys are benchmark names with their argument, as the benchmark library builds them. A run
    // that was filtered out or failed prints "not measured". For example, 13 ns per frame at 64
    // samples over 10 ns at 512 gives 1.3, which still meets the target.
    vantrel::bench::printRatio (t, "whole chain 64-sample / 512-sample blocks", { "wholeChainAllStagesActive/64" },
                                { "wholeChainAllStagesActive/512" }, 1.3);
    // The numerator sums two runs: 1.0 ns plus 0.5 ns over a 20 ns chain gives 0.075, under 0.1.
    vantrel::bench::printRatio (t, "(automation step + tempo detector) / whole chain, 512-sample blocks",
                                { "automationStepAllLanes/512", "tempoDetector/512" }, { "wholeChainAllStagesActive/512" }, 0.1);
    vantrel::bench::printRatio (t, "tempo detector 64-sample / 512-sample blocks", { "tempoDetector/64" }, { "tempoDetector/512" }, 1.1);
    vantrel::bench::printRatio (t, "denormal / normal input, whole chain", { "wholeChainDenormalInput/512" },
                                { "wholeChainAllStagesActive/512" }, 1.1);
    vantrel::bench::printRatio (t, "renderer (60 s file to file) / bare processBlock", { "renderSixtySeconds/iterations:5" },
                                { "processSixtySeconds/iterations:5" }, 1.15);
    vantrel::bench::printSeconds (reporter.secondsPerIteration, "response plot with the bands' cut curves (--kills)",
                                  "responsePlotWithKills/iterations:5", 1.0);
    benchmark::Shutdown();
    return 0;
}
