/*
 * Draws a section power button as a stroked power symbol. Its colour follows the toggle state,
 * hover or press, and the editor's clip glow. The outline comes from a PowerSymbolOutline cache,
 * which rebuilds it only when the button's bounds or the pixel scale change.
 */
#include "editor/looks/PowerSectionToggleLookAndFeel.h"

#include "editor/Colours.h"
#include "editor/looks/PowerSymbol.h"

namespace vantrel
{
juce::Colour PowerSectionToggleLookAndFeel::symbolColour (bool on, bool highlighted, float glow, float factor)
{
    // An on button gets 0.72 alpha and an off button the shared powered-off alpha; hover or press
    // adds 0.2, capped at 1.
    float alpha = on ? 0.72f : colours::kPoweredOffAlpha;
    if (highlighted)
        alpha = std::min (1.0f, alpha + 0.2f);
    // A glow factor above 1.01 switches to the lighter clip colour.
    const auto glowColour = factor > 1.01f ? colours::clipLight : colours::clipTitle;
    // NaN or infinite glow counts as none. Glow 0.5 with factor 1.65 mixes in 82.5 % of the clip
    // colour; with factor 1 it mixes in half.
    const float amount = std::isfinite (glow) ? juce::jlimit (0.0f, 1.0f, glow * std::max (factor, 1.0f)) : 0.0f;
    return colours::powerSymbol.interpolatedWith (glowColour, amount).withAlpha (alpha);
}

void PowerSectionToggleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                          bool highlighted, bool down)
{
    const auto& outline = symbol.get (button.getLocalBounds(), g.getInternalContext().getPhysicalPixelScaleFactor(), [&]
    {
        auto* textButton = dynamic_cast<juce::TextButton*> (&button);
        const auto font = textButton != nullptr ? getTextButtonFont (*textButton, button.getHeight())
                                                : juce::Font (std::min (16.0f, 0.6f * (float) button.getHeight()));
        // The symbol spans about 200 units, so dividing the width of a W by 200 makes the symbol
        // about one W wide. The 3 floor keeps it visible with tiny fonts.
        return PowerSymbolOutline::Stroke { std::max (font.getStringWidthFloat ("W"), 3.0f) / 200.0f,
                                            button.getLocalBounds().toFloat().reduced (3.0f), std::max (0.065f * font.getHeight(), 0.55f) };
    });
    g.setColour (symbolColour (button.getToggleState(), highlighted || down, glow, glowWidthFactor));
    g.fillPath (outline);
}
} // namespace vantrel
