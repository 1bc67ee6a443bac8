/*
 * Draws a ring only for the sliders that outputGainKnob and resonanceKnobInView point at; every
 * other slider gets the framework's rotary drawing. The ring is a track arc in the outline colour,
 * a value arc in the fill colour, and a round thumb at the value's angle. The value arc is left
 * out unless the slider and all its parents are enabled, and a disabled ring fades its track and
 * thumb to kDisabledAlpha. mainResonanceKnob only thins the line of a slider that is one of those
 * two. getSliderLayout moves the below-knob text box of rotary vertical-drag sliders up by 8 and
 * takes 8 off the knob's height.
 */
#include "editor/looks/FilterKnobLookAndFeel.h"

namespace vantrel
{
namespace
{
// A knob on a disabled panel counts as disabled even if the knob itself is enabled.
bool isEnabledWithParents (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;
    return true;
}

juce::Path arcPath (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path p;
    p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return p;
}
} // namespace

void FilterKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                              float startAngle, float endAngle, juce::Slider& slider)
{
    if (&slider != outputGainKnob && &slider != resonanceKnobInView)
    {
        LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, position, startAngle, endAngle, slider);
        return;
    }

    const auto area = slider.getLocalBounds().toFloat().reduced (10.0f);
    // For 80×100 bounds, the reduced area is 60×80, r = 30 and the line width is min(15, 8) = 8;
    // the arc sits at 26, so the stroke's outer edge meets r.
    const float r = std::max (0.0f, std::min (area.getWidth(), area.getHeight()) / 2.0f);
    float lineWidth = std::min (r / 2.0f, 8.0f);
    // Scaled to 68%, for example 8 becomes 5.44.
    if (&slider == mainResonanceKnob)
        lineWidth *= 0.68f;
    const auto centre = area.getCentre();
    const float arcRadius = r - lineWidth / 2.0f;
    const bool enabled = isEnabledWithParents (slider);
    const float enabledFactor = enabled ? 1.0f : kDisabledAlpha;
    const juce::PathStrokeType stroke (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    g.setColour (outline.withMultipliedAlpha (enabledFactor));
    g.strokePath (arcPath (centre, arcRadius, startAngle, endAngle), stroke);

    // A NaN or infinite position draws at the start angle; any other value is clamped to 0..1.
    const float p = juce::jlimit (0.0f, 1.0f, std::isfinite (position) ? position : 0.0f);
    const float valueAngle = startAngle + p * (endAngle - startAngle);
    if (enabled)
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (arcPath (centre, arcRadius, startAngle, valueAngle), stroke);
    }

    // The thumb is 1.64 line widths across, a little wider than the arc it sits on.
    const float thumbDiameter = 2.0f * lineWidth * 0.82f;
    // The slider's angles run clockwise from 12 o'clock, while cos and sin measure from 3 o'clock,
    // hence the quarter turn subtracted.
    const juce::Point<float> thumb (centre.x + arcRadius * std::cos (valueAngle - juce::MathConstants<float>::halfPi),
                                    centre.y + arcRadius * std::sin (valueAngle - juce::MathConstants<float>::halfPi));
    g.setColour (slider.findColour (juce::Slider::thumbColourId).withMultipliedAlpha (enabledFactor));
    g.fillEllipse (juce::Rectangle<float> (thumbDiameter, thumbDiameter).withCentre (thumb));
}

juce::Slider::SliderLayout FilterKnobLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = LookAndFeel_V4::getSliderLayout (slider);
    // Only a rotary vertical-drag knob with a non-empty text box below is changed; taking the same
    // 8 off the knob's height keeps it clear of the raised box, and the max keeps the height from
    // going negative.
    if (slider.getSliderStyle() == juce::Slider::RotaryVerticalDrag
        && slider.getTextBoxPosition() == juce::Slider::TextBoxBelow && layout.textBoxBounds.getHeight() > 0)
    {
        layout.textBoxBounds.translate (0, -8);
        layout.sliderBounds.setHeight (std::max (0, layout.sliderBounds.getHeight() - 8));
    }
    return layout;
}
} // namespace vantrel
