#pragma once

#include "editor/PointerInput.h"

#include <gtest/gtest.h>

namespace vantrel::test
{
// The list of an open combo box, modal while it is up: a window of its own, or inside the editor
// for the lists that open there.
inline juce::Component* openComboList()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return modal != nullptr && juce::String (typeid (*modal).name()).contains ("MenuWindow") ? modal : nullptr;
}

// Opens the combo's list with a press and picks the entry with the pointer, first turning the
// wheel over a list that scrolls until the entry is in view.
inline void pickFromComboList (PointerInput& pointer, juce::ComboBox& combo, const juce::String& entry)
{
    const auto on = [] (juce::Component& c) { return PointerInput::screenPointOf (c, c.getLocalBounds().getCentre()); };
    // Off the middle, where a name was just double-clicked: not the third click of that.
    pointer.click (PointerInput::screenPointOf (combo, { combo.getWidth() / 4, combo.getHeight() / 2 }));
    ASSERT_TRUE (pumpMessagesUntil ([] { return openComboList() != nullptr; }));
    auto* list = openComboList();
    int index = -1;
    for (int i = 0; i < combo.getNumItems(); ++i)
        if (combo.getItemText (i) == entry)
            index = i;
    ASSERT_GE (index, 0) << entry;
    auto* item = list->getChildComponent (index);
    ASSERT_NE (item, nullptr) << entry;
    // The arrows of a list that scrolls lie over its ends and scroll it when pointed at.
    const auto inView = [list, item]
    {
        const auto area = list->getLocalBounds();
        bool scrolls = false;
        for (auto* child : list->getChildren())
            scrolls = scrolls || ! area.contains (child->getBounds());
        return area.reduced (0, scrolls ? 26 : 2).contains (item->getBounds().getCentre());
    };
    const auto middle = on (*list);
    for (int turn = 0; turn < 20 && ! inView(); ++turn)
        pointer.wheel (middle, item->getY() < list->getHeight() / 2 ? 0.1f : -0.1f);
    ASSERT_TRUE (inView()) << entry;
    // A list ignores a release in its first quarter second, so a press on the box does not pick;
    // a press soon after it at the same place would be the second of a double-click.
    pumpMessages (std::max (300, juce::MouseEvent::getDoubleClickTimeout() + 50));
    pointer.moveTo (on (*item));
    pointer.click (on (*item));
    ASSERT_TRUE (pumpMessagesUntil ([] { return openComboList() == nullptr; }));
}
} // namespace vantrel::test
