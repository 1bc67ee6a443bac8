#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// A hover text for an area that a component draws itself, with the rectangle it describes (in
// the coordinates of the component that answers).
struct HoverText
{
    juce::String text;
    juce::Rectangle<int> target;
};
} // namespace vantrel
