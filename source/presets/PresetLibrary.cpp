/*
 * Keeps the user's preset list in three places and reconciles them. These are a shared JSON list
 * in the application support folder, a settings node in the processor's state, and one .vtp file
 * per user preset in the effective preset folder; read-only system folders add more presets.
 * Loading starts from the shared list, lets a state node replace it, merges in built-in presets
 * and then adds any .vtp file whose name is not yet listed. Saving writes the list, its files and
 * the state back. Save, rename and delete all map rows to files through assignVtpFiles, so they
 * agree on which file each preset owns.
 */
#include "presets/PresetLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/PlatformFolders.h"
#include "presets/ProgramUiDefaults.h"
#include "processor/VantrelAudioProcessor.h"
#include "state/SafeTreeReader.h"
#include "text/TextChecks.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace vantrel
{
namespace
{
// A single preset is a few hundred bytes; anything far larger is not one.
constexpr juce::int64 kMaximumPresetFileBytes = 1 << 20;
// The shared list holds every preset, so its cap is larger than the cap for a single file.
constexpr juce::int64 kMaximumPresetListBytes = 64 << 20;

// Type of the state-tree children that loadPresetsFromState reads back as presets.
const juce::Identifier presetType ("Preset");

// Parsed JSON of a file, or nothing when the file is missing, oversized, not UTF-8, nested
// absurdly deep or not JSON.
std::optional<juce::var> readJsonFile (const juce::File& file, juce::int64 maximumBytes)
{
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (! file.existsAsFile() || file.getSize() > maximumBytes)
        return std::nullopt;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return std::nullopt;
    return parseJsonSafely (bytes.getData(), bytes.getSize());
}

bool writeText (const juce::File& file, const juce::String& text)
{
    // Writes without UTF-16 or a byte-order mark and with CRLF line ends; the result is false when
    // the replacement fails.
    return replaceFileAtomically (file, [&text] (juce::OutputStream& out) {
               return out.writeText (text, false, false, "\r\n");
           })
        .wasOk();
}

SettingsPreset presetFromObject (const juce::DynamicObject& object)
{
    SettingsPreset preset;
    presetFromDynamicObject (object, preset);
    return preset;
}

// The preset a .vtp file holds; a file without a name of its own names it. Nothing when the file
// is missing or holds no preset object.
std::optional<SettingsPreset> readVtpFile (const juce::File& file)
{
    const auto json = readJsonFile (file, kMaximumPresetFileBytes);
    auto* object = json.has_value() ? json->getDynamicObject() : nullptr;
    if (object == nullptr)
        return std::nullopt;
    auto preset = presetFromObject (*object);
    // A file "Warm Bass.vtp" whose JSON has no name yields a preset called Warm Bass.
    if (preset.name.isEmpty())
        preset.name = file.getFileNameWithoutExtension();
    return preset;
}

// Whether `file` holds the preset called `name` (ignoring case).
bool holdsPreset (const juce::File& file, const juce::String& name)
{
    const auto preset = readVtpFile (file);
    return preset.has_value() && preset->name.equalsIgnoreCase (name);
}

// Moves a file, also where the two names differ only in letter case on a file system that ignores
// it (a plain move would first delete the target, which is the source).
bool moveFile (const juce::File& from, const juce::File& to)
{
    // Only a difference in case alone takes the detour: "Bass.vtp" to "bass.vtp" moves through a
    // fresh sibling name first. Identical paths and different names move directly.
    if (from.getFullPathName() != to.getFullPathName() && from.getFullPathName().equalsIgnoreCase (to.getFullPathName()))
    {
        const auto step = from.getNonexistentSibling (false);
        return from.moveFileTo (step) && step.moveFileTo (to);
    }
    return from.moveFileTo (to);
}

juce::String quoted (const juce::String& text) { return "\"" + text + "\""; }
juce::String quoted (const juce::File& file) { return quoted (file.getFullPathName()); }

// What the user is told about a file that still holds a preset that is gone from the list.
juce::String comesBack (const juce::File& file, const juce::String& name, const char* failure)
{
    return "The file " + quoted (file) + " could not be " + failure + ", so " + quoted ("Refresh from disk...") + " would bring "
           + quoted (name) + " back.";
}

// A numbered sibling is tried only this far; a folder needing more is beyond help.
constexpr int kMaximumNumberedFiles = 999;

// Which of a preset's files `fileName` is, by the preset's plain file name: 1 for the plain name,
// n for "<plain name> (n).vtp", 0 for a file of another preset. Letter case is ignored.
int siblingNumber (const juce::String& fileName, const juce::String& plain)
{
    if (fileName.equalsIgnoreCase (plain))
        return 1;
    // For the plain name "Bass.vtp" the stem is "Bass (", so "bass (12).VTP" gives 12. The stem
    // drops the plain name's last four characters.
    const auto stem = plain.dropLastCharacters (4) + " (";
    const juce::String end (").vtp");
    // A name no longer than stem plus end leaves no digits, as in "Bass ().vtp".
    if (fileName.length() <= stem.length() + end.length() || ! fileName.startsWithIgnoreCase (stem) || ! fileName.endsWithIgnoreCase (end))
        return 0;
    const auto digits = fileName.substring (stem.length(), fileName.length() - end.length());
    // At most three digits and no leading zero, so each number has one spelling: "(02)" and
    // "(1000)" are rejected, in line with kMaximumNumberedFiles.
    if (digits.length() > 3 || ! digits.containsOnly ("0123456789") || digits.startsWithChar ('0'))
        return 0;
    const int number = digits.getIntValue();
    // "(1)" is rejected because number 1 stands for the plain name itself.
    return number >= 2 ? number : 0;
}
} // namespace

PresetFolders PresetFolders::platformDefaults()
{
    return { platform::applicationSupportFolder(), platform::legacyApplicationSupportFolder(), platform::defaultPresetFolder(),
             platform::systemPresetFolders() };
}

void moveFileIfTargetMissing (const juce::File& source, const juce::File& target)
{
    // Never overwrites anything: an existing target wins and the source stays where it is.
    if (! source.existsAsFile() || target.existsAsFile())
        return;
    if (! target.getParentDirectory().createDirectory())
        return;
    // Falls back to copying when the move fails, and deletes the source only after the copy
    // succeeded.
    if (! source.moveFileTo (target) && source.copyFileTo (target))
        source.deleteFile();
}

PresetLibrary::PresetLibrary (VantrelAudioProcessor& p, PresetFolders f) : processor (p), folders (std::move (f)) {}

// Case-insensitive linear search; the first match wins, and -1 means absent.
int PresetLibrary::indexOf (const juce::String& name) const
{
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name.equalsIgnoreCase (name))
            return static_cast<int> (i);
    return -1;
}

