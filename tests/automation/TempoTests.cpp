/*
 * Tests the TempoDetector against synthetic signals, and the StandaloneLoopClock that supplies a
 * position when the processor runs in the standalone wrapper. Signals are functions of time,
 * rendered into samples and fed in whole blocks, with the tempo read after each block.
 * settledAfter turns that series of readings into the block from which it stays near the true
 * tempo. The detector cases cover its lag range, accuracy at two sample rates, independence from
 * block size, the fast end of the range, silence and allocation.
 */
#include "automation/StandaloneLoopClock.h"
#include "automation/TempoDetector.h"
#include "support/AllocationGuard.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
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

using Signal = std::function<float (double seconds)>;

std::vector<float> render (const Signal& signal, double seconds, double rate)
{
    // Truncates to whole samples: 12 s at 48 kHz gives 576000.
    std::vector<float> samples (static_cast<size_t> (seconds * rate));
    for (size_t n = 0; n < samples.size(); ++n)
        samples[n] = signal (static_cast<double> (n) / rate);
    return samples;
}

// Feeds the samples block by block (whole blocks only) and returns the tempo after each block.
std::vector<double> detect (TempoDetector& detector, const std::vector<float>& samples, double rate, int blockSize = kBlock)
{
    std::vector<double> tempi;
    for (size_t start = 0; start + static_cast<size_t> (blockSize) <= samples.size(); start += static_cast<size_t> (blockSize))
    {
        // The same samples are passed as both channels, and a trailing partial block is dropped.
        detector.processBlock (samples.data() + start, samples.data() + start, blockSize, rate);
        tempi.push_back (detector.smoothedTempo());
    }
    return tempi;
}

std::vector<double> detect (TempoDetector& detector, const Signal& signal, double seconds, double rate = kRate, int blockSize = kBlock)
{
    return detect (detector, render (signal, seconds, rate), rate, blockSize);
}

// A 5 ms burst of full scale every beat.
Signal pulses (double bpm)
{
    const double beat = 60.0 / bpm;
    // At 120 BPM a beat is 0.5 s, so t from 0 to 0.005 and from 0.5 to 0.505 reads full scale and
    // every other t reads zero.
    return [beat] (double t) { return std::fmod (t, beat) < 0.005 ? 1.0f : 0.0f; };
}

float sine (double frequency, double t) { return static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * t)); }

// Kick on every beat, snare on 2 and 4, closed hats on eighths, with a little noise.
Signal drumLoop (double bpm)
{
    // Copies of the returned function share one fixed-seed generator, so the noise continues
    // across calls and every run repeats it.
    auto rng = std::make_shared<std::mt19937> (5);
    const double beat = 60.0 / bpm;
    return [beat, rng] (double t) {
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        const double inBeat = std::fmod (t, beat);
        const double inEighth = std::fmod (t, beat / 2.0);
        float s = 0.02f * noise (*rng);
        s += 0.9f * static_cast<float> (std::exp (-inBeat / 0.05)) * sine (55.0, inBeat);
        // Odd beat indices, the second and fourth of each four, carry the snare.
        if (static_cast<long> (t / beat) % 2 == 1)
            s += 0.5f * static_cast<float> (std::exp (-inBeat / 0.031)) * noise (*rng);
        s += 0.15f * static_cast<float> (std::exp (-inEighth / 0.006)) * noise (*rng);
        return s;
    };
}

