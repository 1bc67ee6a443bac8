#pragma once

#include "dsp/SimdFloat4.h"

namespace vantrel
{
// Second-order section coefficients normalised by a0.
struct BiquadCoefficients
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

// Bilinear low-pass and high-pass designs at frequency f with quality q.
BiquadCoefficients lowPassBiquad (float frequency, float q, float sampleRate) noexcept;
BiquadCoefficients highPassBiquad (float frequency, float q, float sampleRate) noexcept;

// Four transposed-direct-form-II sections side by side, one per lane, each with its own
// coefficients. The operation order is the framework's IIR filter's, so each lane gives the same
// float results as a juce::dsp::IIR::Filter<float> with those coefficients.
struct BiquadLanes
{
    Float4 b0 = splat (1.0f), b1 = splat (0.0f), b2 = splat (0.0f), a1 = splat (0.0f), a2 = splat (0.0f);
    Float4 s0 = splat (0.0f), s1 = splat (0.0f);

    void setLane (int lane, const BiquadCoefficients& c) noexcept
    {
        b0[lane] = c.b0;
        b1[lane] = c.b1;
        b2[lane] = c.b2;
        a1[lane] = c.a1;
        a2[lane] = c.a2;
    }

    void clearState() noexcept
    {
        s0 = splat (0.0f);
        s1 = splat (0.0f);
    }

    Float4 process (Float4 x) noexcept
    {
        const Float4 out = (b0 * x) + s0;
        s0 = (b1 * x) - (a1 * out) + s1;
        s1 = (b2 * x) - (a2 * out);
        return out;
    }

    bool hasFiniteState() const noexcept { return allFinite (s0) && allFinite (s1); }
};
} // namespace vantrel
