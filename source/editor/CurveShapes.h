#pragma once

#include "params/EqSettings.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The shapes the settings pages draw, as plain geometry so that they are tested without painting.
namespace vantrel::curveshapes
{
// The filter curve preview: 49 points from the bottom-left to the top-right corner of `box`,
// bowed up for positive amounts, down for negative ones, straight at 0.
inline constexpr int kCurvePreviewSegments = 48;
float curvePreviewExponent (float amount);
std::array<juce::Point<float>, kCurvePreviewSegments + 1> curvePreviewPoints (juce::Rectangle<float> box, float amount);

// The overlap graph: three band shapes, each 97 points over x = 0..1, y = 0 (bottom) .. 1 (top).
inline constexpr int kOverlapGraphSegments = 96;
using OverlapCurve = std::array<float, kOverlapGraphSegments + 1>;
struct OverlapCurves
{
    OverlapCurve low, mid, high;
};
float overlapGraphExponent (int overlapSlope);
OverlapCurves overlapGraphCurves (const EqSettings::Values& settings);
// The three band shapes at one x (0..1): low, mid, high.
std::array<float, 3> overlapResponsesAt (const EqSettings::Values& settings, float x);
// The band (0 low, 1 mid, 2 high) that clearly dominates the graph at x: its response above 0.06
// and more than 0.06 above each other band's; -1 where two bands overlap about equally.
int dominantOverlapBand (const EqSettings::Values& settings, float x);

// Where a frequency sits on the split bar: logarithmic from 20 Hz at the left edge to the
// display ceiling at the right.
float splitBarX (float frequency, float barX, float barWidth, float highDisplayFreq);
// The inverse: the frequency at a pointer x, clamped to the bar's ends.
float splitBarFrequencyAt (float x, float barX, float barWidth, float highDisplayFreq);
} // namespace vantrel::curveshapes
