/*
 * Tests level metering at three layers: the processor's published peak, RMS, overshoot and clip
 * flag; the plain level measure; and the scan that also copies and checks finiteness on baseline
 * and AVX2 code. The UI meter state is tested last. It smooths readings with a 5 ms rise and a 150
 * ms fall, shows decibels with a floor, holds the loudest reading and latches overshoot until
 * cleared.
 */
#include "dsp/LevelMeter.h"
#include "dsp/LevelMeterState.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using namespace vantrel;
using namespace vantrel::test;
using Side = LevelMeterState::Side;

TEST (Metering, PublishesPeakAndRmsOfInputAndOutput)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 4800);
    // 100 Hz at 48 kHz puts exactly ten cycles in the 4800-sample block, so the RMS is exactly the
    // sine's 1/√2.
    auto sine = makeSine (2, 4800, 100.0, 48000.0, 1.0f);
    processInBlocks (processor, sine, 4800);
    EXPECT_NEAR (processor.meters.inputPeak.load(), 1.0f, 1e-6f);
    EXPECT_NEAR (processor.meters.inputRms.load(), 0.70711f, 1e-4f);
    EXPECT_NEAR (processor.meters.outputPeak.load(), 1.0f, 1e-6f);
    EXPECT_NEAR (processor.meters.outputRms.load(), 0.70711f, 1e-4f);
    EXPECT_FALSE (processor.meters.outputClipped.load());

    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    processInBlocks (processor, silence, 4800);
    // A silent block must drop every published level to zero, overshoot included, rather than keep
    // the sine's values.
    for (auto* value : { &processor.meters.inputPeak, &processor.meters.inputRms, &processor.meters.outputPeak,
                         &processor.meters.outputRms, &processor.meters.outputOvershootPeak })
        EXPECT_EQ (value->load(), 0.0f);
}

TEST (Metering, HardClipAtSixDecibelsShowsTheOvershootAndClampsTheOutput)
{
    VantrelAudioProcessor processor;
    setParameter (processor, "outputGain", 0.07f + 0.93f * 6.0f / 20.0f);
    processor.prepareToPlay (48000.0, 4800);
    auto warmUp = makeSine (2, 4800, 100.0, 48000.0);
    processInBlocks (processor, warmUp, 4800);
    auto sine = makeSine (2, 4800, 100.0, 48000.0);
    processInBlocks (processor, sine, 4800);

    // Overshoot reports the pre-clip peak of 10^(6/20) ≈ 1.9953, while the published output peak
    // is clamped at full scale.
    EXPECT_NEAR (processor.meters.outputOvershootPeak.load(), 1.9953f, 1e-3f);
    EXPECT_EQ (processor.meters.outputPeak.load(), 1.0f);
    // exchange(false) reads the clip flag and clears it in one step.
    EXPECT_TRUE (processor.meters.outputClipped.exchange (false));

    LevelMeterState meter;
    meter.update ({ 1.0f, processor.meters.outputPeak.load(), 0.7f, 0.9f, processor.meters.outputOvershootPeak.load(), 0 }, 1000.0);
    EXPECT_TRUE (meter.isOvershootShown());
    EXPECT_NEAR (meter.overshootDb(), 6.0f, 0.01f);
}

TEST (Metering, EmptyBlockPublishesZeros)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    auto sine = makeSine (2, 64, 100.0, 48000.0);
    processInBlocks (processor, sine, 64);
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    // A zero-length block must replace the previous block's levels with zeros.
    processor.processBlock (empty, midi);
    EXPECT_EQ (processor.meters.inputPeak.load(), 0.0f);
    EXPECT_EQ (processor.meters.outputRms.load(), 0.0f);
}

TEST (MeterLevels, NoChannelsOrSamplesGiveZero)
{
    float sample = 0.5f;
    const float* channels[1] = { &sample };
    EXPECT_EQ (measureLevels (channels, 0, 1).peak, 0.0f);
    EXPECT_EQ (measureLevels (channels, 1, 0).rms, 0.0f);
    // One sample of 0.5 gives an RMS of 0.5.
    EXPECT_EQ (measureLevels (channels, 1, 1).rms, 0.5f);
}

