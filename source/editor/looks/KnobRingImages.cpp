#include "editor/looks/KnobRingImages.h"

#include "editor/looks/ImageParts.h"
#include "editor/looks/RotaryRing.h"

#include <cmath>

namespace vantrel
{
namespace
{
using juce::MathConstants;

juce::Path arc (const RotaryRing& ring, float from, float to)
{
    juce::Path p;
    p.addCentredArc (ring.bounds.getCentreX(), ring.bounds.getCentreY(), ring.radius, ring.radius, 0.0f, from, to, true);
    return p;
}

// A pie slice from the centre between two angles (clockwise from 12 o'clock) reaching past
// `reach`: a polygon of a few points.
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

// Calls `use` with whole-unit rectangles that cover the band between two radii from one angle to
// another, one per eighth of a turn the band crosses. Within an eighth a piece of the band lies
// inside the box of its four corners, and that box reaches past the piece's end by at most the
// band's half-width (plus the rounding out): under the thumb, where the band is a ring's value arc.
template <typename Use>
void coverBand (juce::Point<float> centre, float inner, float outer, float from, float to, Use&& use)
{
    constexpr float eighth = MathConstants<float>::pi / 4.0f;
    for (float a = from; a < to;)
    {
        // A boundary computed a hair low must not come round again.
        const float b = std::min (to, (std::floor (a / eighth + 1.0e-4f) + 1.0f) * eighth);
        const juce::Point<float> corners[] = { centre.getPointOnCircumference (inner, a), centre.getPointOnCircumference (outer, a),
                                               centre.getPointOnCircumference (inner, b), centre.getPointOnCircumference (outer, b) };
        use (juce::Rectangle<float>::findAreaContainingPoints (corners, 4).getSmallestIntegerContainer());
        a = b;
    }
}
} // namespace

void KnobRingImages::make (const Ring& ring, float pixelScale)
{
    madeFor = ring;
    madeForScale = pixelScale;
    const RotaryRing geometry (ring.area);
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
        ig.strokePath (arc (geometry, ring.startAngle, ring.endAngle), stroke);
        if (withFill)
        {
            ig.setColour (ring.fill);
            ig.strokePath (arc (geometry, ring.startAngle, ring.endAngle), stroke);
        }
        return image;
    };
    track = render (false);
    filled = render (true);
}

void KnobRingImages::draw (juce::Graphics& g, const Ring& ring, float angle, bool withValueArc)
{
    const RotaryRing geometry (ring.area);
    if (geometry.radius <= 0.0f || ! std::isfinite (angle) || ! std::isfinite (ring.startAngle) || ! std::isfinite (ring.endAngle))
        return;
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! (ring == madeFor) || pixelScale != madeForScale || track.isNull())
        make (ring, pixelScale);

    g.setOpacity (1.0f);
    drawImagePart (g, track, imageArea, pixelScale, imageArea.toNearestInt());
    if (withValueArc)
    {
        // The value arc's round start lies a little before the start angle, its cut end under the
        // thumb: the arc is drawn from early enough to keep the one, to where the thumb hides the
        // other; it never reaches round to the arc's far end.
        const float gap = MathConstants<float>::twoPi - std::abs (ring.endAngle - ring.startAngle);
        const float lead = std::min (1.5f * (geometry.lineWidth * 0.5f + 1.0f) / geometry.radius, gap * 0.5f);
        const auto centre = geometry.bounds.getCentre();
        const float from = ring.startAngle - lead;
        // Rectangles stay under the thumb only while its radius, the line width, exceeds the
        // band's reach past the value's angle with the rounding out and a unit of edge smoothing;
        // a thinner ring clips to the wedge.
        const float halfBand = geometry.lineWidth * 0.5f + 1.0f;
        if (geometry.lineWidth >= halfBand + 2.5f)
        {
            coverBand (centre, geometry.radius - halfBand, geometry.radius + halfBand, from, angle,
                       [&] (juce::Rectangle<int> piece) { drawImagePart (g, filled, imageArea, pixelScale, piece); });
        }
        else
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (wedge (centre, std::max (geometry.bounds.getWidth(), geometry.bounds.getHeight()), from, angle));
            drawImagePart (g, filled, imageArea, pixelScale, imageArea.toNearestInt());
        }
    }

    const float thumbWidth = geometry.lineWidth * 2.0f;
    g.setColour (ring.thumb);
    g.fillEllipse (juce::Rectangle<float> (thumbWidth, thumbWidth).withCentre (geometry.bounds.getCentre().getPointOnCircumference (geometry.radius, angle)));
}
} // namespace vantrel
