#include "editor/controls/FineStepSlider.h"

namespace vantrel
{
FineStepSlider::FineStepSlider (bool withTextBox)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, withTextBox ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox)
{
    turnRepaints = new TurnRepaints (*this);
    setCachedComponentImage (turnRepaints);
}

void FineStepSlider::showTurnedValue (double value)
{
    // Another cached image may have taken its place: then the framework repaints as usual.
    const bool narrowed = getCachedComponentImage() == turnRepaints;
    if (narrowed)
        turnRepaints->turning = true;
    setValue (value, juce::dontSendNotification);
    if (narrowed)
        turnRepaints->turning = false;
}

bool FineStepSlider::TurnRepaints::invalidateAll()
{
    if (! turning)
        return true;
    // The rotary looks draw the ring 10 inside the slider area, with a thumb of up to 8 reaching
    // half its width past the ring's line; one more for the edge's smoothing.
    const auto ring = knob.getLookAndFeel().getSliderLayout (knob).sliderBounds.reduced (5);
    knob.repaint (ring.getIntersection (knob.getLocalBounds()));
    return false;
}
} // namespace vantrel
