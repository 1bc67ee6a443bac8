/*
 * Draws the main knobs' rings and their value boxes, and gives each knob a
 * DraggableGainReadoutLabel as its text box. drawRotarySlider packs the slider's bounds, angles
 * and colours into a KnobRingImages::Ring and lets the stored ring images draw it, with the value
 * arc only when the slider is enabled. drawLabel keeps one box image per look-and-feel, remade
 * whenever the label's bounds or the pixel scale differ from the last ones, so labels of different
 * sizes drawn in turn remake it each time. The text is laid out and drawn over that image on every
 * paint.
 */
#include "editor/looks/GainReadoutLookAndFeel.h"

#include "editor/Colours.h"
#include "editor/controls/DraggableGainReadoutLabel.h"

namespace vantrel
{
void GainReadoutLookAndFeel::paintMainReadoutValueBox (juce::Graphics& g, juce::Rectangle<float> box)
{
    // The corner radius is at most 2.5, or 0.48 of the height for boxes under about 5.2 high, so
    // it never reaches half the height.
    const float corner = std::min (box.getHeight() * 0.48f, 2.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff242424), box.getX(), box.getY(),
                                             juce::Colour (0xff0e0e0e), box.getX(), box.getBottom(), false));
    g.fillRoundedRectangle (box, corner);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x29));
    // Inset half a unit so the one-unit outline falls inside the box; the fainter line one unit
    // below the top, between the corners, gives a top highlight.
    g.drawRoundedRectangle (box.reduced (0.5f), corner, 1.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0b));
    g.drawLine (box.getX() + corner, box.getY() + 1.0f, box.getRight() - corner, box.getY() + 1.0f, 0.75f);
}

juce::Label* GainReadoutLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the label it asks for.
    return new DraggableGainReadoutLabel (slider);
}

void GainReadoutLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                               float startAngle, float endAngle, juce::Slider& slider)
{
    const KnobRingImages::Ring shape { juce::Rectangle<int> (x, y, width, height).toFloat(), startAngle, endAngle,
                                       slider.findColour (juce::Slider::rotarySliderOutlineColourId),
                                       slider.findColour (juce::Slider::rotarySliderFillColourId),
                                       slider.findColour (juce::Slider::thumbColourId), colours::black };
    // The position is mapped linearly onto the sweep: 0.25 of a 270° sweep puts the value 67.5°
    // past the start; a disabled slider gets no value arc.
    ring.draw (g, shape, startAngle + position * (endAngle - startAngle), slider.isEnabled());
}

void GainReadoutLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = label.getLocalBounds();
    // For a 60×18 label at scale 2 the image is 120×36 pixels; at scale 1.5 a width of 61 rounds
    // up to 92.
    if (box.isNull() || bounds != boxBounds || scale != boxScale)
    {
        boxBounds = bounds;
        boxScale = scale;
        // The image is opaque, so it is filled with the page's black first and the rounded corners
        // show black.
        box = juce::Image (juce::Image::RGB, std::max (1, (int) std::ceil ((float) bounds.getWidth() * scale)),
                           std::max (1, (int) std::ceil ((float) bounds.getHeight() * scale)), false);
        juce::Graphics boxGraphics (box);
        boxGraphics.fillAll (colours::black);
        boxGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintMainReadoutValueBox (boxGraphics, bounds.toFloat());
    }
    g.setOpacity (1.0f);
    // Drawn at 1/scale so each image pixel lands on one physical pixel.
    g.drawImageTransformed (box, juce::AffineTransform::scale (1.0f / scale));

    // While the label is being edited its editor shows the text, so only the box is drawn.
    if (label.isBeingEdited())
        return;
    const float alpha = label.isEnabled() ? 1.0f : 0.55f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    // Laid out here rather than through the framework's shared cache of laid-out texts: playback
    // gives the box a new text on nearly every frame, which that cache would only miss and store.
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
    juce::GlyphArrangement glyphs;
    // One line, squeezed horizontally as far as the label's minimum scale allows before it is
    // shortened.
    glyphs.addFittedText (getLabelFont (label), label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          label.getJustificationType(), 1, label.getMinimumHorizontalScale());
    glyphs.draw (g);
}
} // namespace vantrel
