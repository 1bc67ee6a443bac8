#pragma once

#include "editor/Colours.h"
#include "editor/EditorLooks.h"
#include "editor/controls/ProgramSettingsComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vantrel
{
// The Program Settings page: window size, main-page extras, tooltips, the preset and MotionRec
// folders, auto gain and output limiting, MIDI learn (standalone only), "OK" and "Cancel".
// The page only shows and reports; the editor acts on what the user chose.
class ProgramSettingsPage : public juce::Component
{
public:
    struct Actions
    {
        std::function<void (int percent)> windowSize;
        std::function<void (bool)> tooltips, mainGain, mainResonance, midiLearn;
        std::function<void()> midiClear, presetRefresh, presetSetDefault, presetReveal, moreSetDefault, moreReveal, ok, cancel;
    };

    ProgramSettingsPage (juce::AudioProcessorValueTreeState& state, EditorLooks& looks, juce::Component& popupParent, Actions actions);
    ~ProgramSettingsPage() override;

    // Shows the settings' current values without reporting them back.
    void showValues (int editorUiScalePercent, bool tooltips, bool mainGain, bool mainResonance, bool midiLearn);
    // The "Midi Learn" and "Clear" buttons exist in the standalone application only.
    void setMidiLearnAvailable (bool available);
    bool isMidiLearnAvailable() const noexcept { return midiLearnAvailable; }
    // The title turns towards red while the output clips.
    void setTitleGlow (float glow);
    // The hover text of a control of the page (or of a part of one), for the editor's tooltip
    // owner; empty for controls without one.
    juce::String tooltipFor (const juce::Component& component) const;

    juce::Label title { {}, "Program Settings" };
    juce::Label windowSizeLabel { {}, "Window size" };
    juce::ComboBox windowSizeCombo;
    juce::Label visibilityLabel { {}, "Visibility" };
    juce::Label tooltipsLabel { {}, "Tooltips" }, mainGainLabel { {}, "Main Gain" }, mainResoLabel { {}, "Main Reso" };
    juce::ToggleButton tooltipsToggle, mainGainToggle, mainResoToggle;
    juce::Label presetFilesLabel { {}, "Preset files" };
    juce::TextButton presetRefreshButton { "Refresh from disk..." }, presetSetDefaultButton { "Set default" }, presetRevealButton { "Finder" };
    juce::Label moreFilesLabel { {}, "More files" };
    juce::TextButton moreSetDefaultButton { "Set default" }, moreRevealButton { "Finder" };
    juce::Label autoGainLabel { {}, "Auto gain" }, outputLimitingLabel { {}, "Output limiting" };
    ProgramSettingsComboBox autoGainCombo, outputLimitingCombo;
    juce::TextButton midiLearnButton { "Midi Learn" }, midiClearButton { "Clear" };
    juce::TextButton cancelButton { "Cancel" }, okButton { "OK" };

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    EditorLooks& looks;
    Actions actions;
    bool midiLearnAvailable = false;
    juce::Colour titleColour = colours::white; // the timer offers a glow on every tick; the colour rarely changes
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> autoGainAttachment, outputLimitingAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramSettingsPage)
};
} // namespace vantrel
