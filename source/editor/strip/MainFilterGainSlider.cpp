/*
 * A horizontal fader whose value runs from -1 to 1 and whose position goes through two mappings:
 * the value becomes a proportion on the dB scale, and that proportion is bent so the 0 dB point
 * lies under the canvas centre. The slider's own mouse handling is replaced. A press takes a host
 * gesture and shows the readout, a drag inverts both mappings, and a release ends the gesture. A
 * double-click closes the drag's gesture and sets 0 in a gesture of its own.
 */
#include "editor/strip/MainFilterGainSlider.h"

#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/strip/MeterScale.h"

namespace vantrel
{
MainFilterGainSlider::MainFilterGainSlider()
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    // Values within 0.07 of 0 all mean 0 dB on the scale, and 0 is the value the double-click
    // sets.
    setRange (-1.0, 1.0, 0.0001);
    setColour (trackColourId, juce::Colour (0xff353535));
    setColour (backgroundColourId, juce::Colour (0xff1e1e1e));
    setColour (thumbColourId, juce::Colour (0xffdcd6d0));
}

double MainFilterGainSlider::valueToProportionOfLength (double value)
{
    return meterscale::valueToProportionOfLength (value);
}

double MainFilterGainSlider::proportionOfLengthToValue (double proportion)
{
    return meterscale::proportionOfLengthToValue (proportion);
}

juce::Rectangle<float> MainFilterGainSlider::trackArea() const
{
    const float radius = (float) layout::strip::thumbRadius;
    // Inset by the thumb radius on each side, so the thumb at either end stays inside the
    // component's bounds.
    return getLocalBounds().toFloat().reduced (radius, 0.0f);
}

double MainFilterGainSlider::canvasCentreProportion() const
{
    // The strip sits on a page that covers the canvas from its origin.
    const auto* strip = getParentComponent();
    if (strip == nullptr)
        return meterscale::kUnityProportion;
    const auto track = trackArea();
    // The track's start in canvas x is the strip's x plus the fader's x plus the track's inset.
    return meterscale::proportionAlong (layout::kCanvasWidth * 0.5f, (float) (strip->getX() + getX()) + track.getX(), track.getWidth());
}

float MainFilterGainSlider::thumbCentreX (double value) const
{
    const auto track = trackArea();
    const double pointer = meterscale::pointerOfFaderProportion (meterscale::valueToProportionOfLength (value), canvasCentreProportion());
    return track.getX() + (float) pointer * track.getWidth();
}

void MainFilterGainSlider::paint (juce::Graphics& g)
{
    const auto track = trackArea().toNearestInt();
    getLookAndFeel().drawLinearSlider (g, track.getX(), track.getY(), track.getWidth(), track.getHeight(), thumbCentreX (getValue()),
                                       0.0f, 0.0f, getSliderStyle(), *this);
}

void MainFilterGainSlider::showReadout (bool show)
{
    readoutShown = show;
    if (onReadout)
        onReadout (show, editortext::outputGainText (getValue()));
}

void MainFilterGainSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || e.mods.isPopupMenu())
        return;
    // Kept so a press off the thumb does not make it jump; the drag then moves the thumb by the
    // pointer's travel.
    grabOffset = e.position.x - thumbCentreX (getValue());
    dragging = true;
    gesture = std::make_unique<ScopedDragNotification> (*this);
    showReadout (true);
}

void MainFilterGainSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    const auto track = trackArea();
    // The width is at least 1, so a zero-width track does not divide by zero.
    const double pointer = (e.position.x - grabOffset - track.getX()) / std::max (track.getWidth(), 1.0f);
    setValue (meterscale::proportionOfLengthToValue (meterscale::faderProportionOfPointer (pointer, canvasCentreProportion())),
              juce::sendNotificationSync);
}

void MainFilterGainSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    dragging = false;
    gesture.reset();
    // Released over the fader, the readout stays until mouseExit hides it.
    if (! getLocalBounds().contains (e.getPosition()))
        showReadout (false);
}

void MainFilterGainSlider::mouseMove (const juce::MouseEvent& e)
{
    showReadout (dragging || getLocalBounds().contains (e.getPosition()));
}

void MainFilterGainSlider::mouseExit (const juce::MouseEvent&)
{
    if (! dragging)
        showReadout (false);
}

// The readout tells the value now, however it changed: a double-click, the host, a controller.
void MainFilterGainSlider::valueChanged()
{
    if (readoutShown)
        showReadout (true);
}

void MainFilterGainSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // The press before it opened a drag; 0 dB is a gesture of its own.
    dragging = false;
    gesture.reset();
    // Begins and ends a gesture around the one setValue, so the host sees a single change.
    const ScopedDragNotification reset (*this);
    setValue (0.0, juce::sendNotificationSync);
}
} // namespace vantrel
