#pragma once

#include "editor/looks/PowerSymbol.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The automation panel's power buttons: the power symbol in place of text, in the button's text
// colour for its state, on the button's usual background.
class AutomationPowerToggleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    PowerSymbolOutline symbol;
};
} // namespace vantrel
