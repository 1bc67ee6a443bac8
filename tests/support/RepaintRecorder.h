#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel::test
{
// Installed on a visible component, records the areas repainted within it (its own repaints and
// its children's, in its coordinates); paints as if it were not there.
struct RepaintRecorder : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> areas;
};
} // namespace vantrel::test
