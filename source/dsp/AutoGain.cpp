/*
 * Matches the processed level to the input level per sample: one-pole RMS detectors or decaying
 * peak followers track both signals, and the output is multiplied by a linearly ramped gain moving
 * towards their ratio. prepare must come before process, because with a sample rate of zero
 * process returns without touching the output. process validates the mode, resets on mode changes
 * and dispatches to one of four run instantiations (RMS or peak, mono or stereo); run keeps the
 * detectors in locals for the block and stores them back at its end.
 */
#include "dsp/AutoGain.h"

#include "params/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
void AutoGain::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // A 70 ms ramp is 3360 samples at 48 kHz.
    ramp.reset (static_cast<int> (std::floor (0.070 * newSampleRate)));
    if (newSampleRate > 0.0)
    {
        const auto r = static_cast<float> (newSampleRate);
        // alpha is the one-pole weight for a 120 ms averaging time constant; beta is the
        // per-sample decay of the peak followers, falling to about 37 % in 250 ms.
        alpha = 1.0f - std::exp (-1.0f / (0.12f * r));
        beta = std::exp (-1.0f / (0.25f * r));
    }
    reset();
}

void AutoGain::reset() noexcept
{
    inputMeanSquare = outputMeanSquare = 0.0f;
    inputPeak = outputPeak = 0.0f;
    ramp.setCurrentAndTargetValue (1.0f);
    previousMode = -1;
}

void AutoGain::process (int mode, const float* const* input, float* const* output, int numChannels, int numSamples) noexcept
{
    // An out-of-range mode (auto gain off) or a missing input copy resets the state and leaves the
    // output untouched, so a later switch on starts from unity gain.
    if (mode < autoGainMode::onRms || mode > autoGainMode::peakInputLimit || input == nullptr)
    {
        reset();
        return;
    }
    // Empty blocks leave the state as it was.
    if (numSamples <= 0 || numChannels <= 0 || sampleRate <= 0.0)
        return;
    // Detectors of one kind hold meaningless values for another, so a mode change starts again
    // from silence and unity gain.
    if (mode != previousMode)
    {
        reset();
        previousMode = mode;
    }

    const bool rmsMode = mode == autoGainMode::onRms || mode == autoGainMode::rmsInputLimit;
    const bool matchMode = mode == autoGainMode::onRms || mode == autoGainMode::onPeak;
    // Match modes allow up to 4× (+12 dB) and limit modes at most 1×, so these only attenuate; the
    // lower bound is 0.25 (-12 dB) for both.
    const float maxGain = matchMode ? 4.0f : 1.0f;
    if (rmsMode)
        numChannels > 1 ? run<true, true> (input, output, numSamples, maxGain) : run<true, false> (input, output, numSamples, maxGain);
    else
        numChannels > 1 ? run<false, true> (input, output, numSamples, maxGain) : run<false, false> (input, output, numSamples, maxGain);
}

// The detectors and the ramp live in registers for the block.
template <bool rmsMode, bool stereo>
void AutoGain::run (const float* const* input, float* const* output, int numSamples, float maxGain) noexcept
{
    auto gainRamp = ramp;
    float inMeanSquare = inputMeanSquare, outMeanSquare = outputMeanSquare;
    float inFollower = inputPeak, outFollower = outputPeak;

    for (int n = 0; n < numSamples; ++n)
    {
        const float in0 = input[0][n];
        const float out0 = output[0][n];
        const float in1 = stereo ? input[1][n] : 0.0f;
        const float out1 = stereo ? output[1][n] : 0.0f;

        float inputLevel, outputLevel;
        if constexpr (rmsMode)
        {
            // Stereo averages the two channels' squares, so a signal on one side only counts half.
            const float inSquare = stereo ? (in0 * in0 + in1 * in1) / 2.0f : in0 * in0;
            const float outSquare = stereo ? (out0 * out0 + out1 * out1) / 2.0f : out0 * out0;
            inMeanSquare = inMeanSquare * (1.0f - alpha) + inSquare * alpha;
            outMeanSquare = outMeanSquare * (1.0f - alpha) + outSquare * alpha;
            inputLevel = std::sqrt (inMeanSquare + 1.0e-12f);
            outputLevel = std::sqrt (outMeanSquare + 1.0e-12f);
        }
        else
        {
            const float inPeak = stereo ? std::max (std::abs (in0), std::abs (in1)) : std::abs (in0);
            const float outPeak = stereo ? std::max (std::abs (out0), std::abs (out1)) : std::abs (out0);
            inFollower = inPeak > inFollower ? inPeak : inFollower * beta;
            outFollower = outPeak > outFollower ? outPeak : outFollower * beta;
            inputLevel = inFollower;
            outputLevel = outFollower;
        }

        float target = 1.0f;
        // With both levels near silence the target returns to unity instead of a ratio of noise.
        // Otherwise, for an input at 0.5 and an output at 0.25, the target is 2 in a match mode
        // and 1 in a limit mode.
        if (inputLevel > 1.0e-10f || outputLevel > 1.0e-10f)
            target = std::clamp (inputLevel / (outputLevel + 1.0e-8f), 0.25f, maxGain);

        gainRamp.setTargetValue (target);
        const float g = gainRamp.getNextValue();
        output[0][n] = out0 * g;
        if constexpr (stereo)
            output[1][n] = out1 * g;
    }

    ramp = gainRamp;
    inputMeanSquare = inMeanSquare;
    outputMeanSquare = outMeanSquare;
    inputPeak = inFollower;
    outputPeak = outFollower;
}

bool AutoGain::hasFiniteState() const noexcept
{
    return std::isfinite (inputMeanSquare) && std::isfinite (outputMeanSquare) && std::isfinite (inputPeak)
           && std::isfinite (outputPeak) && std::isfinite (ramp.getCurrentValue());
}
} // namespace vantrel