// The scan the processor uses measures, copies and finds non-finite samples in one pass; its AVX2
// code must give the baseline's bits, and the levels must be measureLevels'.
TEST (MeterLevels, ScansCopyAndFindNonFiniteSamplesAlikeOnEveryInstructionSet)
{
    std::vector<LevelScan> scans { scanLevels };
    // The AVX2 scan joins the comparison only on machines that report AVX2.
    if (CpuFeatures::detect().avx2)
        scans.push_back (scanLevelsAvx2);
    // Short and odd lengths exercise the tail handling, while 64 fills whole vectors.
    for (int length : { 1, 3, 4, 7, 64, 333 })
        for (const bool poisoned : { false, true })
        {
            auto input = makeNoise (2, length, 0.8f, static_cast<unsigned> (length));
            if (poisoned)
                input.setSample (1, length / 2, std::numeric_limits<float>::infinity());
            const float* channels[2] = { input.getReadPointer (0), input.getReadPointer (1) };
            const auto expected = measureLevels (channels, 2, length);
            for (auto scan : scans)
            {
                SCOPED_TRACE ("length " + std::to_string (length) + (scan == scanLevels ? ", baseline" : ", AVX2"));
                juce::AudioBuffer<float> copy (2, length);
                copy.clear();
                float* copies[2] = { copy.getWritePointer (0), copy.getWritePointer (1) };
                const auto scanned = scan (channels, 2, length, copies);
                // Levels are compared bit for bit against measureLevels, so any rounding
                // difference fails.
                EXPECT_EQ (std::memcmp (&scanned.levels.peak, &expected.peak, sizeof (float)), 0);
                EXPECT_EQ (std::memcmp (&scanned.levels.rms, &expected.rms, sizeof (float)), 0);
                EXPECT_EQ (scanned.allFinite, ! poisoned);
                EXPECT_TRUE (bitIdentical (copy, input));
            }
        }
}

// Sets the second and fourth reading fields to level and the first and third to zero, passing the
// overshoot and clip mode through.
LevelMeterState::Readings outputLevel (float level, float overshoot = 0.0f, int clipMode = 0)
{
    return { 0.0f, level, 0.0f, level, overshoot, clipMode };
}

TEST (LevelMeterState, RisesInFiveAndFallsInOneHundredFiftyMilliseconds)
{
    LevelMeterState meter;
    meter.update (outputLevel (0.0f), 1000.0);
    meter.update (outputLevel (1.0f), 1005.0);
    // With a 5 ms rise constant, one 5 ms step toward 1 covers 1 - e^-1 ≈ 0.632 of the way.
    EXPECT_NEAR (meter.smoothedPeak (Side::output), 1.0f - std::exp (-1.0f), 1e-4f);

    for (double t = 1010.0; t <= 1200.0; t += 5.0)
        meter.update (outputLevel (1.0f), t);
    ASSERT_NEAR (meter.smoothedPeak (Side::output), 1.0f, 1e-4f);
    meter.update (outputLevel (0.0f), 1350.0);
    // After 150 ms at zero input, the fall constant leaves e^-1 ≈ 0.368.
    EXPECT_NEAR (meter.smoothedPeak (Side::output), std::exp (-1.0f), 1e-3f);
}

TEST (LevelMeterState, FirstUpdateCountsAs25msAndLongGapsAsQuarterSecond)
{
    LevelMeterState first;
    first.update (outputLevel (1.0f), 5000.0);
    // The first update has no previous time, so it counts as 25 ms: 1 - e^(-25/5) ≈ 0.993.
    EXPECT_NEAR (first.smoothedPeak (Side::output), 1.0f - std::exp (-0.025f / 0.005f), 1e-5f);

    LevelMeterState gap;
    gap.update (outputLevel (0.0f), 1000.0);
    gap.update (outputLevel (0.001f), 1001.0);
    const float before = gap.smoothedPeak (Side::output);
    gap.update (outputLevel (0.0f), 3001.0); // hidden for two seconds
    // The 2000 ms gap is capped at 250 ms, so the fall factor is e^(-0.25/0.15) ≈ 0.189.
    EXPECT_NEAR (gap.smoothedPeak (Side::output), before * std::exp (-0.25f / 0.15f), 1e-7f);
}

