#include "editor/controls/FineStepSlider.h"

#include "editor/looks/RotaryRing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel
{
namespace
{
constexpr double kFineStep = 0.01;

// What turning a knob between two values changes of the ring the rotary looks draw: the arc
// between the two angles with the thumb at either end.
juce::Rectangle<int> turnedArea (juce::Slider& knob, double from, double to)
{
    const auto ring = RotaryRing::of (knob);
    const auto rotary = knob.getRotaryParameters();
    const auto angleOf = [&] (double value)
    {
        return rotary.startAngleRadians + (float) knob.valueToProportionOfLength (value) * (rotary.endAngleRadians - rotary.startAngleRadians);
    };
    const float first = std::min (angleOf (from), angleOf (to)), last = std::max (angleOf (from), angleOf (to));
    const auto centre = ring.bounds.getCentre();
    // The ends, and where the arc between them bulges furthest: at the quarter turns it crosses.
    std::array<juce::Point<float>, 8> points;
    size_t count = 0;
    points[count++] = centre.getPointOnCircumference (ring.radius, first);
    points[count++] = centre.getPointOnCircumference (ring.radius, last);
    constexpr float quarter = juce::MathConstants<float>::halfPi;
    for (float angle = std::ceil (first / quarter) * quarter; angle < last && count < points.size(); angle += quarter)
        points[count++] = centre.getPointOnCircumference (ring.radius, angle);
    // The thumb's radius is the line's width; one more for the edge's smoothing and one to spare.
    return juce::Rectangle<float>::findAreaContainingPoints (points.data(), (int) count)
        .expanded (ring.lineWidth + 2.0f)
        .getSmallestIntegerContainer()
        .getIntersection (knob.getLocalBounds());
}
} // namespace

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
    {
        turnRepaints->turnedFrom = getValue();
        turnRepaints->turning = true;
    }
    setValue (value, juce::dontSendNotification);
    if (narrowed)
        turnRepaints->turning = false;
}

bool FineStepSlider::TurnRepaints::invalidateAll()
{
    if (! turning)
        return true;
    knob.repaint (turnedArea (knob, turnedFrom, knob.getValue()));
    return false;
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
    juce::Slider::mouseDoubleClick (e);
}
} // namespace vantrel
