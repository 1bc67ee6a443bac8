/*
 * Sets the popup font height to the larger of 15 times the scale (at least 1) and 24.65, capped at
 * 40: scale 2 gives 30.
 */
#include "editor/looks/OverlapSlopePopupLookAndFeel.h"

namespace vantrel
{
juce::Font OverlapSlopePopupLookAndFeel::getPopupMenuFont()
{
    const float scale = std::max (uiScale ? uiScale() : 1.0f, 1.0f);
    return LookAndFeel_V4::getPopupMenuFont().withHeight (juce::jlimit (15.0f, 40.0f, std::max (15.0f * scale, 1.45f * 17.0f)));
}
} // namespace vantrel
