#include "editor/controls/ValueLabel.h"

#include "editor/Colours.h"

namespace vantrel
{
ValueLabel::ValueLabel (bool transparent)
{
    setEditable (false, true, false);
    setJustificationType (juce::Justification::centred);
    setColour (textColourId, colours::white);
    setColour (backgroundColourId, transparent ? juce::Colours::transparentBlack : colours::black);
    setColour (outlineColourId, transparent ? juce::Colours::transparentBlack : colours::darkGrey);
}

void ValueLabel::show (const juce::String& text)
{
    if (isBeingEdited())
    {
        waiting = text;
        return;
    }
    setText (text, juce::dontSendNotification);
}

void ValueLabel::editorShown (juce::TextEditor* field)
{
    textWhenEditStarted = getText();
    juce::Label::editorShown (field);
}

// What the user typed wins, and the change handler shows it. An edit given up, or left as it
// was, shows the value that waited.
void ValueLabel::editorAboutToBeHidden (juce::TextEditor* field)
{
    if (const auto text = std::exchange (waiting, std::nullopt); text.has_value() && field != nullptr && field->getText() == textWhenEditStarted)
    {
        field->setText (*text, false);
        setText (*text, juce::dontSendNotification);
    }
    juce::Label::editorAboutToBeHidden (field);
}
} // namespace vantrel
