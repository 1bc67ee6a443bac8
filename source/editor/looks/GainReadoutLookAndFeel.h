#pragma once

#include "editor/looks/KnobRingImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The four main knobs: the framework's rotary ring, and value boxes under them drawn as a dark
// gradient box with a faint outline, which the pointer drags and a click opens for typing.
// Playback may turn these knobs on every frame, so ring and box come from stored images, made on
// the page's black.
class GainReadoutLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static void paintMainReadoutValueBox (juce::Graphics&, juce::Rectangle<float> box);

    juce::Label* createSliderTextBox (juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) override {}
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

private:
    KnobRingImages ring;
    juce::Image box;
    juce::Rectangle<int> boxBounds;
    float boxScale = 0.0f;
};
} // namespace vantrel
