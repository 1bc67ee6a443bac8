/*
 * Holds two selectors that open their items through their own popup code instead of the
 * framework's. ProgramSettingsComboBox opens on press through showComboItemsPopup and keeps
 * listShowing true while the list is up. OverlapSlopeComboBox builds its menu in popupLook when
 * that is set, inside the plug-in editor.
 */
#include "editor/controls/ProgramSettingsComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
void ProgramSettingsComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (listShowing)
        return; // the open list takes this click itself
    // Disabled boxes, popup-menu clicks and an already active popup get the framework's own
    // handling.
    if (! isEnabled() || e.mods.isPopupMenu() || isPopupActive())
    {
        juce::ComboBox::mouseDown (e);
        return;
    }
    grabKeyboardFocus();
    showPopup();
}

void ProgramSettingsComboBox::showPopup()
{
    showComboItemsPopup (*this, popupParent, listShowing);
}

OverlapSlopeComboBox::OverlapSlopeComboBox()
{
    for (int slope : kSlopes)
        addItem (juce::String (slope) + " dB", slope);
}

void OverlapSlopeComboBox::showPopup()
{
    auto menu = menuOfComboItems (*this);
    auto& look = popupLook != nullptr ? *popupLook : getLookAndFeel();
    menu.setLookAndFeel (&look);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withStandardItemHeight (std::max (juce::roundToInt (look.getPopupMenuFont().getHeight() + 8.0f), 26))
                             .withMinimumWidth (std::max (getWidth(), 108))
                             .withItemThatMustBeVisible (getSelectedId())
                             .withParentComponent (findParentComponentOfClass<juce::AudioProcessorEditor>());
    // This box keeps no showing flag, so the handler is given null.
    menu.showMenuAsync (options, comboPopupFinishHandler (*this, nullptr));
}
} // namespace vantrel
