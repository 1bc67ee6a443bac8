#include "dsp/SweepFilter.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
float sweepFilterPosition (float filter, float lowCurve, float highCurve) noexcept
{
    const float x = std::min (1.0f, std::abs (filter));
    const float curve = std::clamp (filter < 0.0f ? lowCurve : highCurve, -1.0f, 1.0f);
    const float exponent = 1.0f + 15.0f * std::abs (curve);
    const float s = curve >= 0.0f ? 1.0f - std::pow (1.0f - x, exponent) : std::pow (x, exponent);
    return filter < 0.0f ? -s : s;
}

float sweepFilterCutoff (float filter, float lowCurve, float highCurve, float sampleRate) noexcept
{
    const float p = sweepFilterPosition (filter, lowCurve, highCurve);
    const float fc = p <= 0.0f ? 20.0f * std::pow (0.475f * sampleRate / 20.0f, p + 1.0f)
                               : 20.0f * std::pow (std::min (0.225f * sampleRate, 5000.0f) / 20.0f, p);
    return fc < 20.0f ? 20.0f : std::min (fc, 0.49f * sampleRate);
}

float sweepFilterWet (float filter, float filterOn) noexcept
{
    const float u = std::clamp ((std::abs (filter) - 0.02f) / 0.23f, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u) * filterOn;
}

void SweepFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = static_cast<float> (newSampleRate);
    setCpuFeatures (CpuFeatures::detect());
    designed.reset();
    reset();
}

void SweepFilter::reset() noexcept
{
    memory = {};
}

void SweepFilter::updateCoefficients (float filter, float lowCurve, float highCurve, float resonance) noexcept
{
    const Design design { filter, lowCurve, highCurve, resonance };
    if (design == designed)
        return;
    designed = design;

    constexpr float pi = 3.14159265358979323846f;
    cutoffHz = sweepFilterCutoff (filter, lowCurve, highCurve, sampleRate);
    const float g = std::tan (pi * cutoffHz / sampleRate);
    const float damping = resonance < 0.1f ? 10.0f : 1.0f / std::min (resonance, 2.82f);
    const float c1 = 1.0f / (1.0f + g * (g + damping));
    const float c2 = g * c1;
    coefficients = { splat (c1), splat (c2), splat (g * c2), splat (damping) };
}

bool SweepFilter::hasFiniteState() const noexcept
{
    for (const auto& state : filterState())
        if (! allFinite (state))
            return false;
    return true;
}

void SweepFilter::process (float* const* channels, int numChannels, int numSamples, const SweepTracks& c) noexcept
{
    if (c.moving())
    {
        for (int n = 0; n < numSamples; ++n)
        {
            float frame[2] = { channels[0][n], numChannels > 1 ? channels[1][n] : 0.0f };
            process (frame, numChannels, c.filter[n], c.filterOn[n], c.power[n]);
            for (int ch = 0; ch < numChannels; ++ch)
                channels[ch][n] = frame[ch];
        }
        return;
    }

    const float power = c.power.first();
    if (! (power > 1.0e-6f))
        return;
    const float filter = c.filter.first();
    const float amount = power * sweepFilterWet (filter, c.filterOn.first());
    if (numChannels < 2)
        processSteady<false> (channels, numSamples, filter < 0.0f, amount);
    else if (avx2)
        processSteadyStereoAvx2 (channels, numSamples, filter < 0.0f, amount);
    else
        processSteadyStereo (channels, numSamples, filter < 0.0f, amount);
}

// Controls at rest: one wet amount for the run, the memory in registers.
template <bool stereo>
inline __attribute__ ((always_inline)) void SweepFilter::processSteady (float* const* channels, int numSamples, bool lowPass, float amount) noexcept
{
    auto m = memory;
    const auto c = coefficients;
    float* left = channels[0];
    float* right = stereo ? channels[1] : nullptr;
    for (int n = 0; n < numSamples; ++n)
    {
        const Float4 y = processFrame (m, c, Float4 { left[n], stereo ? right[n] : 0.0f, 0.0f, 0.0f }, lowPass, amount);
        left[n] = y[0];
        if constexpr (stereo)
            right[n] = y[1];
    }
    memory = m;
}

void SweepFilter::processSteadyStereo (float* const* channels, int numSamples, bool lowPass, float amount) noexcept
{
    processSteady<true> (channels, numSamples, lowPass, amount);
}

// The same loop in VEX encoding, with fewer instructions.
VANTREL_AVX2_CODE void SweepFilter::processSteadyStereoAvx2 (float* const* channels, int numSamples, bool lowPass, float amount) noexcept
{
    processSteady<true> (channels, numSamples, lowPass, amount);
}
} // namespace vantrel
