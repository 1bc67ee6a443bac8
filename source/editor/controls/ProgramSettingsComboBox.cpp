#include "editor/controls/ProgramSettingsComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
namespace
{
juce::PopupMenu menuOfItems (const juce::ComboBox& combo)
{
    juce::PopupMenu menu;
    for (int i = 0; i < combo.getNumItems(); ++i)
    {
        const int id = combo.getItemId (i);
        menu.addItem (id, combo.getItemText (i), true, id == combo.getSelectedId());
    }
    return menu;
}

// Runs when the list closes: the combo may be gone by then.
std::function<void (int)> finishHandler (juce::ComboBox& combo, bool* showingFlag)
{
    return [safe = juce::Component::SafePointer<juce::ComboBox> (&combo), showingFlag] (int result)
    {
        if (safe == nullptr)
            return;
        if (showingFlag != nullptr)
            *showingFlag = false;
        safe->hidePopup();
        juce::PopupMenu::dismissAllActiveMenus();
        safe->repaint();
        if (result != 0)
            safe->setSelectedId (result, juce::sendNotificationSync);
    };
}
} // namespace

juce::Label* findComboTextLabel (juce::ComboBox& combo)
{
    for (auto* child : combo.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

void ProgramSettingsComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (listShowing)
        return; // the open list takes this click itself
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
    auto menu = menuOfItems (*this);
    auto& look = getLookAndFeel();
    menu.setLookAndFeel (&look);

    auto options = juce::PopupMenu::Options().withTargetComponent (this);
    if (auto* textLabel = findComboTextLabel (*this))
        options = look.getOptionsForComboBoxPopupMenu (*this, *textLabel);
    options = options.withMinimumWidth (std::max (getWidth(), 108))
                  .withItemThatMustBeVisible (getSelectedId())
                  .withParentComponent (popupParent);

    listShowing = true;
    // The flag lives as long as this combo; the handler checks the combo before touching it.
    menu.showMenuAsync (options, finishHandler (*this, &listShowing));
}

OverlapSlopeComboBox::OverlapSlopeComboBox()
{
    for (int slope : kSlopes)
        addItem (juce::String (slope) + " dB", slope);
}

void OverlapSlopeComboBox::showPopup()
{
    juce::PopupMenu menu;
    for (int slope : kSlopes)
        menu.addItem (slope, juce::String (slope) + " dB", true, slope == getSelectedId());
    auto& look = popupLook != nullptr ? *popupLook : getLookAndFeel();
    menu.setLookAndFeel (&look);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withStandardItemHeight (std::max (juce::roundToInt (look.getPopupMenuFont().getHeight() + 8.0f), 26))
                             .withMinimumWidth (std::max (getWidth(), 108))
                             .withItemThatMustBeVisible (getSelectedId())
                             .withParentComponent (findParentComponentOfClass<juce::AudioProcessorEditor>());
    menu.showMenuAsync (options, finishHandler (*this, nullptr));
}
} // namespace vantrel
