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
    designed.reset();
    reset();
}

void SweepFilter::reset() noexcept
{
    first1 = first2 = second1 = second2 = splat (0.0f);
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
    a1 = splat (c1);
    a2 = splat (c2);
    a3 = splat (g * c2);
    k = splat (damping);
}

bool SweepFilter::hasFiniteState() const noexcept
{
    for (int lane = 0; lane < 4; ++lane)
        if (! std::isfinite (first1[lane]) || ! std::isfinite (first2[lane]) || ! std::isfinite (second1[lane])
            || ! std::isfinite (second2[lane]))
            return false;
    return true;
}
} // namespace vantrel
