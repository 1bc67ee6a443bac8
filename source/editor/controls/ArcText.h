#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// Draws text along the top of a circle (±75° around 12 o'clock), centred on the arc, each
// character upright to the arc's tangent.
void drawTextOnArc (juce::Graphics&, const juce::String& text, const juce::Font& font,
                    juce::Point<float> centre, float radius);
} // namespace vantrel
