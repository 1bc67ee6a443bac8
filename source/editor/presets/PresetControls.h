#pragma once

#include "editor/EditorLooks.h"
#include "editor/presets/PresetBar.h"
#include "editor/presets/PresetDialogs.h"
#include "presets/PresetApplication.h"
#include "presets/PresetLibrary.h"

namespace vantrel
{
class VantrelAudioProcessor;

// Purpose of an inline edit of the settings-page combo box's text.
enum class PresetInlineEditIntent
{
    none = 0,
    saveAsNew = 1, // the typed name saves the current settings as a new preset
    rename = 2     // the typed name becomes the selected user preset's name
};

// The preset combo boxes of the main and the settings pages and what the user does with them:
// picking and applying a preset, saving, overwriting, renaming and deleting one, with their
// questions and messages. The frame places the two combo boxes and the bar; everything else
// happens here, on the message thread.
class PresetControls
{
public:
    struct Hooks
    {
        std::function<void()> openProgramSettings;
        // A preset was applied: the held settings and the parameters carry it; refresh what shows them.
        std::function<void (const AppliedPresetDisplay&)> presetApplied;
    };

    PresetControls (VantrelAudioProcessor& processor, PresetLibrary& library, EditorHeldSettings& held, MainPresetComboLookAndFeel& look,
                    juce::Component& dialogOwner, Hooks hooks);
    ~PresetControls();

    MainPagePresetComboBox mainCombo;
    PresetBar bar;
    SettingsPresetComboBox& settingsCombo = bar.presetCombo;

    // Shows the questions and messages; tests answer in its place.
    std::function<void (const PresetDialog&, PresetDialogAnswer)> launchDialog = showPresetDialog;

    // Choosing presets.
    void refreshPresetCombo();
    int getSelectedSettingsPresetIndex() const;
    // The preset of the row shown, or none.
    const SettingsPreset* getSelectedSettingsPreset() const;
    void syncPresetComboSelection (int index, bool apply);
    void presetComboChanged (bool fromSettingsCombo);
    // After "= Program Settings =" opened its page: the last preset shows again, quietly.
    void showLastPresetQuietly();
    // The current settings, with the editor's display ceiling, as a preset named `name`.
    SettingsPreset captureCurrentPreset (const juce::String& name) const;
    // "Refresh from disk...": adds presets found in the preset folders.
    void refreshPresetsFromDisk();
    // The SettingsPresets node and program_ui_defaults.xml, with the row the combo boxes show.
    void savePresetsToState();

    // Editing presets.
    void beginSettingsPresetInlineEdit (juce::ComboBox& comboBox, PresetInlineEditIntent intent);
    void commitSettingsPresetInlineEdit();
    void saveCurrentAsPreset();
    void deleteSelectedPreset();
    PresetInlineEditIntent getEditIntent() const noexcept { return presetEditIntent; }
    int getEditIndex() const noexcept { return presetEditIndex; }

    // The hover text of the preset combo boxes, for `component` or anything inside them; empty
    // for anything else.
    static const juce::String presetComboTooltip;
    juce::String tooltipFor (const juce::Component& component) const;

private:
    int rowCount() const noexcept { return static_cast<int> (library.presets.size()); }
    bool isRow (int row) const noexcept { return row >= 0 && row < rowCount(); }
    int rowFromText (const juce::String& text) const;
    void selectQuietly (int row);
    void showRowWithoutNotification (int row);
    void applyPreset (int row);
    // Appends the current settings under `name`, saves every store and selects the new row.
    void addPreset (const juce::String& name);
    void saveCurrentAsNewName (const juce::String& name);
    void overwritePreset (const juce::String& name);
    void deletePreset (int row, const juce::String& name);
    void showNote (const juce::String& title, const juce::String& text);
    // Tells the user what the preset files could not do, and where a preset's file name differs
    // from its name (row -1: none to mention).
    void reportFiles (const PresetFileReport& report, int row);
    // Whether the press now in progress already ended an inline edit: "Save" or "Rename" pressed
    // to leave the text field does nothing else (it would ask about the name just taken, or open
    // the edit again).
    bool pressEndedInlineEdit() const;
    void wireButtons();

    VantrelAudioProcessor& processor;
    PresetLibrary& library;
    EditorHeldSettings& held;
    MainPresetComboLookAndFeel& look;
    juce::Component& dialogOwner;
    Hooks hooks;

    bool suppressPresetComboChanges = false;
    PresetInlineEditIntent presetEditIntent = PresetInlineEditIntent::none;
    int presetEditIndex = -1;
    bool presetEditCommitting = false;
    juce::Time inlineEditEndingPress;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetControls)
    JUCE_DECLARE_NON_COPYABLE (PresetControls)
};
} // namespace vantrel
