#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace vantrel
{
// The ring the framework's rotary looks draw in a slider's area: the area less 10 on every side, a
// line of at most 8 along a circle inset by half the line, the thumb twice as wide as the line.
// The stored ring images, a turn's repaint and playback's "did it move" test all measure this ring.
struct RotaryRing
{
    explicit RotaryRing (juce::Rectangle<float> sliderArea)
        : bounds (sliderArea.reduced (10.0f)),
          lineWidth (std::min (8.0f, std::min (bounds.getWidth(), bounds.getHeight()) / 4.0f)),
          radius (std::min (bounds.getWidth(), bounds.getHeight()) / 2.0f - lineWidth * 0.5f)
    {
    }

    // The ring of a rotary slider as its look lays it out.
    static RotaryRing of (juce::Slider& knob) { return RotaryRing (knob.getLookAndFeel().getSliderLayout (knob).sliderBounds.toFloat()); }

    juce::Rectangle<float> bounds;
    float lineWidth, radius;
};
} // namespace vantrel