void PresetLibrary::migrateLegacyApplicationSupportFiles()
{
    // Once per process and folder: files put into the old folder later are left alone.
    static std::mutex mutex;
    // Keyed by full folder path, so libraries with different support folders each migrate once.
    static std::set<juce::String> migrated;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The lock covers only this check-and-insert; the file moves below run outside it.
        if (! migrated.insert (folders.applicationSupport.getFullPathName()).second)
            return;
    }
    folders.applicationSupport.createDirectory();
    for (const auto* name : { "settings-presets.json", "program_ui_defaults.xml" })
        moveFileIfTargetMissing (folders.legacyApplicationSupport.getChildFile (name), folders.applicationSupport.getChildFile (name));
}

void PresetLibrary::loadForEditorOpen()
{
    presets.clear();
    migrateLegacyApplicationSupportFiles();
    // Order matters. The state node, if present, replaces the shared list, built-ins are merged
    // next, and .vtp files only add names not yet listed, so a listed preset wins over its file.
    readSharedPresetList();
    loadPresetsFromState();
    mergeBuiltInPresets (presets);
    refreshPresetsMergeFromAudioPresetFolder();
    // The row the combo boxes will show, so that the state saved now already says it; a stored row
    // at or past the end shows the last one.
    const int rows = static_cast<int> (presets.size());
    // pendingPresetIndex comes from the shared list or the state. A value of -1 (none) becomes row
    // 0, and with 5 rows a stored 9 becomes row 4.
    lastPresetIndex = rows == 0 ? 0 : juce::jlimit (0, rows - 1, std::max (pendingPresetIndex, 0));
    // Saving at once writes the merged list back to disk and into the state.
    savePresetsToDisk();
    savePresetsToState();
}

void PresetLibrary::loadForReading()
{
    // Unlike loadForEditorOpen, this neither consults the state node nor saves anything.
    presets.clear();
    readSharedPresetList();
    mergeBuiltInPresets (presets);
    refreshPresetsMergeFromAudioPresetFolder();
}

