/*
 * Draws an automation button's power symbol where its text would go, filled in the text colour for
 * its toggle state and at half alpha when disabled. The symbol's outline comes from a
 * PowerSymbolOutline, which gets the button's bounds, the physical pixel scale, and a lambda that
 * gives the stroke sizes from the button's font and text area.
 */
#include "editor/looks/AutomationPowerToggleLookAndFeel.h"

#include "editor/looks/PowerSymbol.h"

namespace vantrel
{
void AutomationPowerToggleLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The stroke's first size is the font's "W" width over 200, never less than 3/200; its last is
    // 0.058 of the font height, at least 0.35; the area between is the text area.
    const auto& outline = symbol.get (button.getLocalBounds(), g.getInternalContext().getPhysicalPixelScaleFactor(), [&]
    {
        const auto font = getTextButtonFont (button, button.getHeight());
        // The text area of the framework's text buttons.
        const int yIndent = std::min (4, button.proportionOfHeight (0.3f));
        // For a 60×24 button, yIndent is min(4, 7) = 4 and cornerSize is 12, so an unconnected
        // side is indented 2 + 6 = 8, or less if the font's 0.6 height is smaller.
        const int cornerSize = std::min (button.getHeight(), button.getWidth()) / 2;
        const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
        const int leftIndent = std::min (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
        const int rightIndent = std::min (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
        const juce::Rectangle<float> area ((float) leftIndent, (float) yIndent, (float) (button.getWidth() - leftIndent - rightIndent),
                                           (float) (button.getHeight() - 2 * yIndent));
        return PowerSymbolOutline::Stroke { std::max (font.getStringWidthFloat ("W"), 3.0f) / 200.0f, area,
                                            std::max (0.058f * font.getHeight(), 0.35f) };
    });

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // A disabled button keeps its state colour at half its alpha.
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);
    g.fillPath (outline);
}
} // namespace vantrel
