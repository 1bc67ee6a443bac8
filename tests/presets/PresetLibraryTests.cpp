/*
 * Exercises PresetLibrary, which keeps a settings preset list in three places. The list holds 11
 * built-in rows followed by user presets. It lives in a one-line settings-presets.json in the
 * application support folder, in a SettingsPresets child of the processor's parameter tree, and as
 * one .vtp JSON file per user preset in a preset folder. The Stores fixture gives each test its
 * own root with separate support, legacy, preset and two system preset folders. `open()` builds a
 * library and runs loadForEditorOpen, the path taken when an editor opens. The tests cover file
 * naming for awkward names, renames and deletes that touch only a preset's own files, merges from
 * the preset folders, legacy migration, the program UI defaults file, damaged input, and saving to
 * the state while a host restores it on another thread.
 */
#include "presets/PresetLibrary.h"
#include "state/PluginState.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <utility>

namespace
{
using namespace vantrel;
using vantrel::test::setParameter;

// One processor is shared by every library in a test, so a later open() sees whatever an earlier
// library wrote into the tree.
class Stores : public ::testing::Test
{
protected:
    juce::File root;
    PresetFolders folders;
    VantrelAudioProcessor processor;

    void SetUp() override
    {
        // The counter gives each test in the process a distinct root under the test home folder.
        root = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("stores-" + juce::String (counter++));
        // The fields are, in order: application support, legacy application support, default
        // preset folder, and the system preset folders searched in list order.
        folders = { root.getChildFile ("support"), root.getChildFile ("legacy"), root.getChildFile ("presets"),
                    { root.getChildFile ("system"), root.getChildFile ("system-2") } };
    }

    void TearDown() override { root.deleteRecursively(); }

    // Returns the library after it has loaded, the way an editor gets it on opening.
    PresetLibrary open()
    {
        PresetLibrary library (processor, folders);
        library.loadForEditorOpen();
        return library;
    }

    juce::File json() const { return folders.applicationSupport.getChildFile ("settings-presets.json"); }

    juce::var readJson (const juce::File& file) const { return juce::JSON::parse (file.loadFileAsString()); }