void PresetLibrary::readSharedPresetList()
{
    const auto file = settingsPresetsFile();
    // A missing file is not an error: sharedListUnreadable stays clear and the next save creates
    // the file.
    if (! file.existsAsFile())
        return;
    const auto json = readJsonFile (file, kMaximumPresetListBytes);
    auto* root = json.has_value() ? json->getDynamicObject() : nullptr;
    if (root == nullptr)
    {
        // Marks the list so the next save backs it up before overwriting it.
        sharedListUnreadable = true;
        return;
    }
    const int counter = root->hasProperty ("presetNameCounter") ? intFromVar (root->getProperty ("presetNameCounter"), 1) : 1;
    // Counters below 2 become 1, and a missing property also gives 1.
    presetNameCounter = counter < 2 ? 1 : counter;
    pendingPresetIndex = root->hasProperty ("selectedPresetIndex") ? intFromVar (root->getProperty ("selectedPresetIndex"), -1) : -1;
    if (const auto* list = root->getProperty ("presets").getArray())
        for (const auto& element : *list)
            if (auto* object = element.getDynamicObject())
                presets.push_back (presetFromObject (*object));
}

// A list that could not be read is kept beside the new one rather than silently overwritten.
void PresetLibrary::backUpUnreadableSharedList()
{
    if (! sharedListUnreadable)
        return;
    const auto file = settingsPresetsFile();
    if (file.existsAsFile())
    {
        const auto backup = file.getSiblingFile (file.getFileName() + ".bak");
        // An existing .bak is kept and the copy goes to a fresh sibling name, so a later backup
        // never overwrites an earlier one.
        file.copyFileTo (backup.exists() ? backup.getNonexistentSibling (false) : backup);
    }
    // Cleared whether or not the copy succeeded, so the backup is tried once per unreadable read.
    sharedListUnreadable = false;
}

PresetFileReport PresetLibrary::savePresetsToDisk()
{
    PresetFileReport report;
    auto root = std::make_unique<juce::DynamicObject>();
    root->setProperty ("presetNameCounter", presetNameCounter);
    juce::Array<juce::var> list;
    for (const auto& preset : presets)
    {
        auto object = std::make_unique<juce::DynamicObject>();
        fillDynamicObjectFromPreset (preset, *object);
        // The var takes ownership of each released object.
        list.add (juce::var (object.release()));
    }
    root->setProperty ("presets", list);

    // Migration runs first, so a legacy list is moved in before this write creates the target and
    // blocks the move.
    migrateLegacyApplicationSupportFiles();
    folders.applicationSupport.createDirectory();
    backUpUnreadableSharedList();
    if (! writeText (settingsPresetsFile(), juce::JSON::toString (juce::var (root.release()), true)))
        report.problems.add ("The preset list could not be written to " + quoted (settingsPresetsFile()) + ".");

    const auto folder = getEffectivePresetVtpDirectory();
    // A folder that is set but isn't an existing absolute directory is reported, because
    // getEffectivePresetVtpDirectory has fallen back to the default folder.
    if (settings.presetFilesFolder.isNotEmpty() && ! chosenPresetFolder().has_value())
        report.problems.add ("The preset folder " + quoted (settings.presetFilesFolder) + " is missing, so preset files go to "
                             + quoted (folder) + ".");
    folder.createDirectory();
    // Files are assigned for all rows at once, so presets whose names map to the same file name
    // get different numbered files.
    const auto files = assignVtpFiles (presets);
    juce::StringArray unwritten;
    for (size_t row = 0; row < presets.size(); ++row)
        if (! isBuiltInPresetName (presets[row].name))
            if (files[row] == juce::File() || ! writeText (files[row], presetToJson (presets[row])))
                unwritten.add (quoted (presets[row].name));
    if (! unwritten.isEmpty())
        report.problems.add ("These presets could not be saved as files in " + quoted (folder) + ": " + unwritten.joinIntoString (", ") + ".");
    return report;
}

