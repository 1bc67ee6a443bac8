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
} // namespace vantrel
