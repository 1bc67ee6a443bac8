#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantrel
{
// The value box under a main knob. Dragged up or down it moves the knob (the full range over 120
// units, steps of 0.01 with a modifier key held); a plain click opens it for typing a value. The
// wheel over it does nothing, so that scrolling past the box never turns the knob.
class DraggableGainReadoutLabel : public juce::Label
{
public:
    explicit DraggableGainReadoutLabel (juce::Slider& slider);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

private:
    juce::Slider& slider;
    bool armed = false;
    double startValue = 0.0;
    std::unique_ptr<juce::Slider::ScopedDragNotification> drag; // from the moment a press becomes a drag
};
} // namespace vantrel