std::vector<juce::File> PresetLibrary::assignVtpFiles (const std::vector<SettingsPreset>& list, const juce::File& vacating) const
{
    const auto folder = getEffectivePresetVtpDirectory();
    juce::StringArray present;
    // The folder is listed once for all rows; files chosen during this call are tracked through
    // taken, not by listing again.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
        present.add (file.getFileName());
    std::vector<juce::File> files (list.size());
    std::set<juce::String> taken; // lower case: the file system may ignore letter case
    // Caches the preset name each file holds by full path, so each file is parsed at most once per
    // call.
    std::map<juce::String, std::optional<juce::String>> heldNames;
    // The name of the preset a file holds, empty when it holds none; nothing when it is missing.
    const auto holderOf = [&] (const juce::File& file) -> std::optional<juce::String>
    {
        // The vacating file counts as missing, so a rename may reuse the slot its own source
        // frees.
        if (file == vacating || ! file.existsAsFile())
            return std::nullopt;
        auto [entry, added] = heldNames.try_emplace (file.getFullPathName());
        if (added)
        {
            const auto preset = readVtpFile (file);
            entry->second = preset.has_value() ? preset->name : juce::String();
        }
        return entry->second;
    };

    for (size_t row = 0; row < list.size(); ++row)
    {
        const auto& name = list[row].name;
        if (isBuiltInPresetName (name))
            continue;
        const auto plain = presetDisplayNameToVtpFileName (name);
        const auto candidate = [&] (int number)
        {
            // Number 1 is the plain file name; other numbers give names such as "Bass (3).vtp".
            return folder.getChildFile (number == 1 ? plain : plain.dropLastCharacters (4) + " (" + juce::String (number) + ").vtp");
        };
        const auto isTaken = [&] (const juce::File& file) { return taken.count (file.getFileName().toLowerCase()) > 0; };
        // The highest number already on disk for this plain name; the search goes on past a free
        // slot while a higher file might still hold this preset.
        int lastPresent = 0;
        for (const auto& fileName : present)
            lastPresent = std::max (lastPresent, siblingNumber (fileName, plain));

        // The file that holds this preset already, wherever it lies among the numbered ones; else
        // the first one free: missing, or holding no preset. A file holding another preset is
        // never written over.
        juce::File chosen, firstFree;
        for (int number = 1; number <= kMaximumNumberedFiles && chosen == juce::File(); ++number)
        {
            // Stops once a free slot is known and no higher file exists. With Bass.vtp and Bass
            // (2).vtp both holding other presets, (3) is free, the loop breaks at 4 and Bass
            // (3).vtp is chosen.
            if (number > lastPresent && firstFree != juce::File())
                break;
            const auto file = candidate (number);
            // A file given to an earlier row is skipped even if it holds this name, so duplicate
            // names get separate files.
            if (isTaken (file))
                continue;
            const auto holder = holderOf (file);
            if (holder.has_value() && holder->equalsIgnoreCase (name))
                chosen = file;
            else if ((! holder.has_value() || holder->isEmpty()) && firstFree == juce::File())
                firstFree = file;
        }
        if (chosen == juce::File())
            chosen = firstFree;
        // Empty only when all 999 slots are taken or hold other presets, and then the row gets no
        // file.
        if (chosen != juce::File())
        {
            taken.insert (chosen.getFileName().toLowerCase());
            files[row] = chosen;
        }
    }
    return files;
}

void PresetLibrary::deleteLeftOverCopies (const juce::String& name, int leavingRow, PresetFileReport& report) const
{
    // Built-ins have no files to clean up.
    if (isBuiltInPresetName (name))
        return;
    // Another row still carrying this name (ignoring case) still uses the files, so nothing is
    // deleted.
    for (size_t row = 0; row < presets.size(); ++row)
        if (static_cast<int> (row) != leavingRow && presets[row].name.equalsIgnoreCase (name))
            return;
    const auto plain = presetDisplayNameToVtpFileName (name);
    for (const auto& file : getEffectivePresetVtpDirectory().findChildFiles (juce::File::findFiles, false))
        if (siblingNumber (file.getFileName(), plain) > 0 && holdsPreset (file, name) && ! file.deleteFile())
            report.problems.add (comesBack (file, name, "deleted"));
}

juce::File PresetLibrary::vtpFileOf (int row) const
{
    if (row < 0 || row >= static_cast<int> (presets.size()))
        return {};
    // Computes the full assignment so the row gets the same file a save would give it, which costs
    // one folder scan per call.
    return assignVtpFiles (presets)[static_cast<size_t> (row)];
}

