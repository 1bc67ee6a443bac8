#pragma once

#include "editor/controls/ComboPopup.h"

namespace vantrel
{
// The Program Settings selectors (auto gain, output limiting). The list opens on press and inside
// the plug-in window, which hosts that clip top-level popups rely on.
class ProgramSettingsComboBox : public juce::ComboBox
{
public:
    juce::Component* popupParent = nullptr; // the editor

    void mouseDown (const juce::MouseEvent&) override;
    void showPopup() override;
    bool isListShowing() const noexcept { return listShowing; }

private:
    bool listShowing = false;
};

// The overlap slope selector of the EQ Settings page: "6 dB" .. "24 dB", ids equal to the dB value.
class OverlapSlopeComboBox : public juce::ComboBox
{
public:
    OverlapSlopeComboBox();

    static constexpr int kSlopes[] = { 6, 9, 12, 18, 24 };
    juce::LookAndFeel* popupLook = nullptr; // the editor's popup look, when there is an editor

    void showPopup() override;
};
} // namespace vantrel
