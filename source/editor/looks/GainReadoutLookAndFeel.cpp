#include "editor/looks/GainReadoutLookAndFeel.h"

#include "editor/controls/DraggableGainReadoutLabel.h"

namespace vantrel
{
void GainReadoutLookAndFeel::paintMainReadoutValueBox (juce::Graphics& g, juce::Rectangle<float> box)
{
    const float corner = std::min (box.getHeight() * 0.48f, 2.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff242424), box.getX(), box.getY(),
                                             juce::Colour (0xff0e0e0e), box.getX(), box.getBottom(), false));
    g.fillRoundedRectangle (box, corner);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x29));
    g.drawRoundedRectangle (box.reduced (0.5f), corner, 1.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0b));
    g.drawLine (box.getX() + corner, box.getY() + 1.0f, box.getRight() - corner, box.getY() + 1.0f, 0.75f);
}

juce::Label* GainReadoutLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    return new DraggableGainReadoutLabel (slider);
}

void GainReadoutLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    paintMainReadoutValueBox (g, label.getLocalBounds().toFloat());
    if (label.isBeingEdited())
        return;
    const float alpha = label.isEnabled() ? 1.0f : 0.55f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (getLabelFont (label));
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.drawFittedText (label.getText(), area, label.getJustificationType(), 1, label.getMinimumHorizontalScale());
}
} // namespace vantrel
