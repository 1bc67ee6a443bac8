/*
 * Shows a combo box's items in a separately built popup menu, opened asynchronously, and applies
 * the pick back to the combo. showComboItemsPopup builds the menu with menuOfComboItems and the
 * combo's own look. It sets the caller's flag before opening, and the handler from
 * comboPopupFinishHandler clears it when the menu closes.
 */
#include "editor/controls/ComboPopup.h"

namespace vantrel
{
namespace
{
constexpr int kMinimumPopupWidth = 108;
} // namespace

juce::Label* findComboTextLabel (juce::ComboBox& combo)
{
    // The first label child is taken as the combo's text label.
    for (auto* child : combo.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

juce::PopupMenu menuOfComboItems (const juce::ComboBox& combo)
{
    juce::PopupMenu menu;
    for (int i = 0; i < combo.getNumItems(); ++i)
    {
        const int id = combo.getItemId (i);
        menu.addItem (id, combo.getItemText (i), true, id == combo.getSelectedId());
    }
    return menu;
}

std::function<void (int)> comboPopupFinishHandler (juce::ComboBox& combo, bool* showingFlag)
{
    return [safe = juce::Component::SafePointer<juce::ComboBox> (&combo), showingFlag] (int result)
    {
        // If the combo is gone, nothing is touched, including the flag that belonged to it.
        if (safe == nullptr)
            return;
        if (showingFlag != nullptr)
            *showingFlag = false;
        safe->hidePopup();
        juce::PopupMenu::dismissAllActiveMenus();
        safe->repaint();
        // A result of 0 means the menu closed without a pick, and the selection stays as it was.
        if (result != 0)
            safe->setSelectedId (result, juce::sendNotificationSync);
    };
}

void showComboItemsPopup (juce::ComboBox& combo, juce::Component* parent, bool& showingFlag)
{
    auto menu = menuOfComboItems (combo);
    auto& look = combo.getLookAndFeel();
    menu.setLookAndFeel (&look);

    auto options = juce::PopupMenu::Options().withTargetComponent (&combo);
    if (auto* textLabel = findComboTextLabel (combo))
        options = look.getOptionsForComboBoxPopupMenu (combo, *textLabel);
    options = options.withMinimumWidth (std::max (combo.getWidth(), kMinimumPopupWidth))
                  .withItemThatMustBeVisible (combo.getSelectedId())
                  .withParentComponent (parent);

    // The flag reads true from here until the handler runs.
    showingFlag = true;
    // The flag lives as long as the combo; the handler checks the combo before touching it.
    menu.showMenuAsync (options, comboPopupFinishHandler (combo, &showingFlag));
}
} // namespace vantrel
