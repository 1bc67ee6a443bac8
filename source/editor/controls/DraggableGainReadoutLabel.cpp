/*
 * Turns presses on a label under a slider into value changes. mouseDown arms only for a plain left
 * press and records the slider's value. The first drag past the threshold creates a
 * ScopedDragNotification, which spans the slider's drag until mouseUp resets it. mouseUp opens the
 * text editor when the press never became a drag. The label and its editor take their colours from
 * the slider's text box.
 */
#include "editor/controls/DraggableGainReadoutLabel.h"

#include <cmath>

namespace vantrel
{
namespace
{
constexpr int kDragThreshold = 5;     // units the pointer moves before a press becomes a drag
constexpr double kUnitsPerRange = 120.0;
constexpr double kFineStep = 0.01;
} // namespace

DraggableGainReadoutLabel::DraggableGainReadoutLabel (juce::Slider& s) : slider (s)
{
    setJustificationType (juce::Justification::centred);
    setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    setColour (textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    setColour (backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    setColour (outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    setColour (juce::TextEditor::backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
}

void DraggableGainReadoutLabel::mouseDown (const juce::MouseEvent& e)
{
    drag.reset();
    // Pressing while the label is being edited, with the slider disabled, or with any button but
    // the left does nothing.
    armed = slider.isEnabled() && ! isBeingEdited() && e.mods.isLeftButtonDown() && ! e.mods.isRightButtonDown()
            && ! e.mods.isMiddleButtonDown();
    startValue = slider.getValue();
}

void DraggableGainReadoutLabel::mouseDrag (const juce::MouseEvent& e)
{
    if (! armed)
        return;
    if (drag == nullptr)
    {
        // Small movement is ignored, so a click with a little jitter still opens the editor.
        if (e.getDistanceFromDragStart() < kDragThreshold)
            return;
        drag = std::make_unique<juce::Slider::ScopedDragNotification> (slider);
    }
    const double minimum = slider.getMinimum(), maximum = slider.getMaximum();
    // Moving up (smaller y) raises the value. For a range of 0..12, a drag 60 units up adds 60 ×
    // 12 / 120 = 6.
    double value = startValue + (double) (e.getMouseDownY() - e.y) * (maximum - minimum) / kUnitsPerRange;
    value = juce::jlimit (minimum, maximum, value);
    if (e.mods.isAnyModifierKeyDown())
        value = std::round (value / kFineStep) * kFineStep;
    slider.setValue (value, juce::sendNotificationSync);
}

void DraggableGainReadoutLabel::mouseUp (const juce::MouseEvent& e)
{
    const bool wasDrag = drag != nullptr;
    // Ends the slider's drag notification if one was begun.
    drag.reset();
    // A plain release inside the label after an armed press with no drag opens the editor.
    if (armed && ! wasDrag && ! e.mods.isAnyModifierKeyDown() && getLocalBounds().contains (e.getPosition()))
        showEditor();
    armed = false;
}
} // namespace vantrel