TEST (LevelMeterState, ShowsDecibelsWithAFloor)
{
    LevelMeterState meter;
    meter.update (outputLevel (0.0f), 1000.0);
    // Zero level shows a -99 dB floor rather than minus infinity.
    EXPECT_EQ (meter.displayedLevelDb(), -99.0f);
    for (double t = 1005.0; t < 1500.0; t += 5.0)
        meter.update (outputLevel (0.5f), t);
    // After about half a second of readings at 0.5, the smoothed value settles at 20·log10(0.5) ≈
    // -6.02 dB.
    EXPECT_NEAR (meter.displayedLevelDb(), -6.0206f, 0.01f);
    meter.toggleShowPeak();
    EXPECT_FALSE (meter.isShowingPeak());
    EXPECT_NEAR (meter.displayedLevelDb(), -6.0206f, 0.01f) << "RMS of the same reading";
}

TEST (LevelMeterState, HoldKeepsTheLoudestUntilReleased)
{
    LevelMeterState meter;
    meter.update (outputLevel (0.25f), 1000.0);
    meter.toggleHold();
    EXPECT_NEAR (meter.displayedLevelDb(), -12.04f, 0.01f) << "captured from the raw reading";
    // The hold rises with louder readings to 0.5 but ignores the drop to 0.1; recapture then takes
    // the latest raw reading, 20·log10(0.1) = -20 dB.
    meter.update (outputLevel (0.5f), 1025.0);
    EXPECT_NEAR (meter.displayedLevelDb(), -6.02f, 0.01f);
    meter.update (outputLevel (0.1f), 1050.0);
    EXPECT_NEAR (meter.displayedLevelDb(), -6.02f, 0.01f);
    meter.recapture();
    EXPECT_NEAR (meter.displayedLevelDb(), -20.0f, 0.01f);
    meter.toggleHold();
    EXPECT_FALSE (meter.isHolding());
}

TEST (LevelMeterState, HoldFreezesTheOvershootShownAtThePress)
{
    LevelMeterState meter;
    // Overshoot 2.0 at a full-scale output latches 6.02 dB before hold is pressed.
    meter.update (outputLevel (1.0f, 2.0f, 0), 1000.0);
    meter.update (outputLevel (0.5f, 0.5f, 0), 1025.0);
    meter.toggleHold();
    meter.update (outputLevel (0.5f, 0.5f, 0), 1050.0);
    EXPECT_TRUE (meter.isOvershootShown());
    EXPECT_NEAR (meter.overshootDb(), 6.0206f, 1e-3f) << "what showed at the press";
    meter.update (outputLevel (1.0f, 4.0f, 0), 1075.0);
    EXPECT_NEAR (meter.overshootDb(), 12.041f, 1e-3f) << "and the most since";

    // Released and pressed again after a clear: nothing from the first hold comes back.
    meter.toggleHold();
    // Clearing between the release and the next press leaves the new hold nothing to freeze.
    meter.clearOvershoot();
    meter.toggleHold();
    meter.update (outputLevel (0.5f, 0.5f, 0), 1100.0);
    EXPECT_FALSE (meter.isOvershootShown());
}

TEST (LevelMeterState, OvershootLatchesUntilCleared)
{
    LevelMeterState meter;
    meter.update (outputLevel (1.0f, 2.0f, 0), 1000.0); // hard clip: the pre-limit peak counts
    EXPECT_TRUE (meter.isOvershootShown());
    EXPECT_NEAR (meter.overshootDb(), 6.0206f, 1e-3f);
    meter.update (outputLevel (0.5f, 0.5f, 0), 1025.0);
    EXPECT_NEAR (meter.overshootDb(), 6.0206f, 1e-3f) << "latched";
    meter.clearOvershoot();
    EXPECT_FALSE (meter.isOvershootShown());

    // With clip mode 2 the overshoot is the output peak itself: 20·log10(1.5) ≈ 3.52 dB.
    meter.update (outputLevel (1.5f, 1.0f, 2), 1050.0); // no limiting: the output peak itself
    EXPECT_NEAR (meter.overshootDb(), 3.5218f, 1e-3f);
    // Switching to the input side hides the output overshoot.
    meter.toggleSide();
    EXPECT_FALSE (meter.isOvershootShown());
    EXPECT_EQ (meter.side(), Side::input);
    meter.update (outputLevel (1.0f, 1.01f, 0), 1075.0);
    EXPECT_FALSE (meter.isOvershootShown()) << "input side with inputs at full scale and below";
}
} // namespace