    static inline int counter = 0;
};

TEST_F (Stores, AFreshInstallationWritesTheBuiltInsAndNoPresetFiles)
{
    const auto library = open();
    const auto stored = readJson (json());
    // A fresh list starts with counter 1 and only the 11 built-ins, "Default" first. Built-ins
    // never get .vtp files, so the preset folder stays empty.
    EXPECT_EQ (static_cast<int> (stored["presetNameCounter"]), 1);
    ASSERT_EQ (stored["presets"].size(), 11);
    EXPECT_EQ (stored["presets"][0]["name"].toString(), "Default");
    EXPECT_FALSE (json().loadFileAsString().containsChar ('\n')) << "one line";
    EXPECT_EQ (folders.defaultPresets.getNumberOfChildFiles (juce::File::findFiles), 0);
    EXPECT_EQ (library.lastPresetIndex, 0);

    const auto node = processor.parameterState.state.getChildWithName ("SettingsPresets");
    ASSERT_TRUE (node.isValid());
    EXPECT_EQ (node.getNumChildren(), 11);
    EXPECT_EQ (static_cast<int> (node["selectedPresetIndex"]), 0);
    // The node's property order is fixed: the counter at index 0 and the selection at index 8.
    EXPECT_EQ (node.getPropertyName (0).toString(), "presetNameCounter");
    EXPECT_EQ (node.getPropertyName (8).toString(), "selectedPresetIndex");
}

// A stored counter of 0 or -5 reads as 1 from JSON, but the node's value is taken unchanged. A
// node scale of 150 is not accepted and reads as 100.
TEST_F (Stores, CountersBelowTwoReadAsOneFromJsonButUnchangedFromTheNode)
{
    for (int stored : { 0, -5 })
    {
        ASSERT_TRUE (folders.applicationSupport.createDirectory());
        json().replaceWithText ("{\"presetNameCounter\": " + juce::String (stored) + ", \"presets\": []}");
        // Without the node, open() has to take the counter from the JSON file.
        processor.parameterState.state.removeChild (processor.parameterState.state.getChildWithName ("SettingsPresets"), nullptr);
        EXPECT_EQ (open().presetNameCounter, 1) << stored;

        auto node = processor.parameterState.state.getChildWithName ("SettingsPresets");
        node.setProperty ("presetNameCounter", stored, nullptr);
        node.setProperty ("editorUiScalePercent", 150, nullptr);
        PresetLibrary fromNode (processor, folders);
        fromNode.loadPresetsFromState();
        EXPECT_EQ (fromNode.presetNameCounter, stored);
        EXPECT_EQ (fromNode.settings.editorUiScalePercent, 100) << "150 is not a scale";
    }
}

TEST_F (Stores, UserPresetsGetFilesAndTheNodeKeepsTheSettings)
{
    auto library = open();
    SettingsPreset warm;
    warm.name = "Warm";
    warm.lowGain = 0.3f;
    library.presets.push_back (warm);
    library.settings.showMainResonanceUi = true;
    library.settings.editorUiScalePercent = 200;
    processor.setMidiLearnActive (true);
    library.savePresetsToDisk();
    // Row 11 is the first user row, so the saved selection points at "Warm".
    library.savePresetsToState (11);

    const auto file = folders.defaultPresets.getChildFile ("Warm.vtp");
    ASSERT_TRUE (file.existsAsFile());
    // The stored number is 0.3f widened to double, so the JSON round trip gives back exactly the
    // float that was set.
    EXPECT_EQ (readJson (file)["lowGain"], juce::var (static_cast<double> (0.3f)));

    PresetLibrary reopened (processor, folders);
    reopened.loadPresetsFromState();
    EXPECT_EQ (reopened.presets.size(), 12u);
    EXPECT_EQ (reopened.presets.back(), warm);
    EXPECT_TRUE (reopened.settings.showMainResonanceUi);
    EXPECT_EQ (reopened.settings.editorUiScalePercent, 200);
    // The saved selection comes back as pendingPresetIndex, to be applied later.
    EXPECT_EQ (reopened.pendingPresetIndex, 11);

    // Loading a node whose midiLearnActive is false turns MIDI learn off and clears the pending
    // learn target (index -1).
    processor.parameterState.state.getChildWithName ("SettingsPresets").setProperty ("midiLearnActive", false, nullptr);
    processor.setMidiLearnPendingParameterId ("lowGain");
    reopened.loadPresetsFromState();
    EXPECT_FALSE (processor.isMidiLearnActive());
    EXPECT_EQ (processor.getMidiLearnPendingIndex(), -1);
}

TEST_F (Stores, TheStateSaysTheRowTheComboBoxesWillShow)
{
    // 11 built-ins and one user preset: row 11 is the last.
    auto library = open();
    SettingsPreset mine;
    mine.name = "Mine";
    library.presets.push_back (mine);
    // The selection is clamped to 0..11: 12 and 40 show as 11, and -1 shows as 0. open() writes
    // the clamped row back into the node.
    for (const auto& [stored, shown] : { std::pair { 5, 5 }, std::pair { 11, 11 }, std::pair { 12, 11 }, std::pair { 40, 11 }, std::pair { -1, 0 } })
    {
        library.savePresetsToState (stored);
        processor.parameterState.state.getChildWithName ("SettingsPresets").setProperty ("selectedPresetIndex", stored, nullptr);
        const auto reopened = open();
        EXPECT_EQ (reopened.lastPresetIndex, shown) << stored;
        EXPECT_EQ (static_cast<int> (processor.parameterState.state.getChildWithName ("SettingsPresets")["selectedPresetIndex"]), shown)
            << stored << ": a session saved right after opening keeps the selection";
    }
}

// Names that make bad file names, and names that the legal-file-name conversion maps together.
TEST_F (Stores, EveryUserPresetGetsASafeFileOfItsOwnAndSurvivesARestart)
{
    // Three long names: 300 x's; a twin whose first 128 characters match the first; and 450 bytes
    // of three-byte UTF-8 characters.
    const juce::String longName = juce::String::repeatedString ("x", 300);
    const juce::String longTwin = juce::String::repeatedString ("x", 128) + juce::String::repeatedString ("y", 172);
    const juce::String wide = juce::String::repeatedString (juce::String::fromUTF8 ("\xe6\x9d\xb1"), 150); // 450 bytes of UTF-8
    struct Case
    {
        juce::String name, file;
    };
    // Characters not allowed in file names are dropped, and names that then collide are numbered
    // in list order. "A/B" gets AB, "A:B" gets AB (2), and "ab" gets ab (3), so the clash check
    // ignores letter case. Leading dots go, and a name made only of dots becomes Preset. The long
    // names are cut to 128 characters, the twin then taking (2), and the wide name to 66
    // characters, 198 bytes.
    const Case cases[] = {
        { "Warm", "Warm.vtp" },
        { "A/B", "AB.vtp" },
        { "A:B", "AB (2).vtp" },
        { "ab", "ab (3).vtp" },
        { "Star* <?> \"|\\", "Star.vtp" },
        { ".hidden", "hidden.vtp" },
        { "...", "Preset.vtp" },
        { "Tab\there", "Tabhere.vtp" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xc3\xb1" "and\xc3\xba"), juce::String::fromUTF8 ("Caf\xc3\xa9 \xc3\xb1" "and\xc3\xba.vtp") },
        { longName, juce::String::repeatedString ("x", 128) + ".vtp" },
        { longTwin, juce::String::repeatedString ("x", 128) + " (2).vtp" },
        { wide, juce::String::repeatedString (juce::String::fromUTF8 ("\xe6\x9d\xb1"), 66) + ".vtp" },
    };
    auto library = open();
    for (const auto& c : cases)
    {
        SettingsPreset preset;
        preset.name = c.name;
        // Each preset gets a distinct lowGain (row / 100), so a later equality check shows each
        // preset was read back from its own file.
        preset.lowGain = static_cast<float> (library.presets.size()) / 100.0f;
        library.presets.push_back (preset);
    }
    const auto report = library.savePresetsToDisk();
    EXPECT_TRUE (report.isClean()) << report.problems.joinIntoString ("\n");
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const int row = 11 + static_cast<int> (i);
        EXPECT_EQ (library.vtpFileOf (row).getFileName(), cases[i].file) << cases[i].name;
        EXPECT_EQ (readJson (folders.defaultPresets.getChildFile (cases[i].file))["name"].toString(), cases[i].name);
        // Every file name fits in 255 bytes of UTF-8.
        EXPECT_LE (cases[i].file.getNumBytesAsUTF8(), 255);
    }
    EXPECT_EQ (library.presets[11].name, "Warm") << "the shown name stays as typed";

    // Saving again puts every preset into the same file.
    library.savePresetsToDisk();
    // A second save reuses each preset's file instead of adding numbered copies.
    EXPECT_EQ (folders.defaultPresets.getNumberOfChildFiles (juce::File::findFiles), static_cast<int> (std::size (cases)));

    // A restart from the preset folder alone (another computer, a lost list) finds every preset.
    const auto expected = library.presets;
    // Removing both the JSON list and the node leaves the preset folder as the only source.
    json().deleteFile();
    processor.parameterState.state.removeChild (processor.parameterState.state.getChildWithName ("SettingsPresets"), nullptr);
    const auto restarted = open();
    for (const auto& preset : expected)
    {
        // The restarted list may order user presets differently, so each preset is looked up by
        // name.
        const int row = restarted.indexOf (preset.name);
        ASSERT_GE (row, 0) << preset.name;
        EXPECT_EQ (restarted.presets[static_cast<size_t> (row)], preset);
    }
}

TEST_F (Stores, RenamingAndDeletingTouchOnlyThePresetsOwnFile)
{
    auto library = open();
    for (const auto* name : { "A/B", "A:B", "Warm" })
    {
        SettingsPreset preset;
        preset.name = name;
        library.presets.push_back (preset);
    }
    library.savePresetsToDisk();
    const auto folder = folders.defaultPresets;
    const auto holderOf = [this, &folder] (const char* file) { return readJson (folder.getChildFile (file))["name"].toString(); };

    // Somebody else's preset now sits where "Cold" would go.
    ASSERT_TRUE (folder.getChildFile ("Cold.vtp").replaceWithText ("{\"name\": \"Frost\"}"));
    // Rows 11, 12 and 13 are "A/B", "A:B" and "Warm"; the list already holds the new name when the
    // files are renamed, as it does in the editor.
    library.presets[13].name = "Cold";
    EXPECT_TRUE (library.renameVtpUserPresetFiles ("Warm", "Cold").isClean());
    EXPECT_EQ (holderOf ("Cold.vtp"), "Frost");
    EXPECT_FALSE (folder.getChildFile ("Warm.vtp").exists());
    // The foreign file "Frost" keeps Cold.vtp, so Warm's file moves to the next free number.
    EXPECT_EQ (library.vtpFileOf (13).getFileName(), "Cold (2).vtp");
    EXPECT_TRUE (library.vtpFileOf (13).existsAsFile()) << "moved, not lost";

    // Deleting "A:B" removes its numbered file, not the file of "A/B".
    EXPECT_TRUE (library.deleteVtpUserPresetFile (12).isClean());
    EXPECT_FALSE (folder.getChildFile ("AB (2).vtp").exists());
    EXPECT_EQ (holderOf ("AB.vtp"), "A/B");

    // A file that changed on disk since the list was read is kept, and the report says so.
    ASSERT_TRUE (folder.getChildFile ("AB.vtp").replaceWithText ("{\"name\": \"Somebody else\"}"));
    // A file whose name no longer matches the preset is left alone, and the report names that
    // file.
    const auto report = library.deleteVtpUserPresetFile (11);
    ASSERT_EQ (report.problems.size(), 1);
    EXPECT_TRUE (report.problems[0].contains ("AB.vtp")) << report.problems[0];
    EXPECT_EQ (holderOf ("AB.vtp"), "Somebody else");
    // Row 0 is a built-in, so there is no file to remove and the report is clean.
    EXPECT_TRUE (library.deleteVtpUserPresetFile (0).isClean()) << "built-ins have no file";
}

// Two presets that share a plain file name, deleted one after the other with saves between, stay
// deleted: after a restart and after a merge of the preset folder.
TEST_F (Stores, DeletedPresetsStayDeletedWhicheverOfTwoTwinsGoesFirst)
{
    // Both deletion orders are run, since the twins' plain and numbered files swap roles.
    for (const auto& [first, second] : { std::pair { "A/B", "A:B" }, std::pair { "A:B", "A/B" } })
    {
        auto library = open();
        for (const auto* name : { "A/B", "A:B" })
        {
            SettingsPreset preset;
            preset.name = name;
            library.presets.push_back (preset);
        }
        library.savePresetsToDisk();
        // Deletes the file, drops the row, and saves both the list and the node, as the editor
        // does after a delete.
        const auto remove = [&library] (const juce::String& name)
        {
            const int row = library.indexOf (name);
            ASSERT_GE (row, 0) << name;
            EXPECT_TRUE (library.deleteVtpUserPresetFile (row).isClean()) << name;
            library.presets.erase (library.presets.begin() + row);
            library.savePresetsToDisk();
            library.savePresetsToState();
        };
        remove (first);
        EXPECT_EQ (folders.defaultPresets.getNumberOfChildFiles (juce::File::findFiles), 1) << first;
        remove (second);
        EXPECT_EQ (folders.defaultPresets.getNumberOfChildFiles (juce::File::findFiles), 0) << first;

        // Neither a merge from the folder nor a restart may bring either twin back.
        library.refreshPresetsMergeFromAudioPresetFolder();
        EXPECT_EQ (library.presets.size(), 11u) << first << ": the merge brings nothing back";
        const auto restarted = open();
        EXPECT_EQ (restarted.presets.size(), 11u) << first << ": nor does a restart";
    }
}

// Copies of a preset left in its numbered files (by an older version, or by hand) go with the
// preset when it leaves the list, deleted or given a new name; while another row has its name
// (in other letters), they stay.
TEST_F (Stores, LeftOverCopiesOfAPresetGoWithIt)
{
    auto library = open();
    for (const auto* name : { "A:B", "Mild", "Warm", "warm" })
    {
        SettingsPreset preset;
        preset.name = name;
        library.presets.push_back (preset);
    }
    library.savePresetsToDisk();
    const auto folder = folders.defaultPresets;
    // Hand-made copies whose names differ from list names only in letter case, in numbered files
    // beside the presets' own files.
    for (const auto& [file, name] : { std::pair { "AB (2).vtp", "A:B" }, { "AB (5).vtp", "a:b" }, { "Mild (3).vtp", "MILD" },
                                      { "Warm (4).vtp", "WARM" } })
        ASSERT_TRUE (folder.getChildFile (file).replaceWithText ("{\"name\": \"" + juce::String (name) + "\"}"));
    const auto remove = [&library] (int row)
    {
        EXPECT_TRUE (library.deleteVtpUserPresetFile (row).isClean());
        library.presets.erase (library.presets.begin() + row);
    };

    // Rows 11 to 14 are "A:B", "Mild", "Warm" and "warm". Removing row 11 also removes the copies
    // named "A:B" and "a:b".
    EXPECT_EQ (library.vtpFileOf (11).getFileName(), "AB.vtp");
    remove (11);
    for (const auto* file : { "AB.vtp", "AB (2).vtp", "AB (5).vtp" })
        EXPECT_FALSE (folder.getChildFile (file).exists()) << file;

    // After the erase, row 11 is "Mild"; renaming it also removes its copy named "MILD".
    library.presets[11].name = "Cold";
    EXPECT_TRUE (library.renameVtpUserPresetFiles ("Mild", "Cold").isClean());
    EXPECT_EQ (readJson (folder.getChildFile ("Cold.vtp"))["name"].toString(), "Cold");
    for (const auto* file : { "Mild.vtp", "Mild (3).vtp" })
        EXPECT_FALSE (folder.getChildFile (file).exists()) << file;

    // "Warm" took Warm.vtp, so "warm" got the numbered file. Removing "Warm" (row 12) keeps the
    // "WARM" copy while "warm" is still in the list.
    EXPECT_EQ (library.vtpFileOf (13).getFileName(), "warm (2).vtp");
    remove (12);
    EXPECT_FALSE (folder.getChildFile ("Warm.vtp").exists());
    EXPECT_TRUE (folder.getChildFile ("warm (2).vtp").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Warm (4).vtp").existsAsFile()) << "\"warm\" is still in the list";
}

TEST_F (Stores, UnwritableAndMissingFoldersAreReportedAndLoseNothing)
{
    auto library = open();
    SettingsPreset mine;
    mine.name = "Mine";
    library.presets.push_back (mine);

    // A folder nobody may write to, not even an administrator.
    library.settings.presetFilesFolder = "/proc";
    const auto unwritable = library.savePresetsToDisk();
    ASSERT_EQ (unwritable.problems.size(), 1);
    // The single problem names both the preset and the folder, and the JSON list still keeps the
    // preset.
    EXPECT_TRUE (unwritable.problems[0].contains ("\"Mine\"") && unwritable.problems[0].contains ("/proc")) << unwritable.problems[0];
    EXPECT_TRUE (json().loadFileAsString().contains ("Mine")) << "the list still has it";

    // A chosen folder that does not exist is reported, and the save falls back to the default
    // preset folder.
    library.settings.presetFilesFolder = root.getChildFile ("gone").getFullPathName();
    const auto missing = library.savePresetsToDisk();
    ASSERT_EQ (missing.problems.size(), 1);
    EXPECT_TRUE (missing.problems[0].contains ("gone")) << missing.problems[0];
    EXPECT_TRUE (folders.defaultPresets.getChildFile ("Mine.vtp").existsAsFile());
}

// A file with an empty name takes its file name (Warm), and "{}" becomes "Preset". The menu-like
// name and the built-in name "Rain" are not added, and the broken file and the array are skipped.
// The system file "WARM" clashes with Warm in letter case only, so it is not added either. That
// leaves 11 + Warm, Preset and Factory Warm = 14.
TEST_F (Stores, PresetFolderMergeRules)
{
    ASSERT_TRUE (folders.defaultPresets.createDirectory());
    ASSERT_TRUE (folders.systemPresets[0].createDirectory());
    folders.defaultPresets.getChildFile ("Warm.vtp").replaceWithText ("{\"name\": \"\", \"lowGain\": 0.5}");
    folders.defaultPresets.getChildFile ("Empty.vtp").replaceWithText ("{}");
    folders.defaultPresets.getChildFile ("Menu.vtp").replaceWithText ("{\"name\": \"  = program SETTINGS =  \"}");
    folders.defaultPresets.getChildFile ("Rain.vtp").replaceWithText ("{\"name\": \"Rain\", \"lowGain\": 1}");
    folders.defaultPresets.getChildFile ("Broken.vtp").replaceWithText ("{\"name\": ");
    folders.defaultPresets.getChildFile ("List.vtp").replaceWithText ("[1, 2]");
    folders.systemPresets[0].getChildFile ("Factory.vtp").replaceWithText ("{\"name\": \"Factory Warm\"}");
    folders.systemPresets[0].getChildFile ("Again.vtp").replaceWithText ("{\"name\": \"WARM\"}");

    const auto library = open();
    EXPECT_GE (library.indexOf ("Warm"), 11);
    EXPECT_EQ (library.presets[static_cast<size_t> (library.indexOf ("Warm"))].lowGain, 0.5f);
    EXPECT_GE (library.indexOf ("Preset"), 11) << "an empty object is a preset named Preset";
    EXPECT_EQ (library.indexOf ("= Program Settings ="), -1);
    EXPECT_EQ (library.presets[static_cast<size_t> (library.indexOf ("Rain"))], builtInPreset ("Rain")) << "a file never overwrites";
    EXPECT_GE (library.indexOf ("Factory Warm"), 11);
    EXPECT_EQ (library.presets.size(), 14u);
}

// Files made on other systems may end in .VTP; every system preset folder is searched, the first
// one winning a name found in several.
TEST_F (Stores, PresetFilesMatchInAnyLetterCaseAcrossTheSystemFolders)
{
    for (const auto& folder : { folders.defaultPresets, folders.systemPresets[0], folders.systemPresets[1] })
        ASSERT_TRUE (folder.createDirectory());
    folders.defaultPresets.getChildFile ("Loud.VTP").replaceWithText ("{\"name\": \"Loud\"}");
    folders.systemPresets[0].getChildFile ("Deep.Vtp").replaceWithText ("{\"name\": \"Deep\", \"lowGain\": 0.25}");
    folders.systemPresets[1].getChildFile ("Deep.vtp").replaceWithText ("{\"name\": \"Deep\", \"lowGain\": -0.5}");
    folders.systemPresets[1].getChildFile ("Far.vtp").replaceWithText ("{\"name\": \"Far\"}");
    // A name ending .vtp.txt does not count as a preset file.
    folders.systemPresets[1].getChildFile ("Notes.vtp.txt").replaceWithText ("{\"name\": \"Notes\"}");

    const auto library = open();
    EXPECT_GE (library.indexOf ("Loud"), 11);
    ASSERT_GE (library.indexOf ("Deep"), 11);
    // Both system folders hold "Deep"; the first folder's lowGain of 0.25 wins over -0.5.
    EXPECT_EQ (library.presets[static_cast<size_t> (library.indexOf ("Deep"))].lowGain, 0.25f);
    EXPECT_GE (library.indexOf ("Far"), 11);
    EXPECT_EQ (library.indexOf ("Notes"), -1);
}

TEST_F (Stores, ANewPresetFolderReceivesTheNextSave)
{
    auto library = open();
    SettingsPreset deep;
    deep.name = "Deep";
    library.presets.push_back (deep);
    library.savePresetsToDisk();
    const auto chosen = root.getChildFile ("chosen");
    ASSERT_TRUE (chosen.createDirectory());
    library.settings.presetFilesFolder = chosen.getFullPathName();
    library.savePresetsToDisk();
    EXPECT_TRUE (chosen.getChildFile ("Deep.vtp").existsAsFile());
    EXPECT_TRUE (folders.defaultPresets.getChildFile ("Deep.vtp").existsAsFile()) << "the old folder keeps its files";

    chosen.deleteRecursively();
    // Once the chosen folder is gone, the library saves to the default preset folder again.
    EXPECT_EQ (library.getEffectivePresetVtpDirectory(), folders.defaultPresets) << "a vanished folder falls back";
}

TEST_F (Stores, RenamingMovesTheUserPresetFile)
{
    const auto folder = folders.defaultPresets;
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("Warm.vtp").replaceWithText ("warm");
    folder.getChildFile ("Cold.vtp").replaceWithText ("cold");
    // Not opened: the one-row list has no built-ins, so row 0 stands for a user preset here.
    PresetLibrary library (processor, folders);
    library.presets.resize (1);
    const auto renameTo = [&library] (const char* name)
    {
        // std::exchange sets the new name in the list and returns the old one, so the rename sees
        // the list already updated.
        const auto old = std::exchange (library.presets[0].name, name);
        library.renameVtpUserPresetFiles (old, name);
    };

    library.presets[0].name = "Warm";
    renameTo ("warm");
    // A change of letter case only leaves the file as it was, contents included.
    EXPECT_EQ (folder.getChildFile ("Warm.vtp").loadFileAsString(), "warm");
    renameTo ("Default");
    EXPECT_TRUE (folder.getChildFile ("Warm.vtp").existsAsFile()) << "built-in names have no files";
    library.presets[0].name = "Warm";
    // Unlike the named "Frost" file earlier, this plain-text Cold.vtp is replaced by Warm's moved
    // file.
    renameTo ("Cold");
    EXPECT_FALSE (folder.getChildFile ("Warm.vtp").existsAsFile());
    EXPECT_EQ (readJson (folder.getChildFile ("Cold.vtp"))["name"].toString(), "Cold") << "moved over the old file, holding the new name";
}

TEST_F (Stores, TheLegacyFolderMigratesOnce)
{
    ASSERT_TRUE (folders.legacyApplicationSupport.createDirectory());
    const auto legacyJson = folders.legacyApplicationSupport.getChildFile ("settings-presets.json");
    legacyJson.replaceWithText ("{\"presetNameCounter\": 9, \"presets\": [{\"name\": \"Old\"}]}");
    const auto library = open();
    // The legacy JSON is moved away, and its counter and presets are taken up.
    EXPECT_FALSE (legacyJson.exists());
    EXPECT_EQ (library.presetNameCounter, 9);
    EXPECT_GE (library.indexOf ("Old"), 11);

    legacyJson.replaceWithText ("{\"presetNameCounter\": 3}");
    open();
    // A second open in the same process does not migrate the newly written legacy file.
    EXPECT_TRUE (legacyJson.existsAsFile()) << "only once per process";
}

// A host restoring the state tells its listeners of each parameter it sets, on its own thread,
// and may wait for the message thread meanwhile: the message thread must not wait for it then.
TEST_F (Stores, SavingToTheStateNeverWaitsForAHostRestoringItAndLosesNothing)
{
    // The state captured in the block has lowGain 0.3, while the live value is then reset to 0, so
    // the restore's effect can be seen.
    auto library = open();
    setParameter (processor, "lowGain", 0.3f);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    setParameter (processor, "lowGain", 0.0f);
    library.settings.showMainFilterGainUi = true;
    library.savePresetsToState();

    // Stands in for a host that restores state off the message thread. On its first parameter
    // change it signals `restoring`, then blocks for up to 10 s until the message thread signals
    // `answered`.
    struct WaitingHost : juce::AudioProcessorListener
    {
        juce::WaitableEvent restoring, answered;
        std::atomic<bool> told { false }, waitedOut { false };

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            // exchange lets only the first change from a non-message thread block, so the
            // restore's other parameters pass through.
            if (juce::MessageManager::existsAndIsCurrentThread() || told.exchange (true))
                return;
            restoring.signal();
            // Only a message thread that waits for this one leaves it waiting here.
            waitedOut = ! answered.wait (10000);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;
    processor.addListener (&host);
    std::thread restore ([&] { processor.setStateInformation (block.getData(), static_cast<int> (block.getSize())); });
    // From here, the restoring thread is blocked inside the listener callback.
    ASSERT_TRUE (host.restoring.wait (10000));
    // An editor opening now reads the node as it stood; one saving puts it in later.
    PresetLibrary opening (processor, folders);
    opening.loadPresetsFromState();
    // Reads the node as it stood before the restore, which still holds the save made just before.
    EXPECT_TRUE (opening.settings.showMainFilterGainUi);
    library.settings.showMainResonanceUi = true;
    // This save must return while the restoring thread is blocked. If it waited for that thread,
    // `answered` would come only after the 10 s timeout, and waitedOut would be set.
    library.savePresetsToState();
    host.answered.signal();
    restore.join();
    processor.removeListener (&host);
    EXPECT_FALSE (host.waitedOut.load()) << "the message thread waited for the host";

    // The save is not lost: the next state a host reads has it, and the tree takes it soon after.
    const auto nodeIn = [] (const juce::ValueTree& parameters)
    { return static_cast<bool> (parameters.getChildWithName ("SettingsPresets")["showMainResonanceUi"]); };
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // The state a host reads straight away must already contain the save made during the restore.
    const auto content = readPluginState (saved.getData(), saved.getSize());
    ASSERT_TRUE (content.has_value());
    EXPECT_TRUE (nodeIn (content->parameters));
    // The tree itself may take the save only once queued messages run, so messages are pumped
    // until it appears.
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return nodeIn (processor.parameterState.state); }));
    // The restore itself completed: lowGain is back to 0.3 from the block.
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("lowGain")->load(), 0.3f) << "restored";
}

