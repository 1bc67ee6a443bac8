#include "editor/looks/PowerSectionToggleLookAndFeel.h"

#include "editor/Colours.h"
#include "editor/looks/PowerSymbol.h"

namespace vantrel
{
juce::Colour PowerSectionToggleLookAndFeel::symbolColour (bool on, bool highlighted, float glow, float factor)
{
    float alpha = on ? 0.72f : colours::kPoweredOffAlpha;
    if (highlighted)
        alpha = std::min (1.0f, alpha + 0.2f);
    const auto glowColour = factor > 1.01f ? colours::clipLight : colours::clipTitle;
    const float amount = std::isfinite (glow) ? juce::jlimit (0.0f, 1.0f, glow * std::max (factor, 1.0f)) : 0.0f;
    return colours::powerSymbol.interpolatedWith (glowColour, amount).withAlpha (alpha);
}

void PowerSectionToggleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                          bool highlighted, bool down)
{
    auto* textButton = dynamic_cast<juce::TextButton*> (&button);
    const auto font = textButton != nullptr ? getTextButtonFont (*textButton, button.getHeight())
                                            : juce::Font (std::min (16.0f, 0.6f * (float) button.getHeight()));

    juce::Path symbol;
    appendCanonicalPowerSymbolPath (symbol, 200.0f);
    const float scale = std::max (font.getStringWidthFloat ("W"), 3.0f) / 200.0f;
    symbol.applyTransform (juce::AffineTransform::scale (scale));
    const auto area = button.getLocalBounds().toFloat().reduced (3.0f);
    const auto shape = symbol.getBounds();
    symbol.applyTransform (juce::AffineTransform::translation (area.getCentreX() - shape.getCentreX(),
                                                               area.getCentreY() - shape.getCentreY()));

    g.setColour (symbolColour (button.getToggleState(), highlighted || down, glow, glowWidthFactor));
    g.strokePath (symbol, juce::PathStrokeType (std::max (0.065f * font.getHeight(), 0.55f),
                                                juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace vantrel
