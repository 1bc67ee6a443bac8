#include "editor/CurveShapes.h"

#include <algorithm>
#include <cmath>

namespace vantrel::curveshapes
{
float curvePreviewExponent (float amount)
{
    const float a = std::isfinite (amount) ? std::clamp (amount, -1.0f, 1.0f) : 0.0f;
    return 1.0f + 15.0f * std::abs (a);
}

std::array<juce::Point<float>, kCurvePreviewSegments + 1> curvePreviewPoints (juce::Rectangle<float> box, float amount)
{
    const float p = curvePreviewExponent (amount);
    std::array<juce::Point<float>, kCurvePreviewSegments + 1> points;
    for (int i = 0; i <= kCurvePreviewSegments; ++i)
    {
        const float t = (float) i / (float) kCurvePreviewSegments;
        const float y = amount >= 0.0f ? 1.0f - std::pow (1.0f - t, p) : std::pow (t, p);
        points[(size_t) i] = { box.getX() + t * box.getWidth(), box.getBottom() - y * box.getHeight() };
    }
    return points;
}

float overlapGraphExponent (int overlapSlope)
{
    return 1.2f + (float) (std::clamp (overlapSlope, 6, 24) - 6) * 2.4f / 18.0f;
}

OverlapCurves overlapGraphCurves (const EqSettings::Values& settings)
{
    const float p = overlapGraphExponent (settings.overlapSlope);
    const float wLow = settings.overlap[0] * 0.38f / 100.0f + 0.12f;
    const float wMid = std::max (settings.overlap[1] * 0.35f / 100.0f + 0.1f, 0.001f);
    const float wHigh = settings.overlap[2] * 0.38f / 100.0f + 0.12f;
    const auto shape = [p] (float v) { return std::pow (std::clamp (v, 0.0f, 1.0f), p); };

    OverlapCurves curves;
    for (int i = 0; i <= kOverlapGraphSegments; ++i)
    {
        const float x = (float) i / (float) kOverlapGraphSegments;
        curves.low[(size_t) i] = shape (1.0f - x / wLow);
        curves.high[(size_t) i] = shape ((x - (1.0f - wHigh)) / wHigh);
        curves.mid[(size_t) i] = shape (1.0f - std::abs (x - 0.5f) / wMid);
    }
    return curves;
}

float splitBarX (float frequency, float barX, float barWidth, float highDisplayFreq)
{
    const float fMax = std::max (highDisplayFreq, 21.0f);
    const float logLow = std::log (20.0f);
    const float f = std::max (frequency, 1.0f);
    return barX + (std::log (f) - logLow) / (std::log (fMax) - logLow) * barWidth;
}
} // namespace vantrel::curveshapes
