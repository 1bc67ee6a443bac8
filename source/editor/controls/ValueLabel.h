#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vantrel
{
// The settings pages' value labels: centred white text, edited on double-click, an edit kept when
// focus moves away. Transparent ones have no box of their own.
class ValueLabel : public juce::Label
{
public:
    explicit ValueLabel (bool transparent = false);

    // Sets the text without running the change handler. While the user types into the label the
    // text waits for the edit to end, so a value moved elsewhere never throws the typing away.
    void show (const juce::String& text);

protected:
    void editorShown (juce::TextEditor*) override;
    void editorAboutToBeHidden (juce::TextEditor*) override;

private:
    std::optional<juce::String> waiting;
    juce::String textWhenEditStarted;
};
} // namespace vantrel