// A break with its kicks an eighth note apart (on 1, the "and" of 1, 3 and the "and" of 3), snares
// on 2 and 4: the envelope repeats every eighth note more strongly than every beat, a period just
// faster than the fastest tempo measured.
Signal eighthNoteKickBreak (double bpm)
{
    auto rng = std::make_shared<std::mt19937> (9);
    const double beat = 60.0 / bpm;
    return [beat, rng] (double t) {
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        const double inBar = std::fmod (t, 4.0 * beat);
        const double inEighth = std::fmod (t, beat / 2.0);
        // The eighth's index within a 4-beat bar, 0 to 7: kicks fall on 0, 1, 4 and 5, snares on 2
        // and 6.
        const auto eighth = static_cast<int> (inBar / (beat / 2.0));
        float s = 0.01f * noise (*rng);
        if (eighth == 0 || eighth == 1 || eighth == 4 || eighth == 5)
            s += 0.9f * static_cast<float> (std::exp (-inEighth / 0.06)) * sine (50.0, inEighth);
        if (eighth == 2 || eighth == 6)
            s += 0.6f * static_cast<float> (std::exp (-inEighth / 0.04)) * noise (*rng);
        s += 0.1f * static_cast<float> (std::exp (-inEighth / 0.006)) * noise (*rng);
        return s;
    };
}

// Blocks until the tempo stays within `tolerance` of `bpm` for good, or -1.
int settledAfter (const std::vector<double>& tempi, double bpm, double tolerance)
{
    // Returns the 1-based block count after which every later reading is within tolerance.
    // Readings 130, 120, 120 against 120 ± 0.5 give 2; a last reading out of tolerance gives -1.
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
    // A 512-sample frame at 48 kHz lasts 10.67 ms, so lag 31 spans about 0.33 s and lag 80 about
    // 0.85 s, roughly 70 BPM. With one-second frames the range holds fewer than two lags.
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
    // Index 158 is the 159th block, still before 160 frames, so the starting 120 is reported.
    EXPECT_EQ (tempi[158], 120.0) << "no estimate before 160 frames";
    EXPECT_NEAR (tempi.back(), 120.0, 0.5);
    EXPECT_GE (settledAfter (tempi, 120.0, 0.5), 0);
}

struct Loop
{
    const char* name;
    Signal signal;
    double bpm, tolerance;
};

std::vector<Loop> loops()
{
    // Tolerances widen with tempo, since the tempo of a lag goes with its inverse and one frame of
    // lag covers more BPM at 174 than at 90.
    return { { "pulses 90", pulses (90.0), 90.0, 1.5 }, { "pulses 128", pulses (128.0), 128.0, 1.5 },
             { "pulses 174", pulses (174.0), 174.0, 2.5 }, { "drum loop 124", drumLoop (124.0), 124.0, 2.0 } };
}

TEST (TempoDetector, FindsTheTempoOfPulseTrainsAndADrumLoop)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : loops())
        {
            TempoDetector detector;
            const auto tempi = detect (detector, c.signal, 20.0, rate);
            const int blocks = settledAfter (tempi, c.bpm, c.tolerance);
            std::cout << c.name << " at " << rate << " Hz: " << tempi.back() << " BPM after 20 s (error " << tempi.back() - c.bpm
                      << "), within " << c.tolerance << " from block " << blocks << "\n";
            EXPECT_NEAR (tempi.back(), c.bpm, c.tolerance) << c.name << " at " << rate;
            EXPECT_GE (blocks, 0) << c.name << " at " << rate;
        }
    }
}

// Envelope frames are taken every 512 input samples, so any block size sees the frames that
// 512-sample blocks see: after each block the reading is the one 512-sample blocks give after the
// same number of whole frames.
TEST (TempoDetector, EveryBlockSizeReadsAsFiveHundredTwelveSampleBlocksDo)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : loops())
        {
            const auto samples = render (c.signal, 12.0, rate);
            TempoDetector reference;
            const auto perFrame = detect (reference, samples, rate, TempoDetector::hopSize);
            for (int blockSize : { 1, 32, 64, 128, 500, 1024, 4096 })
            {
                TempoDetector detector;
                const auto tempi = detect (detector, samples, rate, blockSize);
                int mismatches = 0;
                for (size_t block = 0; block < tempi.size(); ++block)
                {
                    // Counts the whole 512-sample frames finished after this block. With
                    // 500-sample blocks, block 1 ends at 1000 samples, which is one frame, so it
                    // must match perFrame[0]; before the first frame the reading is still 120.
                    // Only the first mismatch per block size is reported.
                    const auto frames = (block + 1) * static_cast<size_t> (blockSize) / TempoDetector::hopSize;
                    const double expected = frames == 0 ? 120.0 : perFrame[frames - 1];
                    if (tempi[block] != expected && mismatches++ == 0)
                        ADD_FAILURE() << c.name << " at " << rate << " Hz in blocks of " << blockSize << ": block " << block << " reads "
                                      << tempi[block] << ", 512-sample blocks read " << expected;
                }
            }
        }
    }
}

