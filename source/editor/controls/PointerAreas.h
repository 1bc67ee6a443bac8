#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// True when a visible child of `parent` takes a press at `point` (in the parent's coordinates):
// a page that answers the pointer only over the areas it draws still lets its controls have theirs.
inline bool childTakesPointer (juce::Component& parent, juce::Point<int> point)
{
    for (auto* child : parent.getChildren())
        if (child->isVisible() && child->getBounds().contains (point)
            && child->getComponentAt (child->getLocalPoint (&parent, point)) != nullptr)
            return true;
    return false;
}
} // namespace vantrel