void PresetLibrary::savePresetsToState (int selectedRow)
{
    const int rows = static_cast<int> (presets.size());
    // An out-of-range selectedRow falls back to lastPresetIndex, clamped: with 3 rows, a
    // lastPresetIndex of 7 stores 2.
    const int selected = rows == 0 ? 0 : (selectedRow >= 0 && selectedRow < rows ? selectedRow : juce::jlimit (0, rows - 1, lastPresetIndex));

    juce::ValueTree node (kSettingsPresetsNodeType);
    node.setProperty ("presetNameCounter", presetNameCounter, nullptr);
    node.setProperty ("globalTooltipsEnabled", settings.globalTooltipsEnabled, nullptr);
    node.setProperty ("showMainFilterGainUi", settings.showMainFilterGainUi, nullptr);
    node.setProperty ("showMainResonanceUi", settings.showMainResonanceUi, nullptr);
    node.setProperty ("editorUiScalePercent", settings.editorUiScalePercent, nullptr);
    node.setProperty ("presetFilesFolder", settings.presetFilesFolder, nullptr);
    node.setProperty ("motionRecFilesFolder", settings.motionRecFilesFolder, nullptr);
    node.setProperty ("midiLearnActive", processor.isMidiLearnActive(), nullptr);
    node.setProperty ("selectedPresetIndex", selected, nullptr);
    for (const auto& preset : presets)
        node.appendChild (presetToNode (preset), nullptr);
    processor.stateTree.putSettingsPresetsNode (std::move (node));

    // These defaults are what loadPresetsFromState falls back on when the state has no settings
    // node.
    juce::XmlElement defaults ("ProgramUiDefaults");
    defaults.setAttribute ("editorUiScalePercent", settings.editorUiScalePercent);
    defaults.setAttribute ("showMainFilterGainUi", settings.showMainFilterGainUi);
    defaults.setAttribute ("showMainResonanceUi", settings.showMainResonanceUi);
    defaults.setAttribute ("pluginGlobalTooltipsEnabled", settings.globalTooltipsEnabled);
    const auto* autoGain = processor.parameterState.getParameter (ids::autoGainMode);
    // Stored as the plain choice index, or 0 when the parameter is missing.
    defaults.setAttribute ("autoGainModeIndex", autoGain != nullptr ? juce::roundToInt (autoGain->convertFrom0to1 (autoGain->getValue())) : 0);
    defaults.setAttribute ("outputClipModeIndex", processor.clipModeIndex.load());
    // Migration runs before the write, so the legacy defaults file is not blocked by a newly
    // written target.
    migrateLegacyApplicationSupportFiles();
    folders.applicationSupport.createDirectory();
    defaults.writeTo (programUiDefaultsFile());
}

void PresetLibrary::loadPresetsFromState()
{
    const auto node = processor.stateTree.copySettingsPresetsNode();
    if (node.isValid())
    {
        presets.clear();
        presetNameCounter = integerProperty (node, "presetNameCounter", 1);
        pendingPresetIndex = integerProperty (node, "selectedPresetIndex", -1);
        settings.globalTooltipsEnabled = integerProperty (node, "globalTooltipsEnabled", 0) != 0;
        settings.showMainFilterGainUi = integerProperty (node, "showMainFilterGainUi", 0) != 0;
        settings.showMainResonanceUi = integerProperty (node, "showMainResonanceUi", 0) != 0;
        const int scale = integerProperty (node, "editorUiScalePercent", 100);
        // Only 200 is kept as it is; any other scale, such as 150, becomes 100.
        settings.editorUiScalePercent = scale == 200 ? 200 : 100;
        settings.presetFilesFolder = node.getProperty ("presetFilesFolder").toString();
        settings.motionRecFilesFolder = node.getProperty ("motionRecFilesFolder").toString();
        processor.setMidiLearnActive (integerProperty (node, "midiLearnActive", 0) != 0);
        for (const auto& child : node)
            if (child.hasType (presetType))
                presets.push_back (presetFromNode (child));
        // A state node wins outright; the UI defaults file is read only when no node exists.
        return;
    }

    migrateLegacyApplicationSupportFiles();
    const auto file = programUiDefaultsFile();
    juce::MemoryBlock bytes;
    // A missing, oversized or unreadable file leaves the settings unchanged.
    if (! file.existsAsFile() || file.getSize() > kMaximumProgramUiDefaultsBytes || ! file.loadFileAsData (bytes))
        return;
    const auto defaults = parseProgramUiDefaults (bytes.getData(), bytes.getSize());
    if (! defaults.has_value())
        return;
    settings.editorUiScalePercent = defaults->editorUiScalePercent;
    settings.globalTooltipsEnabled = defaults->globalTooltipsEnabled;
    settings.showMainFilterGainUi = defaults->showMainFilterGainUi;
    settings.showMainResonanceUi = defaults->showMainResonanceUi;
    for (const auto& [index, id] : { std::pair { defaults->autoGainModeIndex, ids::autoGainMode }, { defaults->outputClipModeIndex, ids::outputClipMode } })
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameterState.getParameter (id)))
            choice->setValueNotifyingHost (choice->convertTo0to1 (static_cast<float> (juce::jlimit (0, choice->choices.size() - 1, index))));
}

