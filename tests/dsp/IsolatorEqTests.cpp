/*
 * Tests the three-band isolator EQ, starting with its design laws: crossover clamping, overlap
 * shift and slope-to-Q, plus the band gain law with its cut floor and curve. It also checks the
 * vectorised biquad lanes against the framework's filter and measures the whole processor's
 * response with sines. Later tests cover state: bit-exact passthrough once neutral settings settle
 * or power is off, and redesign only when splits or rate change. The last tests require the
 * run-based loops to give the frame-by-frame path's exact bits under resting and moving controls.
 */
#include "dsp/IsolatorEq.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"
#include "support/StageRuns.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

// A zero gain gives minus infinity here, since log10 of 0 is negative infinity.
float toDb (float gain) { return 20.0f * std::log10 (gain); }

TEST (CrossoverLaw, SplitsAreClampedAndKeptApart)
{
    struct Case { float lowMid, midHigh, rate, f1, f2; };
    // Each row traces one clamp: at 44.1 kHz, 0.45 of the 22050 Hz Nyquist is 9922.5 Hz; at 96
    // kHz, 12 kHz fits under 21.6 kHz and passes; at 4 kHz, 0.45 of Nyquist is only 900 Hz, so the
    // 1 kHz floor sets the ceiling and the low/mid split lands on it.
    for (const auto& c : { Case { 300, 3000, 44100, 300, 3000 },
                           Case { 2000, 800, 44100, 2000, 2050 },     // mid/high never below low/mid + 50
                           Case { 50, 3000, 44100, 70, 3000 },        // low/mid at least 70 Hz
                           Case { 300, 12000, 44100, 300, 9922.5f },  // 0.45 of Nyquist
                           Case { 300, 12000, 96000, 300, 12000 },
                           Case { 2000, 12000, 4000, 1000, 1001 } })  // fmax floor of 1 kHz, F2 above F1
    {
        SCOPED_TRACE (testing::Message() << c.lowMid << "/" << c.midHigh << " at " << c.rate);
        // The three overlap widths stay at 35 and the slope at 12 in every row, so only the splits
        // and the rate vary.
        const auto d = designCrossovers ({ c.lowMid, c.midHigh, 35, 35, 35, 12 }, c.rate);
        EXPECT_FLOAT_EQ (d.lowMid, c.f1);
        EXPECT_FLOAT_EQ (d.midHigh, c.f2);
    }
}

TEST (CrossoverLaw, OverlapWidthsShiftTheCrossoversByUpToAFractionOfAnOctave)
{
    const auto shifted = designCrossovers ({ 300, 3000, 100, 0, 35 }, 44100);
    // Width 100 on the first overlap lifts the low/mid split by a factor of 2^0.175, and width 0
    // on the second lowers the mid/high split by 2^-0.06125, both relative to the requested
    // splits.
    EXPECT_NEAR (shifted.lowMid / 300.0f, std::exp2 (0.175f), 1e-5f);
    EXPECT_NEAR (shifted.midHigh / 3000.0f, std::exp2 (-0.06125f), 1e-5f);

    // Widths of 500 and -20 clamp into range and give the same low/mid split as the 100 and 0 run
    // above.
    const auto clampedWidths = designCrossovers ({ 300, 3000, 500, -20, 35 }, 44100);
    EXPECT_FLOAT_EQ (clampedWidths.lowMid, shifted.lowMid);
}

TEST (CrossoverLaw, SlopeSetsTheSectionQs)
{
    struct Case { float slope, qA, qB; };
    // At 6 dB/oct or less both sections take Q 0.5; 24 dB/oct gives the fourth-order Butterworth
    // pair 1/(2cos(3π/8)) ≈ 1.306563 and 1/(2cos(π/8)) ≈ 0.541196, and 40 clamps to it; 12 falls
    // between.
    for (const auto& c : { Case { 6, 0.5f, 0.5f }, Case { 3, 0.5f, 0.5f }, Case { 12, 0.768854f, 0.513732f },
                           Case { 24, 1.306563f, 0.541196f }, Case { 40, 1.306563f, 0.541196f } })
    {
        const auto d = designCrossovers ({ 300, 3000, 35, 35, 35, c.slope }, 48000);
        EXPECT_NEAR (d.qA, c.qA, 1e-5f) << c.slope;
        EXPECT_NEAR (d.qB, c.qB, 1e-5f) << c.slope;
    }
}

