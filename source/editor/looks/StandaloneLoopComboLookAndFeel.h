#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The standalone loop-length selector: a small box on the automation bar with its short text at
// font height 10, and a list whose text keeps one physical size whatever the window scale (the
// list is scaled with the editor, so its font is divided by that scale).
class StandaloneLoopComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    float scale = 1.0f; // the editor's total scale, stored by its layout pass

    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
};
} // namespace vantrel