void PresetLibrary::refreshPresetsMergeFromAudioPresetFolder()
{
    // The effective preset folder is searched before the system folders, so a user file wins a
    // name found in both.
    auto searched = folders.systemPresets;
    searched.insert (0, getEffectivePresetVtpDirectory());
    for (const auto& folder : searched)
    {
        if (! folder.isDirectory())
            continue;
        // The framework matches the pattern ignoring case, so ".VTP" files count as well.
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.vtp"))
        {
            auto preset = readVtpFile (file);
            // Names already listed, including files read earlier in this loop, are skipped, as is
            // any preset whose trimmed name equals kProgramSettingsEntryName.
            if (! preset.has_value() || preset->name.trim().equalsIgnoreCase (kProgramSettingsEntryName) || indexOf (preset->name) >= 0)
                continue;
            presets.push_back (std::move (*preset));
        }
    }
}

PresetFileReport PresetLibrary::renameVtpUserPresetFiles (const juce::String& oldName, const juce::String& newName)
{
    PresetFileReport report;
    const int index = indexOf (newName);
    // Runs after the list already holds the new name, so the row is found by newName. A missing
    // row, a built-in on either side or a change of case alone leaves the files as they are.
    if (index < 0 || isBuiltInPresetName (oldName) || isBuiltInPresetName (newName) || oldName.equalsIgnoreCase (newName))
        return report;
    const auto row = static_cast<size_t> (index);
    // The list rebuilt with the old name gives back the file that row owned before the rename.
    auto before = presets;
    before[row].name = oldName;
    const auto from = assignVtpFiles (before)[row];
    if (from.existsAsFile())
    {
        // The source is passed as vacating, so the search for a target may reuse its slot.
        const auto to = assignVtpFiles (presets, from)[row];
        if (to == juce::File() || ! moveFile (from, to))
        {
            report.problems.add (comesBack (from, oldName, "renamed"));
            return report;
        }
        // From now on it holds the new name; holding the old one, it would count as another
        // preset's, and the next save would pass it by.
        if (! writeText (to, presetToJson (presets[row])))
        {
            report.problems.add (comesBack (to, oldName, "rewritten"));
            return report;
        }
    }
    // -1 because the renamed row no longer carries oldName; only a row still named oldName keeps
    // those files.
    deleteLeftOverCopies (oldName, -1, report);
    return report;
}

PresetFileReport PresetLibrary::deleteVtpUserPresetFile (int row)
{
    PresetFileReport report;
    if (row < 0 || row >= static_cast<int> (presets.size()) || isBuiltInPresetName (presets[static_cast<size_t> (row)].name))
        return report;
    const auto name = presets[static_cast<size_t> (row)].name;
    const auto file = vtpFileOf (row);
    // The file is deleted only while it still holds this name, so a file since given to another
    // preset survives.
    if (file.existsAsFile() && holdsPreset (file, name))
    {
        if (! file.deleteFile())
            report.problems.add (comesBack (file, name, "deleted"));
    }
    else
    {
        // The preset's file was replaced on disk since: whatever it holds now is somebody's.
        const auto plain = getEffectivePresetVtpDirectory().getChildFile (presetDisplayNameToVtpFileName (name));
        // Reports whichever file is there: the assigned one if it exists, else the plain-name
        // file.
        if (const auto kept = file.existsAsFile() ? file : plain; kept.existsAsFile())
            report.problems.add ("The file " + quoted (kept) + " no longer holds the preset " + quoted (name) + ", so it was kept.");
    }
    // Passing row leaves this row out of the still-in-use check, so the remaining copies go unless
    // another row shares the name.
    deleteLeftOverCopies (name, row, report);
    return report;
}

std::optional<juce::File> PresetLibrary::chosenPresetFolder() const
{
    // Only an absolute path to an existing directory counts; a relative or stale path yields
    // nothing.
    if (settings.presetFilesFolder.isNotEmpty() && juce::File::isAbsolutePath (settings.presetFilesFolder))
        if (const juce::File chosen (settings.presetFilesFolder); chosen.isDirectory())
            return chosen;
    return std::nullopt;
}

juce::File PresetLibrary::getEffectivePresetVtpDirectory() const
{
    if (const auto chosen = chosenPresetFolder())
        return *chosen;
    // Creating the default folder here hands callers an existing directory; a failure to create it
    // is not reported.
    folders.defaultPresets.createDirectory();
    return folders.defaultPresets;
}
} // namespace vantrel
