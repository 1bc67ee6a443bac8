/*
 * Checks the level-matching gain stage on its own and then through the whole processor. A helper
 * streams a fixed sine as the input copy and a scaled copy as the processed signal, in 10 ms
 * blocks, and then reads where the gain settles. The tests expect it to settle at the
 * input-to-processed level ratio within each mode's bounds, and at unity for silence. They also
 * expect it back at unity after a mode change, the off mode or a missing input.
 */
#include "dsp/AutoGain.h"
#include "params/ParameterTable.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

// Feeds the detector a steady input sine and a processed copy scaled by `processedGain`.
float settledGain (AutoGain& autoGain, int mode, float processedGain, float amplitude = 0.5f, int numSamples = 96000)
{
    // Two seconds at 48 kHz by default, fed in blocks of 480 samples (10 ms each); std::min
    // shortens the last block when numSamples is not a multiple of 480, as with the one-sample
    // call further down.
    const auto input = makeSine (2, numSamples, 440.0, 48000.0, amplitude);
    auto processed = input;
    processed.applyGain (processedGain);
    for (int start = 0; start < numSamples; start += 480)
    {
        // Both pointer pairs start at the same offset, so each block compares matching stretches
        // of the input and processed signals.
        const float* in[2] = { input.getReadPointer (0, start), input.getReadPointer (1, start) };
        float* out[2] = { processed.getWritePointer (0, start), processed.getWritePointer (1, start) };
        autoGain.process (mode, in, out, 2, std::min (480, numSamples - start));
    }
    return autoGain.gain();
}

TEST (AutoGain, SettlesAtTheLevelRatioWithinTheModesLimits)
{
    struct Case { int mode; float processedGain, expected; };
    // The expected gain is the inverse of the processed scaling: halving the processed level gives
    // 2 and doubling it gives 0.5; a 0.1 scale would need 10 but stops at 4, and a x10 scale in a
    // limit mode would need 0.1 but stops at 0.25.
    for (const auto& c : { Case { autoGainMode::onRms, 0.5f, 2.0f }, Case { autoGainMode::onPeak, 0.5f, 2.0f },
                           Case { autoGainMode::onRms, 0.1f, 4.0f },           // +12 dB at most
                           Case { autoGainMode::onRms, 2.0f, 0.5f },
                           Case { autoGainMode::rmsInputLimit, 0.5f, 1.0f },   // limit modes never lift
                           Case { autoGainMode::rmsInputLimit, 10.0f, 0.25f }, // and cut by 12 dB at most
                           Case { autoGainMode::peakInputLimit, 2.0f, 0.5f } })
    {
        AutoGain autoGain;
        autoGain.prepare (48000.0);
        EXPECT_NEAR (settledGain (autoGain, c.mode, c.processedGain), c.expected, c.expected * 0.01f)
            << "mode " << c.mode << ", processed x" << c.processedGain;
    }
}

TEST (AutoGain, SilenceOnBothSidesKeepsUnityInPeakModes)
{
    AutoGain autoGain;
    autoGain.prepare (48000.0);
    EXPECT_EQ (settledGain (autoGain, autoGainMode::onPeak, 1.0f, 0.0f), 1.0f);
    EXPECT_NEAR (settledGain (autoGain, autoGainMode::onRms, 1.0f, 0.0f), 1.0f, 0.011f)
        << "RMS levels keep a floor of 1e-6, so silence settles a hair below unity";
}

TEST (AutoGain, ModeChangeOffOrMissingInputRestartsAtUnity)
{
    AutoGain autoGain;
    autoGain.prepare (48000.0);
    ASSERT_NEAR (settledGain (autoGain, autoGainMode::onRms, 0.5f), 2.0f, 0.02f);
    // A single sample in the new mode is enough to observe the reset.
    settledGain (autoGain, autoGainMode::onPeak, 0.5f, 0.5f, 1);
    EXPECT_NEAR (autoGain.gain(), 1.0f, 0.001f) << "a new mode starts from 1";

    ASSERT_NEAR (settledGain (autoGain, autoGainMode::onPeak, 0.5f), 2.0f, 0.02f);
    settledGain (autoGain, autoGainMode::off, 0.5f, 0.5f, 480);
    EXPECT_EQ (autoGain.gain(), 1.0f);

    ASSERT_NEAR (settledGain (autoGain, autoGainMode::onPeak, 0.5f), 2.0f, 0.02f);
    float sample = 0.5f;
    float* out[1] = { &sample };
    // A null input array stands for the absence of an input copy.
    autoGain.process (autoGainMode::onPeak, nullptr, out, 1, 1);
    EXPECT_EQ (autoGain.gain(), 1.0f);
    EXPECT_EQ (sample, 0.5f) << "without an input copy the block passes unchanged";
}

TEST (AutoGain, DoesNotCompensateTheOutputGain)
{
    VantrelAudioProcessor processor;
    setParameter (processor, "autoGainMode", 1.0f);
    // The boost side of the output gain maps controls 0.07..1 linearly onto 0..20 dB, so +6 dB
    // needs 0.07 + 0.93 × 6/20 = 0.349.
    setParameter (processor, "outputGain", 0.07f + 0.93f * 6.0f / 20.0f); // +6 dB
    processor.prepareToPlay (48000.0, 480);
    const auto input = makeSine (2, 48000, 440.0, 48000.0, 0.25f);
    auto output = input;
    processInBlocks (processor, output, 480);
    EXPECT_NEAR (processor.getAutoGain().gain(), 1.0f, 1e-4f);
    // Only the second half second is measured, after the ramps; 1.9953 is 10^(6/20), the full +6
    // dB left uncompensated while the gain stays at 1.
    EXPECT_NEAR (output.getMagnitude (0, 24000, 24000) / input.getMagnitude (0, 24000, 24000), 1.9953f, 0.002f);
}
} // namespace
