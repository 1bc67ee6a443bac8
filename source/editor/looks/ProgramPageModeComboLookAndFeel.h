#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The settings pages' combo boxes (auto gain, output limiting, overlap slope): fonts and popup
// menus that follow the window scale, so the lists stay readable at 200 %.
class ProgramPageModeComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    float scale = 1.0f; // max(uiScale, 1), through setScale
    juce::ComboBox* autoGainCombo = nullptr;
    juce::ComboBox* outputLimitingCombo = nullptr;
    juce::ComboBox* overlapSlopeCombo = nullptr;

    // A new scale also re-lays the combos' texts, whose font the framework sets only on resize.
    void setScale (float newScale);

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
};
} // namespace vantrel
