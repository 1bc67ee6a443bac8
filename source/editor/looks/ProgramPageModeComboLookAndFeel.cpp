/*
 * Sizes the settings-page combo fonts and lists by the window scale. The three named combos get a
 * smaller box font than other combos using this look.
 */
#include "editor/looks/ProgramPageModeComboLookAndFeel.h"

namespace vantrel
{
void ProgramPageModeComboLookAndFeel::setScale (float newScale)
{
    // An unchanged scale skips the re-layout.
    if (newScale == scale)
        return;
    scale = newScale;
    for (auto* combo : { autoGainCombo, outputLimitingCombo, overlapSlopeCombo })
        if (combo != nullptr)
            combo->resized();
}

juce::Font ProgramPageModeComboLookAndFeel::getPopupMenuFont()
{
    // Uses 17 per unit of scale, kept between 12 and 40: scale 2 gives 34.
    return LookAndFeel_V4::getPopupMenuFont().withHeight (juce::jlimit (12.0f, 40.0f, 17.0f * scale));
}

juce::Font ProgramPageModeComboLookAndFeel::getComboBoxFont (juce::ComboBox& combo)
{
    const auto base = LookAndFeel_V4::getComboBoxFont (combo);
    const float d = base.getHeight() * scale;
    // Example with a base height of 14 at scale 2, so d is 28: plain combos get 24. Auto gain and
    // output limiting get 19.04, clipped to 17. Overlap slope, past scale 1.5, gets 16.24, clipped
    // to 14.
    float height = juce::jlimit (10.0f, 24.0f, d);
    if (&combo == overlapSlopeCombo)
        height = scale <= 1.5f ? juce::jlimit (8.0f, 19.0f, d * 0.76f) : juce::jlimit (8.0f, 14.0f, d * 0.58f);
    else if (&combo == autoGainCombo || &combo == outputLimitingCombo)
        height = juce::jlimit (8.0f, 17.0f, d * 0.68f);
    return base.withHeight (height);
}

juce::PopupMenu::Options ProgramPageModeComboLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& combo, juce::Label& label)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (&combo)
        .withItemThatMustBeVisible (combo.getSelectedId())
        .withInitiallySelectedItem (combo.getSelectedId())
        .withMinimumWidth (std::max (juce::roundToInt (96.0f * scale), juce::roundToInt ((float) combo.getWidth() * scale)))
        .withMaximumNumColumns (1)
        .withStandardItemHeight (std::max (juce::roundToInt ((float) label.getHeight() * scale + 8.0f), 22));
}
} // namespace vantrel
