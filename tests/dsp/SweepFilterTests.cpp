/*
 * Checks the sweep filter at three levels: the free functions that turn the knob and curves into a
 * cutoff and a wet amount, a standalone SweepFilter measured with sines at 48 kHz, and the filter
 * inside VantrelAudioProcessor fed noise in 64-sample blocks. The processor tests drive the
 * "filter", "filterOn" and "filterPower" parameters. They compare output and filterState()
 * snapshots bit for bit to tell a transparent path from a running or a stopped one. The last two
 * tests give runsDifferingFromFrameByFrame a factory, a per-frame process call and a per-run
 * process call, and expect an empty string, meaning the run loop gave the same bits as the frame
 * path.
 */
#include "dsp/SweepFilter.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"
#include "support/StageRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

TEST (SweepFilterLaw, KnobToCutoffAt44100)
{
    // Each case gives the filter knob, the low and high curve amounts, the expected cutoff in Hz
    // at 44.1 kHz and the tolerance for it.
    struct Case { float filter, lowCurve, highCurve, hz, tolerance; };
    // Worked values: knob 0 gives 20947.5 Hz, which is 0.475 × 44100; knobs -1 and -2 both give 20
    // Hz, so the knob stops at -1; knob 1 gives 5000 Hz; at -0.1 a low curve of 1 pulls the cutoff
    // down to 72.6 Hz while a curve of -1 leaves it at the top value.
    for (const auto& c : { Case { -0.5f, 0, 0, 647.3f, 0.5f }, Case { 0.5f, 0, 0, 316.2f, 0.5f },
                           Case { -1.0f, 0, 0, 20.0f, 0.01f }, Case { 1.0f, 0, 0, 5000.0f, 0.5f },
                           Case { -0.1f, 1, 0, 72.6f, 0.2f }, Case { -0.1f, -1, 0, 20947.5f, 1.0f },
                           Case { 0.0f, 0, 0, 20947.5f, 1.0f }, Case { -2.0f, 0, 0, 20.0f, 0.01f },
                           Case { 0.5f, 0, 7, 4999.58f, 0.05f } }) // curve clamped to 1
    {
        EXPECT_NEAR (sweepFilterCutoff (c.filter, c.lowCurve, c.highCurve, 44100.0f), c.hz, c.tolerance)
            << c.filter << " curves " << c.lowCurve << "/" << c.highCurve;
    }
    // At 8 kHz the centre lands on 0.475 × 8000 = 3800 Hz, the same fraction as at 44.1 kHz.
    EXPECT_NEAR (sweepFilterCutoff (0.0f, 0, 0, 8000.0f), 3800.0f, 0.5f) << "0.475 of the rate, below the 0.49 limit";
    // The right end cannot reach 5000 Hz at 8 kHz, so it lands on 0.225 × 8000 = 1800 Hz.
    EXPECT_NEAR (sweepFilterCutoff (1.0f, 0, 0, 8000.0f), 1800.0f, 0.5f) << "0.225 of the rate when below 5 kHz";
}