TEST_F (Stores, ProgramUiDefaultsSetUpANewInstance)
{
    setParameter (processor, "autoGainMode", 2.0f);
    setParameter (processor, "outputClipMode", 1.0f);
    auto library = open();
    library.settings.showMainFilterGainUi = true;
    library.settings.editorUiScalePercent = 200;
    library.savePresetsToState();

    // Saving to the state also writes program_ui_defaults.xml: CRLF after the declaration, the
    // scale as the first attribute, booleans as "1", and both choice indices read from the
    // parameters.
    const auto text = folders.applicationSupport.getChildFile ("program_ui_defaults.xml").loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ProgramUiDefaults");
    EXPECT_EQ (xml->getAttributeName (0), "editorUiScalePercent");
    EXPECT_EQ (xml->getStringAttribute ("showMainFilterGainUi"), "1");
    EXPECT_EQ (xml->getIntAttribute ("autoGainModeIndex"), 2);
    EXPECT_EQ (xml->getIntAttribute ("outputClipModeIndex"), 1);

    // A new processor has no SettingsPresets node, so its library takes the scale, the UI flags
    // and the choice indices from the XML file.
    VantrelAudioProcessor fresh;
    PresetLibrary newcomer (fresh, folders);
    newcomer.loadPresetsFromState();
    EXPECT_EQ (newcomer.settings.editorUiScalePercent, 200);
    EXPECT_TRUE (newcomer.settings.showMainFilterGainUi);
    EXPECT_EQ (fresh.autoGainModeIndex.load(), 2);
    EXPECT_EQ (fresh.clipModeIndex.load(), 1);
}

