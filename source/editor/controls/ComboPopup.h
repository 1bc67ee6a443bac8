#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// The combo's own text label, or null.
juce::Label* findComboTextLabel (juce::ComboBox& combo);

// The combo's items as a menu: same ids and texts, all enabled, the selected one ticked.
juce::PopupMenu menuOfComboItems (const juce::ComboBox& combo);

// What runs when a combo's list closes; the combo may be gone by then. It clears `*showingFlag`
// (owned by the combo, may be null), closes the list and selects a picked id with synchronous
// notification, so the change callback runs at once.
std::function<void (int)> comboPopupFinishHandler (juce::ComboBox& combo, bool* showingFlag);

// Opens a combo's items the way the editor's selectors do: the combo's look and its options for
// the text label, at least 108 wide, the selected item kept in view; inside `parent` when given,
// else in a window of its own.
void showComboItemsPopup (juce::ComboBox& combo, juce::Component* parent, bool& showingFlag);
} // namespace vantrel
