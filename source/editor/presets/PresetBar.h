#pragma once

#include "editor/presets/PresetComboBoxes.h"

namespace vantrel
{
// The row along the bottom of every settings page: the preset combo box, "Save", "Rename" and
// "Delete".
class PresetBar : public juce::Component
{
public:
    PresetBar();

    SettingsPresetComboBox presetCombo;
    juce::TextButton saveButton { "Save" }, renameButton { "Rename" }, deleteButton { "Delete" };

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace vantrel
