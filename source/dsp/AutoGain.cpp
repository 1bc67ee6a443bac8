#include "dsp/AutoGain.h"

#include "params/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
void AutoGain::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    ramp.reset (static_cast<int> (std::floor (0.070 * newSampleRate)));
    if (newSampleRate > 0.0)
    {
        const auto r = static_cast<float> (newSampleRate);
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
    if (mode < autoGainMode::onRms || mode > autoGainMode::peakInputLimit || input == nullptr)
    {
        reset();
        return;
    }
    if (numSamples <= 0 || numChannels <= 0 || sampleRate <= 0.0)
        return;
    if (mode != previousMode)
    {
        reset();
        previousMode = mode;
    }

    const bool rmsMode = mode == autoGainMode::onRms || mode == autoGainMode::rmsInputLimit;
    const bool matchMode = mode == autoGainMode::onRms || mode == autoGainMode::onPeak;
    const float maxGain = matchMode ? 4.0f : 1.0f;
    const bool stereo = numChannels > 1;

    for (int n = 0; n < numSamples; ++n)
    {
        const float in0 = input[0][n];
        const float out0 = output[0][n];
        const float in1 = stereo ? input[1][n] : 0.0f;
        const float out1 = stereo ? output[1][n] : 0.0f;

        float inputLevel, outputLevel;
        if (rmsMode)
        {
            const float inSquare = stereo ? (in0 * in0 + in1 * in1) / 2.0f : in0 * in0;
            const float outSquare = stereo ? (out0 * out0 + out1 * out1) / 2.0f : out0 * out0;
            inputMeanSquare = inputMeanSquare * (1.0f - alpha) + inSquare * alpha;
            outputMeanSquare = outputMeanSquare * (1.0f - alpha) + outSquare * alpha;
            inputLevel = std::sqrt (inputMeanSquare + 1.0e-12f);
            outputLevel = std::sqrt (outputMeanSquare + 1.0e-12f);
        }
        else
        {
            const float inPeak = stereo ? std::max (std::abs (in0), std::abs (in1)) : std::abs (in0);
            const float outPeak = stereo ? std::max (std::abs (out0), std::abs (out1)) : std::abs (out0);
            inputPeak = inPeak > inputPeak ? inPeak : inputPeak * beta;
            outputPeak = outPeak > outputPeak ? outPeak : outputPeak * beta;
            inputLevel = inputPeak;
            outputLevel = outputPeak;
        }

        float target = 1.0f;
        if (inputLevel > 1.0e-10f || outputLevel > 1.0e-10f)
            target = std::clamp (inputLevel / (outputLevel + 1.0e-8f), 0.25f, maxGain);

        ramp.setTargetValue (target);
        const float g = ramp.getNextValue();
        output[0][n] = out0 * g;
        if (stereo)
            output[1][n] = out1 * g;
    }
}

bool AutoGain::hasFiniteState() const noexcept
{
    return std::isfinite (inputMeanSquare) && std::isfinite (outputMeanSquare) && std::isfinite (inputPeak)
           && std::isfinite (outputPeak) && std::isfinite (ramp.getCurrentValue());
}
} // namespace vantrel
