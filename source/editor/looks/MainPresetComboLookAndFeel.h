#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The two preset combo boxes and their lists. The main-page box is bare centred text; the
// settings-page box a rounded box. The list's "= Program Settings =" entry is drawn smaller and
// centred, as a way out of the list rather than a preset.
class MainPresetComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::ComboBox* mainPageCombo = nullptr; // every other combo given this look is a settings-page one

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    // Told of every list window that opens for a box with this look, with the box; the window
    // lives as long as that list.
    std::function<void (juce::Component& box, juce::Component& listWindow)> onListWindowOpened;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void preparePopupMenuWindow (juce::Component& newWindow) override;

    // Below the combo box when the list fits there (with room to spare) or there is more room
    // below than above; heights in the combo box's own units.
    static bool opensUpwards (int itemHeight, int itemCount, float spaceBelow, float spaceAbove);

private:
    // The box of the list window being made: the framework asks for its parent just before.
    juce::Component* listWindowTarget = nullptr;
};
} // namespace vantrel
