/*
 * Designs low-pass and high-pass second-order sections by the bilinear transform with a prewarped
 * frequency, tan(pi·f/fs). Coefficients are already divided by a0, matching BiquadCoefficients,
 * whose a0 is implicitly 1.
 */
#include "dsp/Biquad.h"

#include <cmath>

namespace vantrel
{
namespace
{
float prewarp (float frequency, float sampleRate) noexcept
{
    constexpr float pi = 3.14159265358979323846f;
    return std::tan (pi * frequency / sampleRate);
}
} // namespace

BiquadCoefficients lowPassBiquad (float frequency, float q, float sampleRate) noexcept
{
    // The low-pass works with the reciprocal of the prewarped value, so f must stay between 0 and
    // fs/2.
    const float n = 1.0f / prewarp (frequency, sampleRate);
    const float c = 1.0f / (1.0f + n / q + n * n);
    return { c, 2.0f * c, c, 2.0f * c * (1.0f - n * n), c * (1.0f - n / q + n * n) };
}

BiquadCoefficients highPassBiquad (float frequency, float q, float sampleRate) noexcept
{
    const float k = prewarp (frequency, sampleRate);
    const float c = 1.0f / (1.0f + k / q + k * k);
    return { c, -2.0f * c, c, 2.0f * c * (k * k - 1.0f), c * (1.0f - k / q + k * k) };
}
} // namespace vantrel