TEST (BandGainLaw, BoostCutFloorsAndCurve)
{
    // Full boost is +6 dB whatever the attenuation, while full cut reaches minus the attenuation,
    // which is clamped to 6..60 dB: 2 gives -6 and 80 gives -60.
    EXPECT_EQ (bandGainToDecibels (1.0f, 60.0f), 6.0f);
    EXPECT_EQ (bandGainToDecibels (-1.0f, 60.0f), -60.0f);
    EXPECT_EQ (bandGainToDecibels (-1.0f, 6.0f), -6.0f);
    EXPECT_EQ (bandGainToDecibels (-1.0f, 2.0f), -6.0f);
    EXPECT_EQ (bandGainToDecibels (-1.0f, 80.0f), -60.0f);

    BandGainTables tables;
    EXPECT_NEAR (tables.linearGain (1.0f, 60.0f), 1.9953f, 1e-4f);
    EXPECT_NEAR (tables.linearGain (-1.0f, 60.0f), 0.001f, 1e-7f) << "the floor is -60 dB, not silence";
    EXPECT_NEAR (toDb (tables.linearGain (-1.0f, 6.0f)), -6.0f, 0.01f);
    EXPECT_NEAR (tables.linearGain (0.0f, 60.0f), 1.0f, 1e-6f);

    struct Case { float curve, decibels; };
    // A half cut at 60 dB attenuation gives -60 × 0.5^curve dB: curve 1 gives -30, curve 2 gives
    // -15 and curve 5 gives -1.875.
    for (const auto& c : { Case { 1, -30 }, Case { 2, -15 }, Case { 5, -1.875f } })
    {
        tables.setCutCurve (c.curve);
        EXPECT_NEAR (toDb (tables.linearGain (-0.5f, 60.0f)), c.decibels, 0.02f) << "cutCurve " << c.curve;
    }
}

TEST (Biquad, LanesGiveTheFrameworkFiltersResults)
{
    // Four different designs, one per SIMD lane, including a 44.1 kHz one, so a lane reading
    // another lane's coefficients would show up.
    const std::array<BiquadCoefficients, 4> designs { lowPassBiquad (300, 0.5137f, 48000), highPassBiquad (300, 0.7688f, 48000),
                                                      lowPassBiquad (9000, 1.3f, 48000), highPassBiquad (40, 0.5f, 44100) };
    BiquadLanes lanes;
    std::array<juce::dsp::IIR::Filter<float>, 4> reference;
    for (int lane = 0; lane < 4; ++lane)
    {
        const auto& c = designs[static_cast<size_t> (lane)];
        lanes.setLane (lane, c);
        // The designs carry no a0, so the reference filter is given 1 in that place.
        reference[static_cast<size_t> (lane)].coefficients = new juce::dsp::IIR::Coefficients<float> (c.b0, c.b1, c.b2, 1.0f, c.a1, c.a2);
    }

    const auto noise = makeNoise (1, 2000);
    for (int n = 0; n < noise.getNumSamples(); ++n)
    {
        const float x = noise.getSample (0, n);
        // splat feeds the same sample to all four lanes, so each lane is judged against its own
        // reference on identical input.
        const Float4 y = lanes.process (splat (x));
        for (int lane = 0; lane < 4; ++lane)
        {
            const float expected = reference[static_cast<size_t> (lane)].processSample (x);
            // memcmp compares bit patterns, so any difference in the order of operations fails
            // even where a tolerance would pass.
            ASSERT_EQ (std::memcmp (&expected, &y[lane], sizeof (float)), 0) << "lane " << lane << " sample " << n;
        }
    }
}

// Sines at a quarter of full scale through the whole processor, measured once the ramps have
// settled.
class EqMeasurement : public ::testing::Test
{
protected:
    static constexpr double rate = 48000.0;

