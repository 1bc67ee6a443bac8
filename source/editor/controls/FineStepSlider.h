#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The editor's knobs: rotary, dragged vertically.
class FineStepSlider : public juce::Slider
{
public:
    explicit FineStepSlider (bool withTextBox)
        : juce::Slider (juce::Slider::RotaryVerticalDrag, withTextBox ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox)
    {
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineStepSlider)
};
} // namespace vantrel
