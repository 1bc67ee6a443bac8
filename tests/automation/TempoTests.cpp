#include "automation/StandaloneLoopClock.h"
#include "automation/TempoDetector.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <random>

namespace
{
using namespace vantrel;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// Feeds `seconds` of the signal, block by block, and returns the tempo after each block.
std::vector<double> detect (TempoDetector& detector, const std::function<float (long)>& signal, double seconds,
                            int blockSize = kBlock)
{
    std::vector<double> tempi;
    std::vector<float> block (static_cast<size_t> (blockSize));
    const long total = static_cast<long> (seconds * kRate);
    for (long start = 0; start + blockSize <= total; start += blockSize)
    {
        for (int n = 0; n < blockSize; ++n)
            block[static_cast<size_t> (n)] = signal (start + n);
        detector.processBlock (block.data(), block.data(), blockSize, kRate);
        tempi.push_back (detector.smoothedTempo());
    }
    return tempi;
}

// A short burst of full scale every beat.
std::function<float (long)> pulses (double bpm)
{
    const double period = kRate * 60.0 / bpm;
    return [period] (long n) { return std::fmod (static_cast<double> (n), period) < 240.0 ? 1.0f : 0.0f; };
}

// Kick on every beat, snare on 2 and 4, closed hats on eighths, with a little noise.
std::function<float (long)> drumLoop (double bpm)
{
    auto rng = std::make_shared<std::mt19937> (5);
    const double beat = kRate * 60.0 / bpm;
    return [beat, rng] (long n) {
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        const double t = static_cast<double> (n);
        const double inBeat = std::fmod (t, beat);
        const double inEighth = std::fmod (t, beat / 2.0);
        const auto beatIndex = static_cast<long> (t / beat);
        float s = 0.02f * noise (*rng);
        s += 0.9f * static_cast<float> (std::exp (-inBeat / 2400.0) * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * inBeat / kRate));
        if (beatIndex % 2 == 1)
            s += 0.5f * static_cast<float> (std::exp (-inBeat / 1500.0)) * noise (*rng);
        s += 0.15f * static_cast<float> (std::exp (-inEighth / 300.0)) * noise (*rng);
        return s;
    };
}

// Blocks until the tempo stays within `tolerance` of `bpm` for good, or -1.
int settledAfter (const std::vector<double>& tempi, double bpm, double tolerance)
{
    int since = -1;
    for (size_t i = 0; i < tempi.size(); ++i)
    {
        if (std::abs (tempi[i] - bpm) <= tolerance)
        {
            if (since < 0)
                since = static_cast<int> (i) + 1;
        }
        else
        {
            since = -1;
        }
    }
    return since;
}

TEST (TempoDetector, LagRangeCoversSeventyTo186BeatsPerMinute)
{
    const auto range = TempoDetector::lagRange (512.0 / 48000.0, 512);
    EXPECT_EQ (range.minimum, 31);
    EXPECT_EQ (range.maximum, 80);
    const auto tooLong = TempoDetector::lagRange (1.0, 512);
    EXPECT_LT (tooLong.maximum, tooLong.minimum + 2);
}

TEST (TempoDetector, PulsesEveryHalfSecondSettleAt120)
{
    TempoDetector detector;
    const auto tempi = detect (detector, pulses (120.0), 12.0);
    EXPECT_EQ (tempi[158], 120.0) << "no estimate before 160 frames";
    EXPECT_NEAR (tempi.back(), 120.0, 0.5);
    EXPECT_GE (settledAfter (tempi, 120.0, 0.5), 0);
}

TEST (TempoDetector, FindsTheTempoOfPulseTrainsAndADrumLoop)
{
    struct Case { const char* name; std::function<float (long)> signal; double bpm, tolerance; };
    for (const auto& c : { Case { "pulses 90", pulses (90.0), 90.0, 1.5 }, Case { "pulses 128", pulses (128.0), 128.0, 1.5 },
                           Case { "pulses 174", pulses (174.0), 174.0, 2.5 }, Case { "drum loop 124", drumLoop (124.0), 124.0, 2.0 } })
    {
        TempoDetector detector;
        const auto tempi = detect (detector, c.signal, 20.0);
        const int blocks = settledAfter (tempi, c.bpm, c.tolerance);
        std::cout << c.name << ": " << tempi.back() << " BPM after 20 s (error " << tempi.back() - c.bpm
                  << "), within " << c.tolerance << " from block " << blocks << "\n";
        EXPECT_NEAR (tempi.back(), c.bpm, c.tolerance) << c.name;
        EXPECT_GE (blocks, 0) << c.name;
    }
}

TEST (TempoDetector, SilenceConstantInputAndOverlongBlocksLeaveTheTempo)
{
    TempoDetector silent;
    EXPECT_EQ (detect (silent, [] (long) { return 0.0f; }, 5.0).back(), 120.0);
    // Once the ring holds only the settled envelope of a constant input, nothing changes. (The
    // rise from silence itself is a step the estimate may read as a fast period.)
    TempoDetector constant;
    const double before = detect (constant, [] (long) { return 0.5f; }, 6.0).back();
    EXPECT_EQ (detect (constant, [] (long) { return 0.5f; }, 5.0).back(), before);
    TempoDetector longBlocks;
    EXPECT_EQ (detect (longBlocks, pulses (100.0), 200.0, 48000).back(), 120.0);
}