    double levelDb (double frequency, std::initializer_list<std::pair<const char*, float>> settings)
    {
        // A fresh processor per measurement keeps state from leaking between settings.
        VantrelAudioProcessor processor;
        for (const auto& [id, value] : settings)
            setParameter (processor, id, value);
        processor.prepareToPlay (rate, 480);
        auto buffer = makeSine (2, 24000, frequency, rate, 0.25f);
        processInBlocks (processor, buffer, 480);
        // Measures the right channel over the last 4800 samples (100 ms starting 400 ms in) and
        // subtracts 20·log10(0.25) ≈ -12.04 dB, so the result is relative to the input.
        return sineLevelDb (buffer.getReadPointer (1, 19200), 4800, frequency, rate) - 20.0 * std::log10 (0.25);
    }

    // A band change measured against the EQ with its bands in use but at unity: the summed bands
    // are not flat near the crossovers, and only the change is the band's doing.
    double changeDb (double frequency, const char* id, float value)
    {
        return levelDb (frequency, { { id, value } }) - levelDb (frequency, { { "midGain", 0.011f } });
    }
};

TEST_F (EqMeasurement, NeutralIsTheDrySignal)
{
    for (double frequency : { 60.0, 1000.0, 10000.0 })
        EXPECT_NEAR (levelDb (frequency, {}), 0.0, 1e-6) << frequency;
}

TEST_F (EqMeasurement, EachBandFollowsItsSetting)
{
    // The expected changes are at 60 Hz, 1 kHz and 10 kHz; the cuts fit a 60 dB floor with cut
    // curve 2: -60 × 0.5² = -15 and -60 × 0.25² = -3.75.
    struct Case { const char* id; float value; double lowDb, midDb, highDb; };
    // 60 Hz, 1 kHz and 10 kHz sit well inside the low, mid and high band at the default splits.
    for (const auto& c : { Case { "lowGain", 1.0f, 6, 0, 0 },
                           Case { "midGain", 1.0f, 0, 6, 0 },
                           Case { "highGain", 1.0f, 0, 0, 6 },
                           Case { "midGain", -0.5f, 0, -15, 0 },
                           Case { "highGain", -0.25f, 0, 0, -3.75 } })
    {
        SCOPED_TRACE (testing::Message() << c.id << " = " << c.value);
        EXPECT_NEAR (changeDb (60, c.id, c.value), c.lowDb, 0.5);
        EXPECT_NEAR (changeDb (1000, c.id, c.value), c.midDb, 0.5);
        EXPECT_NEAR (changeDb (10000, c.id, c.value), c.highDb, 0.5);
    }
}

TEST_F (EqMeasurement, KillsAndFullCutsRemoveTheirBand)
{
    // A low kill drops 60 Hz by more than 30 dB but leaves 10 kHz unchanged; the mid kill is held
    // to a looser -25 dB bound, and a full low cut alone also clears 30 dB.
    EXPECT_LT (levelDb (60, { { "killLow", 1.0f } }), -30.0);
    EXPECT_NEAR (changeDb (10000, "killLow", 1.0f), 0.0, 0.5);
    EXPECT_LT (levelDb (1000, { { "killMid", 1.0f } }), -25.0);
    EXPECT_LT (levelDb (10000, { { "killHigh", 1.0f } }), -30.0);
    EXPECT_LT (levelDb (60, { { "lowGain", -1.0f } }), -30.0);
    EXPECT_NEAR (changeDb (60, "killHigh", 1.0f), 0.0, 0.5);
}

TEST (IsolatorEq, NeutralSettingsAreBitExactTwoMillisecondsAfterTheGainsSettle)
{
    VantrelAudioProcessor processor;
    // At 48 kHz each 96-sample block is 2 ms.
    processor.prepareToPlay (48000.0, 96);
    setParameter (processor, "midGain", 0.5f);
    auto warmUp = makeNoise (2, 9600);
    processInBlocks (processor, warmUp, 96);
    // A flat blend of 0 means the band path is fully in use after the 200 ms warm-up.
    ASSERT_EQ (processor.getIsolatorEq().flatBlendValue(), 0.0f);

    setParameter (processor, "midGain", 0.0f);
    // 8 ms for the mid gain ramp, then 2 ms of flat blend.
    auto settle = makeNoise (2, 480, 0.5f, 2);
    processInBlocks (processor, settle, 96);
    const auto input = makeNoise (2, 4800, 0.5f, 3);
    auto output = input;
    processInBlocks (processor, output, 96);
    EXPECT_TRUE (bitIdentical (input, output));
}

