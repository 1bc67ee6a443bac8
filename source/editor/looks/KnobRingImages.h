#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// The framework's rotary ring (a track, the value arc over it, a round thumb) drawn from two
// stored opaque images on the page's black: the track alone, and the track with the whole value
// arc over it, shown up to the value's angle. Copying two images costs a fraction of stroking two
// arcs, which a knob that playback turns would do on every frame. The images are made again when
// the ring's geometry, the pixel scale or the colours change.
class KnobRingImages
{
public:
    struct Ring
    {
        juce::Rectangle<float> area; // the framework's slider area; the ring lies 10 inside it
        float startAngle = 0.0f, endAngle = 0.0f;
        juce::Colour track, fill, thumb, background;

        bool operator== (const Ring&) const = default;
    };

    // Draws what the framework's rotary slider draws for `ring` with the value at `angle`; the
    // value arc only when `withValueArc`.
    void draw (juce::Graphics& g, const Ring& ring, float angle, bool withValueArc);

private:
    void make (const Ring& ring, float pixelScale);

    Ring madeFor;
    float madeForScale = 0.0f;
    juce::Rectangle<float> imageArea; // in the caller's coordinates
    juce::Image track, filled;
};
} // namespace vantrel
