/*
 * Computes the geometry the settings pages draw: the curve preview polyline, the three overlap
 * band shapes, and the logarithmic split bar mapping with its inverse. overlapGraphCurves and
 * dominantOverlapBand both sample overlapResponsesAt, so the drawn shapes and the band picked at
 * an x come from one formula.
 */
#include "editor/CurveShapes.h"

#include <algorithm>
#include <cmath>

namespace vantrel::curveshapes
{
float curvePreviewExponent (float amount)
{
    // This uses the same 1 + 15|a| exponent as sweepFilterPosition; non-finite amounts give
    // exponent 1, a straight line.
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
    // The slope is clamped to 6..24 and maps linearly to 1.2..3.6, so 12 gives 2.0.
    return 1.2f + (float) (std::clamp (overlapSlope, 6, 24) - 6) * 2.4f / 18.0f;
}

std::array<float, 3> overlapResponsesAt (const EqSettings::Values& settings, float x)
{
    const float p = overlapGraphExponent (settings.overlapSlope);
    // An overlap of 0 gives a width of 0.12 and 100 gives 0.5. The mid width runs 0.1..0.45 and is
    // floored at 0.001 so the division below stays finite.
    const float wLow = settings.overlap[0] * 0.38f / 100.0f + 0.12f;
    const float wMid = std::max (settings.overlap[1] * 0.35f / 100.0f + 0.1f, 0.001f);
    const float wHigh = settings.overlap[2] * 0.38f / 100.0f + 0.12f;
    const auto shape = [p] (float v) { return std::pow (std::clamp (v, 0.0f, 1.0f), p); };
    // Low is 1 at x = 0 and 0 from wLow on. Mid peaks at 0.5 and reaches 0 at wMid either side.
    // High rises from 0 at 1 - wHigh to 1 at x = 1. Example: width 0.31 with p = 2 gives low 0.25
    // at x = 0.155.
    return { shape (1.0f - x / wLow), shape (1.0f - std::abs (x - 0.5f) / wMid), shape ((x - (1.0f - wHigh)) / wHigh) };
}

OverlapCurves overlapGraphCurves (const EqSettings::Values& settings)
{
    OverlapCurves curves;
    for (int i = 0; i <= kOverlapGraphSegments; ++i)
    {
        const auto responses = overlapResponsesAt (settings, (float) i / (float) kOverlapGraphSegments);
        curves.low[(size_t) i] = responses[0];
        curves.mid[(size_t) i] = responses[1];
        curves.high[(size_t) i] = responses[2];
    }
    return curves;
}

int dominantOverlapBand (const EqSettings::Values& settings, float x)
{
    constexpr float kClearly = 0.06f;
    const auto responses = overlapResponsesAt (settings, x);
    int best = 0;
    // Ties keep the lower band, and a tie then fails the margin test below.
    for (int band = 1; band < 3; ++band)
        if (responses[(size_t) band] > responses[(size_t) best])
            best = band;
    float others = 0.0f;
    for (int band = 0; band < 3; ++band)
        if (band != best)
            others = std::max (others, responses[(size_t) band]);
    const float largest = responses[(size_t) best];
    // Example: responses 0.5, 0.4, 0 give band 0, while 0.5, 0.47, 0 give -1.
    return largest > kClearly && largest - others > kClearly ? best : -1;
}

namespace
{
constexpr float kSplitBarLowest = 20.0f;
float splitBarLogSpan (float highDisplayFreq)
{
    // The ceiling is floored at 21 Hz so the span stays positive.
    return std::log (std::max (highDisplayFreq, 21.0f)) - std::log (kSplitBarLowest);
}
} // namespace

float splitBarX (float frequency, float barX, float barWidth, float highDisplayFreq)
{
    const float f = std::max (frequency, 1.0f);
    // Frequencies below 20 Hz land left of barX, since nothing clamps them. Example: with a 20000
    // Hz ceiling and a 200-wide bar at 0, 632.5 Hz is ln 31.6 / ln 1000 = 0.5 of the way across,
    // so x = 100.
    return barX + (std::log (f) - std::log (kSplitBarLowest)) / splitBarLogSpan (highDisplayFreq) * barWidth;
}

float splitBarFrequencyAt (float x, float barX, float barWidth, float highDisplayFreq)
{
    const float t = std::clamp ((x - barX) / std::max (barWidth, 1.0f), 0.0f, 1.0f);
    return std::exp (std::log (kSplitBarLowest) + t * splitBarLogSpan (highDisplayFreq));
}
} // namespace vantrel::curveshapes