TEST (TempoDetector, TheShortEndOfTheRangeIsClampedTo179)
{
    // A pulse every 30.8 blocks (182.6 BPM): the best lag is the shortest, 31 frames, whose raw
    // tempo of about 181.5 lies above what the estimate may report.
    TempoDetector detector;
    const auto tempi = detect (detector, pulses (60.0 * kRate / (30.8 * kBlock)), 20.0);
    EXPECT_NEAR (tempi.back(), 179.0, 0.5);
    for (double t : tempi)
        EXPECT_LE (t, 179.0 + 1e-9);
}

TEST (LoopClock, LengthInBarsOrMinutes)
{
    StandaloneLoopClock clock;
    EXPECT_EQ (clock.loopLengthBeats (120.0), 16.0) << "4 bars by default";
    clock.setBarPreset (8);
    EXPECT_EQ (clock.loopLengthBeats (120.0), 1024.0);
    clock.setBarPreset (42);
    EXPECT_EQ (clock.loopLengthBeats (120.0), 1024.0) << "index clamped";
    clock.setCustomMinutes ({ 30.0, 480.0 });
    EXPECT_EQ (clock.loopLengthBeats (120.0), 3600.0);
    EXPECT_EQ (clock.loopLengthBeats (10.0), 600.0) << "tempo counts as at least 20";
}

TEST (LoopClock, AdvancesAndWrapsAtTheTempo)
{
    StandaloneLoopClock clock;
    auto block = clock.advance (24000, kRate, 120.0); // half a second: one beat
    EXPECT_TRUE (block.hasPosition);
    EXPECT_EQ (block.start, 0.0);
    EXPECT_DOUBLE_EQ (block.end, 1.0);
    EXPECT_EQ (block.loopEnd, 16.0);
    for (int i = 0; i < 16; ++i)
        block = clock.advance (24000, kRate, 120.0);
    EXPECT_DOUBLE_EQ (clock.positionBeats(), 1.0) << "17 beats into a 16-beat loop";
    clock.advance (24000, kRate, 400.0);
    EXPECT_DOUBLE_EQ (clock.positionBeats(), 1.0 + 200.0 / 120.0) << "the clock runs at 200 BPM at most";
}

TEST (LoopClock, CustomMinutesDialogRules)
{
    struct Case { const char* minutes; const char* maximum; double oldMaximum, expectedMinutes, expectedMaximum; };
    for (const auto& c : { Case { "0.005", "480", 480, 0.01, 480 }, Case { "600", "480", 480, 480, 480 },
                           Case { "20", "0.3", 480, 20, 480 }, Case { "abc", "", 100, 0.01, 100 },
                           Case { " 45.5 ", "60", 480, 45.5, 60 }, Case { "10", "0.2", 0.3, 0.5, 0.3 },
                           Case { "nan", "inf", 480, 0.01, 480 }, Case { "inf", "1e400", 480, 0.01, 480 },
                           Case { "1e400", "-inf", 60, 0.01, 60 }, Case { "-5", "nan", 480, 0.01, 480 } })
    {
        const auto r = parseCustomLoopMinutes (c.minutes, c.maximum, c.oldMaximum);
        EXPECT_DOUBLE_EQ (r.minutes, c.expectedMinutes) << c.minutes << " / " << c.maximum;
        EXPECT_DOUBLE_EQ (r.maximum, c.expectedMaximum) << c.minutes << " / " << c.maximum;
    }
}

TEST (LoopClock, TheCustomMinutesSetterClampsToo)
{
    StandaloneLoopClock clock;
    clock.setCustomMinutes ({ std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() });
    EXPECT_EQ (clock.customMinutes.load(), 0.01);
    EXPECT_EQ (clock.maximumMinutes.load(), 480.0);
    clock.setCustomMinutes ({ 600.0, 60.0 });
    EXPECT_EQ (clock.customMinutes.load(), 60.0);
    EXPECT_TRUE (std::isfinite (clock.loopLengthBeats (120.0)));
}

TEST (StandaloneClock, RunsOnlyInTheStandaloneWrapperWhilePowered)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    VantrelAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.prepareToPlay (kRate, kBlock);
    EXPECT_TRUE (processor.isStandaloneFlagSet());
    EXPECT_TRUE (processor.isStandaloneAutomationClock());

    juce::AudioBuffer<float> block (2, kBlock);
    block.clear();
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    EXPECT_EQ (processor.getStandaloneLoopClock().positionBeats(), 0.0) << "stands still while power is off";

    processor.setAutomationGlobalPower (true);
    for (int i = 0; i < 10; ++i)
        processor.processBlock (block, midi);
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), 10 * kBlock * 2.0 / kRate, 1e-9);
    EXPECT_EQ (processor.getAutomationLanes().lengthBeats(), 16.0);

    // The editor repeats the power state with every click: only a switch from off restarts.
    const double beforeRepeat = processor.getStandaloneLoopClock().positionBeats();
    processor.setAutomationGlobalPower (true);
    processor.processBlock (block, midi);
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), beforeRepeat + kBlock * 2.0 / kRate, 1e-9);

    // The restart is the audio thread's: the next block starts at beat 0.
    processor.setAutomationGlobalPower (false);
    processor.setAutomationGlobalPower (true);
    processor.processBlock (block, midi);
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), kBlock * 2.0 / kRate, 1e-9) << "power on restarts the loop";

    VantrelAudioProcessor plugin;
    plugin.prepareToPlay (kRate, kBlock);
    EXPECT_FALSE (plugin.isStandaloneAutomationClock());
}
} // namespace