TEST (IsolatorEq, PowerOffPassesTheInputAndStopsTheBandFilters)
{
    VantrelAudioProcessor processor;
    // A full low boost ensures the band filters hold nonzero state when the power goes off.
    setParameter (processor, "lowGain", 1.0f);
    processor.prepareToPlay (48000.0, 64);
    auto warmUp = makeNoise (2, 4800);
    processInBlocks (processor, warmUp, 64);

    setParameter (processor, "eqPower", 0.0f);
    auto fade = makeNoise (2, 1824); // 38 ms
    processInBlocks (processor, fade, 64);
    // Snapshot taken after the 38 ms fade; equal state 4800 samples later shows the band filters
    // were not clocked while off.
    const auto stateAfterFade = processor.getIsolatorEq().filterState();

    const auto input = makeNoise (2, 4800, 0.5f, 9);
    auto output = input;
    processInBlocks (processor, output, 64);
    EXPECT_TRUE (bitIdentical (input, output));
    const auto stateLater = processor.getIsolatorEq().filterState();
    EXPECT_EQ (std::memcmp (&stateAfterFade, &stateLater, sizeof (stateLater)), 0) << "the band filters kept running";
}

TEST (IsolatorEq, PrepareDesignsCrossoversOnlyWhenSplitsOrRateChange)
{
    VantrelAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.getIsolatorEq().prepareTimeDesignCount(), 1);
    // A change of buffer size alone leaves the count at 1.
    processor.prepareToPlay (44100.0, 128);
    EXPECT_EQ (processor.getIsolatorEq().prepareTimeDesignCount(), 1);

    setParameter (processor, "lowMidSplit", 500.0f);
    // A changed split forces the second design, and the stored design reflects the new split.
    processor.prepareToPlay (44100.0, 128);
    EXPECT_EQ (processor.getIsolatorEq().prepareTimeDesignCount(), 2);
    EXPECT_FLOAT_EQ (processor.getIsolatorEq().currentDesign().lowMid, 500.0f);
    EXPECT_FLOAT_EQ (processor.getIsolatorEq().currentDesign().qA, 0.707f);

    processor.setRateAndBufferSizeDetails (48000.0, 128);
    // A changed rate forces the third design.
    processor.prepareToPlay (48000.0, 128);
    EXPECT_EQ (processor.getIsolatorEq().prepareTimeDesignCount(), 3);
}

// Returns a prepared EQ by value with cut curve 3 and the given crossovers, so each path under
// comparison starts from identical fresh state.
IsolatorEq preparedEq (bool flat, const CrossoverControls& crossovers)
{
    IsolatorEq eq;
    eq.prepare (48000.0, flat);
    eq.setCutCurve (3.0f);
    eq.updateCoefficients (crossovers);
    return eq;
}

