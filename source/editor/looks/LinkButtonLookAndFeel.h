#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The curve link button's small plain font.
class LinkButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
} // namespace vantrel
