#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The value boxes under the four main knobs: a dark gradient box with a faint outline, which the
// pointer drags and a click opens for typing.
class GainReadoutLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static void paintMainReadoutValueBox (juce::Graphics&, juce::Rectangle<float> box);

    juce::Label* createSliderTextBox (juce::Slider&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) override {}
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}
};
} // namespace vantrel