// Runs with resting controls take their own loop (memory in registers, both channels mixed at once,
// a short form while every band is open at full power, baseline or AVX2 code); it must give the
// bits of the frame-by-frame path, also while the flat blend moves.
TEST (IsolatorEq, RunsWithRestingControlsMatchFrameByFrameOnEveryInstructionSet)
{
    // killedAndDimmed half-opens the mid band and sets power to 0.75; plain keeps every band open
    // at full power, so the two reach different run loops.
    const EqControls killedAndDimmed { { -0.3f, 0.2f, 0.4f }, { 1.0f, 0.5f, 1.0f }, { 45.0f, 20.0f, 60.0f }, 0.75f };
    const EqControls plain { { -0.3f, 0.2f, 0.4f }, { 1.0f, 1.0f, 1.0f }, { 45.0f, 20.0f, 60.0f }, 1.0f };
    for (const auto& c : { killedAndDimmed, plain })
    {
        SCOPED_TRACE ("power " + std::to_string (c.power));
        // resting turns each constant into a control track, so the run path sees the same values
        // the frame path gets directly.
        const EqTracks tracks { { resting (c.gain[0]), resting (c.gain[1]), resting (c.gain[2]) },
                                { resting (c.open[0]), resting (c.open[1]), resting (c.open[2]) },
                                { resting (c.attenuation[0]), resting (c.attenuation[1]), resting (c.attenuation[2]) },
                                resting (c.power) };
        // The helper compares the two paths over 2000 samples and yields an empty string on a
        // match, so EXPECT_EQ prints any mismatch report it returns.
        EXPECT_EQ (runsDifferingFromFrameByFrame (
            2000, [] { return preparedEq (true, { 250.0f, 4000.0f, 35.0f, 50.0f, 20.0f, 18.0f }); },
            [&] (IsolatorEq& eq, float* frame, int numChannels, int) { eq.process (frame, numChannels, c); },
            [&] (IsolatorEq& eq, float* const* run, int numChannels, int length, int) { eq.process (run, numChannels, length, tracks, true); }), "");
    }
}

// Moving controls take a loop of their own too (memory in registers, controls per sample); it must
// give the frame-by-frame bits while gains, kills and floors ramp and the power fades out.
TEST (IsolatorEq, RunsWithMovingControlsMatchFrameByFrameOnEveryInstructionSet)
{
    constexpr int length = 2000;
    std::array<std::vector<float>, 3> gain, open, attenuation;
    std::vector<float> power;
    for (int n = 0; n < length; ++n)
    {
        // t runs from 0 up to just under 1 across the run.
        const auto t = static_cast<float> (n) / length;
        for (size_t b = 0; b < 3; ++b)
        {
            gain[b].push_back (std::sin (6.0f * t + static_cast<float> (b)));
            // The mid band stays open until t = 1/3 and closes linearly to 0 at t = 2/3;
            // attenuation sweeps from 6 to 60 dB; power holds at 1 until t = 0.25 and reaches 0 at
            // t = 0.75.
            open[b].push_back (b == 1 ? std::clamp (2.0f - 3.0f * t, 0.0f, 1.0f) : 1.0f);
            attenuation[b].push_back (6.0f + 54.0f * t);
        }
        power.push_back (std::clamp (1.5f - 2.0f * t, 0.0f, 1.0f));
    }
    // The high band's gain stays resting, so one run mixes a resting track with moving ones.
    const float restingGain = 0.25f;
    EXPECT_EQ (runsDifferingFromFrameByFrame (
        length, [] { return preparedEq (false, { 400.0f, 2500.0f, 35.0f, 35.0f, 35.0f, 12.0f }); },
        [&] (IsolatorEq& eq, float* frame, int numChannels, int n) {
            const auto i = static_cast<size_t> (n);
            // Once the power counts as inactive, the frame path only advances the EQ, and the run
            // path must give the same bits over those samples.
            if (! IsolatorEq::isActive (false, power[i]))
                return eq.advanceInactive();
            eq.process (frame, numChannels, { { gain[0][i], gain[1][i], restingGain }, { open[0][i], open[1][i], open[2][i] },
                                              { attenuation[0][i], attenuation[1][i], attenuation[2][i] }, power[i] });
        },
        [&] (IsolatorEq& eq, float* const* run, int numChannels, int runLength, int start) {
            // Offsets each control array to the run's first sample, so the run reads the values
            // the frame path saw at the same index.
            const auto at = [start] (const std::vector<float>& v) { return ControlTrack { v.data() + start, true }; };
            eq.process (run, numChannels, runLength,
                        { { at (gain[0]), at (gain[1]), resting (restingGain) }, { at (open[0]), at (open[1]), at (open[2]) },
                          { at (attenuation[0]), at (attenuation[1]), at (attenuation[2]) }, at (power) },
                        false);
        }), "");
}
} // namespace
