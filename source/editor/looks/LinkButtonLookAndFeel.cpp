/*
 * A plain font at 0.55 of the button's height, at most 10: a 12-high button gets 6.6.
 */
#include "editor/looks/LinkButtonLookAndFeel.h"

namespace vantrel
{
juce::Font LinkButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (std::min (0.55f * (float) buttonHeight, 10.0f), juce::Font::plain);
}
} // namespace vantrel
