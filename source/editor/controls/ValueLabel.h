#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The settings pages' value labels: centred white text, edited on double-click, an edit kept when
// focus moves away. Transparent ones have no box of their own.
class ValueLabel : public juce::Label
{
public:
    explicit ValueLabel (bool transparent = false);

    // Sets the text without running the change handler.
    void show (const juce::String& text) { setText (text, juce::dontSendNotification); }
};
} // namespace vantrel