// The wet amount is 0 up to at least 0.02 either side of the centre and 1 from 0.25 outward. At
// ±0.135, halfway between 0.02 and 0.25, it is 0.5. The second argument scales it, so a full wet
// of 1 times 0.25 gives 0.25, and 0 gives 0 at any position.
TEST (SweepFilterLaw, WetAmountFadesInAroundTheCentre)
{
    EXPECT_NEAR (sweepFilterWet (0.135f, 1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR (sweepFilterWet (-0.135f, 1.0f), 0.5f, 1e-5f);
    EXPECT_EQ (sweepFilterWet (0.02f, 1.0f), 0.0f);
    EXPECT_EQ (sweepFilterWet (0.0f, 1.0f), 0.0f);
    EXPECT_EQ (sweepFilterWet (0.25f, 1.0f), 1.0f);
    EXPECT_EQ (sweepFilterWet (-1.0f, 1.0f), 1.0f);
    EXPECT_EQ (sweepFilterWet (0.8f, 0.0f), 0.0f);
    EXPECT_NEAR (sweepFilterWet (0.8f, 0.25f), 0.25f, 1e-6f);
}

TEST (SweepFilter, IsFourthOrderWithResonanceAtTheCutoff)
{
    SweepFilter filter;
    filter.prepare (48000.0);
    // Resets the state and sets the coefficients so each measurement starts from silence, then
    // filters half a second of a 0.5-amplitude stereo sine one frame at a time, with on and power
    // at full.
    const auto measure = [&filter] (float position, float resonance, double frequency) {
        filter.reset();
        filter.updateCoefficients (position, 0, 0, resonance);
        auto buffer = makeSine (2, 24000, frequency, 48000.0, 0.5f);
        float* data[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            float frame[2] = { data[0][n], data[1][n] };
            filter.process (frame, 2, position, 1.0f, 1.0f);
            data[0][n] = frame[0];
            data[1][n] = frame[1];
        }
        // Only the last 4800 samples of channel 1 are measured, after the filter has settled;
        // adding 6.0206 dB cancels the 0.5 amplitude, so the pass band reads 0 dB.
        return sineLevelDb (data[1] + 19200, 4800, frequency, 48000.0) + 6.0206;
    };

    // The cutoff comes from the same law at 48 kHz, so the measurements at the cutoff and two
    // octaves above it use the filter's own setting.
    const float cutoff = sweepFilterCutoff (-0.5f, 0, 0, 48000.0f);
    EXPECT_NEAR (measure (-0.5f, 0.707f, 50.0), 0.0, 0.1) << "pass band of the low-pass";
    // Two octaves at 24 dB per octave give the expected -48 dB.
    EXPECT_NEAR (measure (-0.5f, 0.707f, cutoff * 4.0), -48.0, 3.0) << "two octaves above: 24 dB per octave";
    EXPECT_NEAR (measure (-0.5f, 0.707f, cutoff), -6.0, 0.5) << "two sections each -3 dB at the cutoff";
    EXPECT_GT (measure (-0.5f, 2.0f, cutoff), 5.0) << "resonance lifts the cutoff";
    EXPECT_NEAR (measure (0.5f, 0.707f, 10000.0), 0.0, 0.1) << "pass band of the high-pass";
    EXPECT_LT (measure (0.5f, 0.707f, 50.0), -40.0);
}

class SweepFilterInProcessor : public ::testing::Test
{
protected:
    VantrelAudioProcessor processor;

    void SetUp() override { processor.prepareToPlay (48000.0, 64); }

    // Feeds seeded noise through the processor in 64-sample blocks and returns the processed copy;
    // the tests also call it just to let parameter changes and fades settle.
    juce::AudioBuffer<float> run (int numSamples, unsigned seed = 1)
    {
        auto buffer = makeNoise (2, numSamples, 0.5f, seed);
        processInBlocks (processor, buffer, 64);
        return buffer;
    }
};

TEST_F (SweepFilterInProcessor, TransparentWithinTheCentreDeadZone)
{
    setParameter (processor, "filter", 0.02f);
    // The first run lets the processor settle at 0.02 before a fresh noise signal is compared bit
    // for bit with its output.
    run (4800);
    const auto input = makeNoise (2, 4800, 0.5f, 5);
    auto output = input;
    processInBlocks (processor, output, 64);
    EXPECT_TRUE (bitIdentical (input, output));
}

TEST_F (SweepFilterInProcessor, FilterOnOffFadesOutButKeepsTheSectionsRunning)
{
    setParameter (processor, "filter", -0.8f);
    const auto filtered = run (4800);
    const auto input = makeNoise (2, 4800);
    EXPECT_FALSE (bitIdentical (input, filtered));

    // Switching filterOn off fades the wet amount out; the 960 samples give the fade time to
    // finish before the output is checked for exact passthrough.
    setParameter (processor, "filterOn", 0.0f);
    run (960); // 20 ms
    const auto before = processor.getSweepFilter().filterState();
    const auto dry = makeNoise (2, 4800, 0.5f, 7);
    auto output = dry;
    processInBlocks (processor, output, 64);
    EXPECT_TRUE (bitIdentical (dry, output));
    const auto after = processor.getSweepFilter().filterState();
    // With FILT off the sections still filter, so their state moves during the 4800 dry samples
    // even though none of it reaches the output.
    EXPECT_NE (std::memcmp (&before, &after, sizeof (after)), 0) << "the sections keep running while FILT is off";
}

TEST_F (SweepFilterInProcessor, PowerOffStopsTheSectionsAndPowerOnStartsThemFromSilence)
{
    setParameter (processor, "filter", 0.6f);
    run (4800);
    // Power off fades out over the next 1200 samples, after which the sections are frozen: their
    // state before and after another 4800 samples matches byte for byte.
    setParameter (processor, "filterPower", 0.0f);
    run (1200); // 25 ms
    const auto before = processor.getSweepFilter().filterState();
    const auto dry = makeNoise (2, 4800, 0.5f, 8);
    auto output = dry;
    processInBlocks (processor, output, 64);
    EXPECT_TRUE (bitIdentical (dry, output));
    const auto stopped = processor.getSweepFilter().filterState();
    EXPECT_EQ (std::memcmp (&before, &stopped, sizeof (stopped)), 0);

    // Silence into sections cleared on power-on leaves them at zero; old memory would ring on.
    setParameter (processor, "filterPower", 1.0f);
    juce::AudioBuffer<float> silence (2, 64);
    silence.clear();
    processInBlocks (processor, silence, 64);
    for (const auto& lanes : processor.getSweepFilter().filterState())
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ (lanes[lane], 0.0f);
}

TEST_F (SweepFilterInProcessor, CrossingTheCentreSwitchesFromLowPassToHighPass)
{
    // The processor keeps its state between calls, so each call processes 0.3 s and measures only
    // channel 0 from sample 9600, leaving time for the knob change and the old signal to die away;
    // the 6.0206 dB offset again cancels the 0.5 amplitude.
    const auto levelAt = [this] (float position, double frequency) {
        setParameter (processor, "filter", position);
        auto buffer = makeSine (2, 14400, frequency, 48000.0, 0.5f);
        processInBlocks (processor, buffer, 64);
        return sineLevelDb (buffer.getReadPointer (0, 9600), 4800, frequency, 48000.0) + 6.0206;
    };
    EXPECT_NEAR (levelAt (-0.3f, 100.0), 0.0, 0.5);
    EXPECT_LT (levelAt (-0.3f, 15000.0), -20.0);
    // At +0.3 the filter is a high-pass: 20 Hz falls by more than 10 dB while 15 kHz passes.
    EXPECT_LT (levelAt (0.3f, 20.0), -10.0);
    EXPECT_NEAR (levelAt (0.3f, 15000.0), 0.0, 0.5);
}

// Prepares at 48 kHz with non-zero low and high curves, so the run tests also cover curved
// cutoffs; the run helper receives it through a factory lambda.
SweepFilter preparedFilter (float position, float resonance)
{
    SweepFilter filter;
    filter.prepare (48000.0);
    filter.updateCoefficients (position, 0.2f, -0.3f, resonance);
    return filter;
}

// Runs with resting controls take their own loop (memory in registers, baseline or AVX2 code); it
// must give the bits of the frame-by-frame path on both sides of the centre.
TEST (SweepFilter, RunsWithRestingControlsMatchFrameByFrameOnEveryInstructionSet)
{
    // On and power below 1 keep the wet amount under full, so the dry and wet mix is compared too;
    // the two positions cover the low-pass and the high-pass side.
    const float filterOn = 0.8f, power = 0.9f;
    for (const float position : { -0.4f, 0.3f })
    {
        SCOPED_TRACE ("filter " + std::to_string (position));
        const SweepTracks tracks { resting (position), resting (filterOn), resting (power) };
        // An empty string from the helper is the passing result.
        EXPECT_EQ (runsDifferingFromFrameByFrame (
            2000, [&] { return preparedFilter (position, 1.5f); },
            [&] (SweepFilter& filter, float* frame, int numChannels, int) { filter.process (frame, numChannels, position, filterOn, power); },
            [&] (SweepFilter& filter, float* const* run, int numChannels, int length, int) { filter.process (run, numChannels, length, tracks); }), "");
    }
}

// Moving controls take the same loop with a wet amount per sample; it must give the frame-by-frame
// bits while the filter crosses the centre and the power fades out and back in.
TEST (SweepFilter, RunsWithMovingControlsMatchFrameByFrameOnEveryInstructionSet)
{
    // Over 2000 samples the position 0.6·sin(9t) crosses zero near t = 0.35 and t = 0.70, so the
    // filter changes sides twice. The power, |4t − 2| − 0.3 held to 0 to 1, is 1 until t = 0.175,
    // is 0 over samples 850 to 1150, and is back at 1 from t = 0.825.
    constexpr int length = 2000;
    std::vector<float> position, power;
    for (int n = 0; n < length; ++n)
    {
        const auto t = static_cast<float> (n) / length;
        position.push_back (0.6f * std::sin (9.0f * t));
        power.push_back (std::clamp (std::abs (4.0f * t - 2.0f) - 0.3f, 0.0f, 1.0f));
    }
    const float filterOn = 0.9f;
    EXPECT_EQ (runsDifferingFromFrameByFrame (
        length, [] { return preparedFilter (-0.3f, 1.1f); },
        [&] (SweepFilter& filter, float* frame, int numChannels, int n) {
            const auto i = static_cast<size_t> (n);
            filter.process (frame, numChannels, position[i], filterOn, power[i]);
        },
        [&] (SweepFilter& filter, float* const* run, int numChannels, int runLength, int start) {
            // Track pointers are offset by the run's start, so sample 0 of the run reads the same
            // position and power as the frame-by-frame call for that sample.
            filter.process (run, numChannels, runLength, { { position.data() + start, true }, resting (filterOn), { power.data() + start, true } });
        }), "");
}
} // namespace
