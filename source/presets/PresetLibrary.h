#pragma once

#include "presets/SettingsPreset.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace vantrel
{
class VantrelAudioProcessor;

// The folders the preset stores live in; tests point them elsewhere.
struct PresetFolders
{
    juce::File applicationSupport, legacyApplicationSupport, defaultPresets;
    juce::Array<juce::File> systemPresets; // searched in order

    static PresetFolders platformDefaults();
};

// The editor settings that travel with the preset list.
struct ProgramSettings
{
    bool globalTooltipsEnabled = false;
    bool showMainFilterGainUi = false;
    bool showMainResonanceUi = false;
    int editorUiScalePercent = 100;
    juce::String presetFilesFolder;
    juce::String motionRecFilesFolder;
};

// The preset list and its four stores: settings-presets.json (shared by every instance), one .vtp
// file per user preset, the SettingsPresets node in the processor's parameter tree, and
// program_ui_defaults.xml. Message thread only; no GUI, so the editor and the offline renderer
// share it. Files are replaced atomically and read defensively: a damaged file counts as absent.
class PresetLibrary
{
public:
    explicit PresetLibrary (VantrelAudioProcessor& processor, PresetFolders folders = PresetFolders::platformDefaults());

    std::vector<SettingsPreset> presets;
    int presetNameCounter = 1;
    int pendingPresetIndex = -1;
    int lastPresetIndex = 0;
    ProgramSettings settings;

    // What the editor does with the stores when it opens: read the shared list and this
    // instance's node (or the UI defaults), merge the built-ins and the preset folders, write
    // everything back. The combo boxes then select pendingPresetIndex.
    void loadForEditorOpen();
    // The list as an editor would show it (shared list, built-ins, preset folders), read without
    // writing anything: for tools that only apply presets.
    void loadForReading();

    void savePresetsToDisk();
    // `selectedRow` is the row the preset combos show, or -1 for none (lastPresetIndex is used).
    void savePresetsToState (int selectedRow = -1);
    void loadPresetsFromState();
    void refreshPresetsMergeFromAudioPresetFolder();
    void renameVtpUserPresetFiles (const juce::String& oldName, const juce::String& newName);
    juce::File getEffectivePresetVtpDirectory() const;

    // Index of the first preset with this name (ignoring case), or -1.
    int indexOf (const juce::String& name) const;

    juce::File settingsPresetsFile() const { return folders.applicationSupport.getChildFile ("settings-presets.json"); }
    juce::File programUiDefaultsFile() const { return folders.applicationSupport.getChildFile ("program_ui_defaults.xml"); }

private:
    void migrateLegacyApplicationSupportFiles();
    void readSharedPresetList();
    void backUpUnreadableSharedList();

    VantrelAudioProcessor& processor;
    PresetFolders folders;
    bool sharedListUnreadable = false;
};

// Moves a file unless the target exists already; copies and deletes when a move fails.
void moveFileIfTargetMissing (const juce::File& source, const juce::File& target);
} // namespace vantrel
