#pragma once

#include "presets/SettingsPreset.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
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

// What a write to the preset files could not do, in sentences a user can act on; empty when
// everything was written. The list and the plug-in state are updated either way.
struct PresetFileReport
{
    juce::StringArray problems;

    bool isClean() const noexcept { return problems.isEmpty(); }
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

    PresetFileReport savePresetsToDisk();
    // `selectedRow` is the row the preset combos show, or -1 for none (lastPresetIndex is used).
    // While a host holds the processor's state, the node goes in a little later (StateTreeGuard).
    void savePresetsToState (int selectedRow = -1);
    void loadPresetsFromState();
    void refreshPresetsMergeFromAudioPresetFolder();
    // The preset must already carry the new name in the list. Moves its file to the file of the
    // new name; copies of the old name left in its numbered files go too.
    PresetFileReport renameVtpUserPresetFiles (const juce::String& oldName, const juce::String& newName);
    // Deletes the file of the user preset at `row` (still in the list) when it still holds that
    // preset; a file that changed on disk since is kept, and the report says so. Copies of the
    // preset left in its numbered files go too, unless another row has its name.
    PresetFileReport deleteVtpUserPresetFile (int row);
    juce::File getEffectivePresetVtpDirectory() const;

    // The file each user preset is saved to, by row (none for built-ins): its plain file name
    // (presetDisplayNameToVtpFileName), unless that file belongs to an earlier row or holds another
    // preset; then "<name> (2).vtp", "(3)" and so on. A row keeps any of these files that holds it,
    // so files do not wander between saves and no copy is left behind. `vacating` counts as free:
    // it is about to move.
    std::vector<juce::File> assignVtpFiles (const std::vector<SettingsPreset>& list, const juce::File& vacating = {}) const;
    juce::File vtpFileOf (int row) const;

    // Index of the first preset with this name (ignoring case), or -1.
    int indexOf (const juce::String& name) const;

    juce::File settingsPresetsFile() const { return folders.applicationSupport.getChildFile ("settings-presets.json"); }
    juce::File programUiDefaultsFile() const { return folders.applicationSupport.getChildFile ("program_ui_defaults.xml"); }

private:
    // The user's preset folder while it exists as a folder.
    std::optional<juce::File> chosenPresetFolder() const;
    void migrateLegacyApplicationSupportFiles();
    void readSharedPresetList();
    void backUpUnreadableSharedList();
    // Deletes the files among a preset's plain and numbered files that still hold `name`, once no
    // row but `leavingRow` has that name: the merge would bring it back from them.
    void deleteLeftOverCopies (const juce::String& name, int leavingRow, PresetFileReport& report) const;

    VantrelAudioProcessor& processor;
    PresetFolders folders;
    bool sharedListUnreadable = false;
};

// Moves a file unless the target exists already; copies and deletes when a move fails.
void moveFileIfTargetMissing (const juce::File& source, const juce::File& target);
} // namespace vantrel