// program_ui_defaults.xml gets the checks of the JSON files before the recursive parser sees it:
// each damaged file below would otherwise set 200 %, exhaust the stack or hang the parser while
// the editor opens.
TEST_F (Stores, DamagedProgramUiDefaultsAreIgnored)
{
    const juce::String open = "<ProgramUiDefaults editorUiScalePercent=\"200\">";
    const auto nested = [&open] (int depth) { return open + juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth) + "</ProgramUiDefaults>"; };
    // Each case, if parsed normally, would set the scale to 200. Every one must leave it at 100:
    // 20 and 140000 levels of nesting, a stray non-UTF-8 byte, a 100000-space comment, a
    // processing instruction before text, and an entity defined in a DOCTYPE.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "nested 20 deep", juce::MemoryBlock (nested (20).toRawUTF8(), nested (20).getNumBytesAsUTF8()) },
        { "nested 140000 deep", juce::MemoryBlock (nested (140000).toRawUTF8(), nested (140000).getNumBytesAsUTF8()) },
        { "not UTF-8", juce::MemoryBlock ("<ProgramUiDefaults editorUiScalePercent=\"200\" x=\"\xc3\"/>", 50) },
        { "oversized", [&open] {
             const auto text = open + "<!--" + juce::String::repeatedString (" ", 100000) + "--></ProgramUiDefaults>";
             return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); }() },
        { "an instruction before text", [&open] {
             const auto text = open + "<?pi ?>text</ProgramUiDefaults>";
             return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); }() },
        { "entities", [] {
             const juce::String text = "<!DOCTYPE p [<!ENTITY s \"200\">]><ProgramUiDefaults editorUiScalePercent=\"&s;\"/>";
             return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); }() },
    };
    const auto file = folders.applicationSupport.getChildFile ("program_ui_defaults.xml");
    for (const auto& [what, bytes] : cases)
    {
        // The folder already exists after the first case; the call only makes sure of it.
        ASSERT_TRUE (folders.applicationSupport.createDirectory());
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        // A new processor per case, so no node left by an earlier case supplies the scale.
        VantrelAudioProcessor fresh;
        PresetLibrary library (fresh, folders);
        library.loadForEditorOpen();
        EXPECT_EQ (library.settings.editorUiScalePercent, 100) << what;
    }
}

