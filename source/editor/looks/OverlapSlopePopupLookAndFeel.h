#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// The overlap slope combo's popup menu: a larger font that grows with the window scale.
class OverlapSlopePopupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    std::function<float()> uiScale; // the editor's current uiScale

    juce::Font getPopupMenuFont() override;
};
} // namespace vantrel
