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

// Transposed-direct-form-II sections side by side, one per lane of `Vector` (Float4 or Float8),
// each with its own coefficients. The operation order is the framework's IIR filter's, so each lane
// gives the same float results as a juce::dsp::IIR::Filter<float> with those coefficients.
template <typename Vector>
struct BiquadLanesOf
{
    Vector b0 = Vector {} + 1.0f, b1 {}, b2 {}, a1 {}, a2 {};
    Vector s0 {}, s1 {};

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
        s0 = Vector {};
        s1 = Vector {};
    }

    Vector process (Vector x) noexcept
    {
        processInPlace (x);
        return x;
    }

    // The outputs replace the inputs, so that eight lanes never pass through a call by value,
    // which baseline code cannot do in registers.
    void processInPlace (Vector& x) noexcept
    {
        const Vector out = (b0 * x) + s0;
        s0 = (b1 * x) - (a1 * out) + s1;
        s1 = (b2 * x) - (a2 * out);
        x = out;
    }

    bool hasFiniteState() const noexcept { return allFinite (s0) && allFinite (s1); }
};

using BiquadLanes = BiquadLanesOf<Float4>;
using BiquadLanes8 = BiquadLanesOf<Float8>;
} // namespace vantrel