TEST_F (Stores, DamagedFilesLoseNothing)
{
    ASSERT_TRUE (folders.applicationSupport.createDirectory());
    ASSERT_TRUE (folders.defaultPresets.createDirectory());
    // The trailing comma and missing closing brace make the list invalid JSON.
    const juce::String handEdited = "{\"presetNameCounter\": 4, \"presets\": [{\"name\": \"Mine\",}]";
    json().replaceWithText (handEdited);

    // 50 MB of garbage, a deeply nested file, wrong types and a name that is not UTF-8.
    {
        juce::FileOutputStream garbage (folders.defaultPresets.getChildFile ("Huge.vtp"));
        // The fixed seed makes the 50 MB of random bytes the same on every run.
        std::mt19937 rng (1);
        std::vector<char> chunk (1 << 20);
        for (int i = 0; i < 50; ++i)
        {
            for (auto& c : chunk)
                c = static_cast<char> (rng());
            garbage.write (chunk.data(), chunk.size());
        }
    }
    folders.defaultPresets.getChildFile ("Deep.vtp").replaceWithText (juce::String::repeatedString ("[", 100000));
    // Wrong types: the number 42 becomes the name "42", the string "lowGain" value falls back to
    // 0, the string "false" reads as false, and null slope falls back to 12.
    folders.defaultPresets.getChildFile ("Types.vtp").replaceWithText ("{\"name\": 42, \"lowGain\": \"x\", \"eqPower\": \"false\", \"overlapSlope\": null}");
    const char notUtf8[] = "{\"name\": \"Bad\xff\xfe\"}";
    folders.defaultPresets.getChildFile ("Bytes.vtp").replaceWithData (notUtf8, sizeof (notUtf8) - 1);
    folders.defaultPresets.getChildFile ("Good.vtp").replaceWithText ("{\"name\": \"Good\"}");

    const auto library = open();
    EXPECT_GE (library.indexOf ("Good"), 11) << "the rest of the list loads";
    const int typed = library.indexOf ("42");
    ASSERT_GE (typed, 11);
    EXPECT_EQ (library.presets[static_cast<size_t> (typed)].lowGain, 0.0f);
    EXPECT_FALSE (library.presets[static_cast<size_t> (typed)].eqPower);
    EXPECT_EQ (library.presets[static_cast<size_t> (typed)].overlapSlope, 12);

    // The unreadable list is kept byte for byte as .bak, and a valid list replaces it.
    const auto backup = json().getSiblingFile ("settings-presets.json.bak");
    ASSERT_TRUE (backup.existsAsFile()) << "the unreadable list is kept";
    EXPECT_EQ (backup.loadFileAsString(), handEdited);
    EXPECT_TRUE (readJson (json()).isObject()) << "and a valid one written";

    // Unwritable folders: no crash, the list and the node are still updated.
    const auto blocked = root.getChildFile ("blocked");
    // A plain file at "blocked" means no folder can be created beneath it.
    ASSERT_TRUE (blocked.replaceWithText ("a file"));
    PresetFolders unwritable { blocked.getChildFile ("support"), folders.legacyApplicationSupport, blocked.getChildFile ("presets"),
                               folders.systemPresets };
    PresetLibrary stuck (processor, unwritable);
    stuck.loadForEditorOpen();
    // Even with its folders impossible to create, the library loads the full list from the node
    // the earlier open() left in the shared processor.
    EXPECT_EQ (stuck.presets.size(), library.presets.size()) << "the node of the previous open still lists everything";
}
} // namespace
