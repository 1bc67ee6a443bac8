#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The ring of the filter output gain knob and of the resonance knob in view: a track arc, a value
// arc and a round thumb. Every other slider gets the framework's rotary drawing.
class FilterKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Set by the editor whenever the page changes.
    juce::Slider* outputGainKnob = nullptr;
    juce::Slider* resonanceKnobInView = nullptr;
    juce::Slider* mainResonanceKnob = nullptr;

    static constexpr float kDisabledAlpha = 0.38f;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};
} // namespace vantrel
