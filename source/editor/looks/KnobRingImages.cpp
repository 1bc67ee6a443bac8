#include "editor/looks/KnobRingImages.h"

#include <cmath>

namespace vantrel
{
namespace
{
using juce::MathConstants;

// The framework's geometry: the area less 10 on every side, a line of at most 8 along a circle
// inset by half the line, the thumb twice as wide as the line.
struct Geometry
{
    explicit Geometry (juce::Rectangle<float> area)
        : bounds (area.reduced (10.0f)),
          lineWidth (std::min (8.0f, std::min (bounds.getWidth(), bounds.getHeight()) / 4.0f)),
          radius (std::min (bounds.getWidth(), bounds.getHeight()) / 2.0f - lineWidth * 0.5f)
    {
    }

    juce::Path arc (float from, float to) const
    {
        juce::Path p;
        p.addCentredArc (bounds.getCentreX(), bounds.getCentreY(), radius, radius, 0.0f, from, to, true);
        return p;
    }

    juce::Rectangle<float> bounds;
    float lineWidth, radius;
};

// A pie slice from the centre between two angles (clockwise from 12 o'clock) reaching past
// `reach`: a polygon of a few points, cheap to clip to.
juce::Path wedge (juce::Point<float> centre, float reach, float from, float to)
{
    juce::Path p;
    p.startNewSubPath (centre);
    const int steps = std::max (1, (int) std::ceil ((to - from) / (MathConstants<float>::pi / 4.0f)));
    const float corner = reach / std::cos (MathConstants<float>::pi / 8.0f); // chords of 45 degrees stay outside `reach`
    for (int i = 0; i <= steps; ++i)
        p.lineTo (centre.getPointOnCircumference (i == 0 || i == steps ? reach : corner, from + (to - from) * (float) i / (float) steps));
    p.closeSubPath();
    return p;
}
} // namespace

void KnobRingImages::make (const Ring& ring, float pixelScale)
{
    madeFor = ring;
    madeForScale = pixelScale;
    const Geometry geometry (ring.area);
    // The ring is round: a square around it, a pixel wider for its edge's smoothing.
    const float side = 2.0f * (geometry.radius + geometry.lineWidth * 0.5f) + 2.0f;
    imageArea = geometry.bounds.withSizeKeepingCentre (side, side).getSmallestIntegerContainer().toFloat();
    const int w = std::max (1, (int) std::ceil (imageArea.getWidth() * pixelScale));
    const int h = std::max (1, (int) std::ceil (imageArea.getHeight() * pixelScale));
    const juce::PathStrokeType stroke (geometry.lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    const auto render = [&] (bool withFill)
    {
        juce::Image image (juce::Image::RGB, w, h, false);
        juce::Graphics ig (image);
        ig.fillAll (ring.background);
        ig.addTransform (juce::AffineTransform::translation (-imageArea.getX(), -imageArea.getY()).scaled (pixelScale));
        ig.setColour (ring.track);
        ig.strokePath (geometry.arc (ring.startAngle, ring.endAngle), stroke);
        if (withFill)
        {
            ig.setColour (ring.fill);
            ig.strokePath (geometry.arc (ring.startAngle, ring.endAngle), stroke);
        }
        return image;
    };
    track = render (false);
    filled = render (true);
}

void KnobRingImages::draw (juce::Graphics& g, const Ring& ring, float angle, bool withValueArc)
{
    const Geometry geometry (ring.area);
    if (geometry.radius <= 0.0f)
        return;
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! (ring == madeFor) || pixelScale != madeForScale || track.isNull())
        make (ring, pixelScale);

    const auto placement = juce::AffineTransform::scale (1.0f / pixelScale).translated (imageArea.getX(), imageArea.getY());
    g.setOpacity (1.0f);
    g.drawImageTransformed (track, placement);
    if (withValueArc)
    {
        // The value arc's round start lies a little before the start angle, its cut end under the
        // thumb: the wedge begins early enough to keep the one, and ends where the thumb hides the
        // other; it never reaches round to the arc's far end.
        const float gap = MathConstants<float>::twoPi - std::abs (ring.endAngle - ring.startAngle);
        const float lead = std::min (1.5f * (geometry.lineWidth * 0.5f + 1.0f) / geometry.radius, gap * 0.5f);
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (wedge (geometry.bounds.getCentre(), std::max (geometry.bounds.getWidth(), geometry.bounds.getHeight()),
                                   ring.startAngle - lead, angle));
        g.drawImageTransformed (filled, placement);
    }

    const float thumbWidth = geometry.lineWidth * 2.0f;
    g.setColour (ring.thumb);
    g.fillEllipse (juce::Rectangle<float> (thumbWidth, thumbWidth).withCentre (geometry.bounds.getCentre().getPointOnCircumference (geometry.radius, angle)));
}
} // namespace vantrel
