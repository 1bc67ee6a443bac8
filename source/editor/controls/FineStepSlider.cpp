#include "editor/controls/FineStepSlider.h"

#include <cmath>

namespace vantrel
{
namespace
{
constexpr double kFineStep = 0.01;
} // namespace

FineStepSlider::FineStepSlider (bool withTextBox)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, withTextBox ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox)
{
}

void FineStepSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    juce::Slider::mouseDrag (e);
    const auto mods = e.mods;
    if (! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown()))
        return;
    const double value = getValue();
    if (fineSnapDeadZone > 0.0 && std::abs (value) <= fineSnapDeadZone)
        return;
    const double snapped = std::round (value / kFineStep) * kFineStep;
    if (std::abs (snapped - value) > 1.0e-12)
        setValue (snapped, juce::sendNotificationSync);
}

void FineStepSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (onDoubleClick)
    {
        onDoubleClick();
        return;
    }
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}
} // namespace vantrel