TEST (TempoDetector, KicksAnEighthNoteApartNeverReadAsTheFastestTempo)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        TempoDetector detector;
        const auto tempi = detect (detector, eighthNoteKickBreak (100.0), 20.0, rate);
        // At 100 BPM the kick pattern repeats every eighth note, which is 200 BPM and above the
        // range. No reading may reach 170, and the last must be within 1.5 of 100.
        EXPECT_LT (*std::max_element (tempi.begin(), tempi.end()), 170.0) << rate;
        EXPECT_NEAR (tempi.back(), 100.0, 1.5) << rate;
    }
}

TEST (TempoDetector, SilenceConstantInputAndAnEmptyLagRangeLeaveTheTempo)
{
    TempoDetector silent;
    EXPECT_EQ (detect (silent, [] (double) { return 0.0f; }, 5.0).back(), 120.0);
    // Once the ring holds only the settled envelope of a constant input, nothing changes. (The
    // rise from silence itself is a step the estimate may read as a fast period.)
    TempoDetector constant;
    // The first 6 s take the detector past the step up to 0.5; 5 s more of the same input must
    // leave it where it was.
    const double before = detect (constant, [] (double) { return 0.5f; }, 6.0).back();
    EXPECT_EQ (detect (constant, [] (double) { return 0.5f; }, 5.0).back(), before);
    // At 1 kHz a frame lasts half a second: no lag fits between 70 and 186 beats per minute.
    TempoDetector slowFrames;
    // At 1000 Hz a 512-sample frame lasts 0.512 s, so even 400 s of pulses leave the starting 120.
    EXPECT_EQ (detect (slowFrames, pulses (100.0), 400.0, 1000.0).back(), 120.0);
}

TEST (TempoDetector, TheFastEndOfTheRangeIsClampedTo179)
{
    // At 44.1 kHz a pulse at 180 BPM repeats every 28.7 frames: the peak at lag 29, inside the
    // range, is refined to about 180 and reported as 179.
    TempoDetector detector;
    // A 44.1 kHz frame lasts 11.61 ms, so a 180 BPM beat of 0.333 s is 28.7 frames; no reading may
    // exceed 179.
    const auto tempi = detect (detector, pulses (180.0), 20.0, 44100.0);
    EXPECT_NEAR (tempi.back(), 179.0, 0.5);
    for (double t : tempi)
        EXPECT_LE (t, 179.0 + 1e-9);
}

TEST (TempoDetector, AllocatesNothingInAnyBlockSize)
{
    const auto samples = render (drumLoop (124.0), 4.0, kRate);
    for (int blockSize : { 1, 64, 4096 })
    {
        TempoDetector detector;
        // The unguarded pass takes the detector past its first estimate, so the guarded pass
        // measures steady operation; the guarded pass gives nullptr as the second channel.
        detect (detector, samples, kRate, blockSize); // past the first estimate
        vantrel::test::ScopedAllocationGuard guard;
        for (size_t start = 0; start + static_cast<size_t> (blockSize) <= samples.size(); start += static_cast<size_t> (blockSize))
            detector.processBlock (samples.data() + start, nullptr, blockSize, kRate);
        EXPECT_EQ (guard.allocations(), 0u) << blockSize;
    }
}

TEST (LoopClock, LengthInBarsOrMinutes)
{
    StandaloneLoopClock clock;
    // Sixteen beats by default; preset 8 gives 1024 beats, and an index of 42 clamps to that same
    // length. Custom minutes count beats at the tempo: 30 minutes at 120 BPM is 3600 beats, and at
    // 10 BPM the tempo counts as 20, giving 600.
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
    // 24000 samples at 48 kHz is 0.5 s, one beat at 120 BPM, so 17 calls end one beat into the
    // 16-beat loop. At 400 BPM the same half second advances only 200/120 of a beat.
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
    // Each case gives the minutes text, the maximum text, the previous maximum, then the expected
    // pair. 0.005 rises to 0.01 and 600 falls to the 480 maximum. Minutes given as abc, nan, inf,
    // 1e400 or -5 come out as 0.01. A rejected maximum keeps the previous one, as 0.3 and nan do
    // against 480.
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
    // The setter applies the same limits. NaN minutes become 0.01 and an infinite maximum becomes
    // 480; 600 minutes under a 60-minute maximum become 60, leaving a finite loop length.
    clock.setCustomMinutes ({ std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() });
    EXPECT_EQ (clock.customMinutes.load(), 0.01);
    EXPECT_EQ (clock.maximumMinutes.load(), 480.0);
    clock.setCustomMinutes ({ 600.0, 60.0 });
    EXPECT_EQ (clock.customMinutes.load(), 60.0);
    EXPECT_TRUE (std::isfinite (clock.loopLengthBeats (120.0)));
}

TEST (StandaloneClock, RunsOnlyInTheStandaloneWrapperWhilePowered)
{
    // The wrapper type applies only to the next processor built and is reset straight after, so
    // the plugin built at the end is not standalone.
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
    // Ten 512-sample blocks at 48 kHz advance 10 × 512 × 2 / 48000 beats, two beats per second,
    // and the lanes take the clock's default 16-beat loop.
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), 10 * kBlock * 2.0 / kRate, 1e-9);
    EXPECT_EQ (processor.getAutomationLanes().lengthBeats(), 16.0);

    // The editor repeats the power state with every click: only a switch from off restarts.
    const double beforeRepeat = processor.getStandaloneLoopClock().positionBeats();
    processor.setAutomationGlobalPower (true);
    processor.processBlock (block, midi);
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), beforeRepeat + kBlock * 2.0 / kRate, 1e-9);

    // The restart is the audio thread's: the position stays until the next block, which starts
    // at beat 0.
    processor.setAutomationGlobalPower (false);
    const double beforeRestart = processor.getStandaloneLoopClock().positionBeats();
    ASSERT_GT (beforeRestart, 0.0);
    // Switching off and on again requests a restart that the next block carries out. The position
    // holds until then, and that block ends one block's span past beat 0.
    processor.setAutomationGlobalPower (true);
    EXPECT_EQ (processor.getStandaloneLoopClock().positionBeats(), beforeRestart) << "no block ran yet";
    processor.processBlock (block, midi);
    EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), kBlock * 2.0 / kRate, 1e-9) << "power on restarts the loop";

    // The request is used up by that block: later blocks, and power repeated on, run on.
    for (int i = 2; i <= 4; ++i)
    {
        // Repeating power on after the restart has been used does not restart again, so block i
        // ends i block spans from beat 0.
        processor.setAutomationGlobalPower (true);
        processor.processBlock (block, midi);
        EXPECT_NEAR (processor.getStandaloneLoopClock().positionBeats(), i * kBlock * 2.0 / kRate, 1e-9) << "block " << i;
    }

    VantrelAudioProcessor plugin;
    plugin.prepareToPlay (kRate, kBlock);
    EXPECT_FALSE (plugin.isStandaloneAutomationClock());
}
} // namespace
