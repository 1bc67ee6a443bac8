#include "presets/PresetLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/PlatformFolders.h"
#include "presets/ProgramUiDefaults.h"
#include "processor/VantrelAudioProcessor.h"
#include "state/SafeTreeReader.h"
#include "text/TextChecks.h"

#include <mutex>
#include <optional>
#include <set>

namespace vantrel
{
namespace
{
// A single preset is a few hundred bytes; anything far larger is not one.
constexpr juce::int64 kMaximumPresetFileBytes = 1 << 20;
constexpr juce::int64 kMaximumPresetListBytes = 64 << 20;

const juce::Identifier settingsPresetsType ("SettingsPresets");
const juce::Identifier presetType ("Preset");

// Parsed JSON of a file, or nothing when the file is missing, oversized, not UTF-8, nested
// absurdly deep or not JSON.
std::optional<juce::var> readJsonFile (const juce::File& file, juce::int64 maximumBytes)
{
    if (! file.existsAsFile() || file.getSize() > maximumBytes)
        return std::nullopt;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return std::nullopt;
    return parseJsonSafely (bytes.getData(), bytes.getSize());
}

bool writeText (const juce::File& file, const juce::String& text)
{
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
} // namespace

PresetFolders PresetFolders::platformDefaults()
{
    return { platform::applicationSupportFolder(), platform::legacyApplicationSupportFolder(), platform::defaultPresetFolder(),
             platform::systemPresetFolders() };
}

void moveFileIfTargetMissing (const juce::File& source, const juce::File& target)
{
    if (! source.existsAsFile() || target.existsAsFile())
        return;
    if (! target.getParentDirectory().createDirectory())
        return;
    if (! source.moveFileTo (target) && source.copyFileTo (target))
        source.deleteFile();
}

PresetLibrary::PresetLibrary (VantrelAudioProcessor& p, PresetFolders f) : processor (p), folders (std::move (f)) {}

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
    static std::set<juce::String> migrated;
    {
        const std::lock_guard<std::mutex> lock (mutex);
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
    readSharedPresetList();
    loadPresetsFromState();
    mergeBuiltInPresets (presets);
    refreshPresetsMergeFromAudioPresetFolder();
    savePresetsToDisk();
    savePresetsToState();
    const int rows = static_cast<int> (presets.size());
    lastPresetIndex = pendingPresetIndex >= 0 && pendingPresetIndex < rows ? pendingPresetIndex : 0;
}

void PresetLibrary::loadForReading()
{
    presets.clear();
    readSharedPresetList();
    mergeBuiltInPresets (presets);
    refreshPresetsMergeFromAudioPresetFolder();
}

void PresetLibrary::readSharedPresetList()
{
    const auto file = settingsPresetsFile();
    if (! file.existsAsFile())
        return;
    const auto json = readJsonFile (file, kMaximumPresetListBytes);
    auto* root = json.has_value() ? json->getDynamicObject() : nullptr;
    if (root == nullptr)
    {
        sharedListUnreadable = true;
        return;
    }
    const int counter = root->hasProperty ("presetNameCounter") ? intFromVar (root->getProperty ("presetNameCounter"), 1) : 1;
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
        file.copyFileTo (backup.exists() ? backup.getNonexistentSibling (false) : backup);
    }
    sharedListUnreadable = false;
}

void PresetLibrary::savePresetsToDisk()
{
    auto root = std::make_unique<juce::DynamicObject>();
    root->setProperty ("presetNameCounter", presetNameCounter);
    juce::Array<juce::var> list;
    for (const auto& preset : presets)
    {
        auto object = std::make_unique<juce::DynamicObject>();
        fillDynamicObjectFromPreset (preset, *object);
        list.add (juce::var (object.release()));
    }
    root->setProperty ("presets", list);

    migrateLegacyApplicationSupportFiles();
    folders.applicationSupport.createDirectory();
    backUpUnreadableSharedList();
    writeText (settingsPresetsFile(), juce::JSON::toString (juce::var (root.release()), true));

    const auto folder = getEffectivePresetVtpDirectory();
    folder.createDirectory();
    for (const auto& preset : presets)
        if (! isBuiltInPresetName (preset.name))
            writeText (folder.getChildFile (presetDisplayNameToVtpFileName (preset.name)), presetToJson (preset));
}

void PresetLibrary::savePresetsToState (int selectedRow)
{
    auto& tree = processor.parameterState.state;
    const auto old = tree.getChildWithName (settingsPresetsType);
    if (old.isValid())
        tree.removeChild (old, nullptr);

    const int rows = static_cast<int> (presets.size());
    const int selected = rows == 0 ? 0 : (selectedRow >= 0 && selectedRow < rows ? selectedRow : juce::jlimit (0, rows - 1, lastPresetIndex));

    juce::ValueTree node (settingsPresetsType);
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
    tree.appendChild (node, nullptr);

    juce::XmlElement defaults ("ProgramUiDefaults");
    defaults.setAttribute ("editorUiScalePercent", settings.editorUiScalePercent);
    defaults.setAttribute ("showMainFilterGainUi", settings.showMainFilterGainUi);
    defaults.setAttribute ("showMainResonanceUi", settings.showMainResonanceUi);
    defaults.setAttribute ("pluginGlobalTooltipsEnabled", settings.globalTooltipsEnabled);
    const auto* autoGain = processor.parameterState.getParameter (ids::autoGainMode);
    defaults.setAttribute ("autoGainModeIndex", autoGain != nullptr ? juce::roundToInt (autoGain->convertFrom0to1 (autoGain->getValue())) : 0);
    defaults.setAttribute ("outputClipModeIndex", processor.clipModeIndex.load());
    migrateLegacyApplicationSupportFiles();
    folders.applicationSupport.createDirectory();
    defaults.writeTo (programUiDefaultsFile());
}

void PresetLibrary::loadPresetsFromState()
{
    const auto node = processor.parameterState.state.getChildWithName (settingsPresetsType);
    if (node.isValid())
    {
        presets.clear();
        presetNameCounter = integerProperty (node, "presetNameCounter", 1);
        pendingPresetIndex = integerProperty (node, "selectedPresetIndex", -1);
        settings.globalTooltipsEnabled = integerProperty (node, "globalTooltipsEnabled", 0) != 0;
        settings.showMainFilterGainUi = integerProperty (node, "showMainFilterGainUi", 0) != 0;
        settings.showMainResonanceUi = integerProperty (node, "showMainResonanceUi", 0) != 0;
        const int scale = integerProperty (node, "editorUiScalePercent", 100);
        settings.editorUiScalePercent = scale == 200 ? 200 : 100;
        settings.presetFilesFolder = node.getProperty ("presetFilesFolder").toString();
        settings.motionRecFilesFolder = node.getProperty ("motionRecFilesFolder").toString();
        processor.setMidiLearnActive (integerProperty (node, "midiLearnActive", 0) != 0);
        for (const auto& child : node)
            if (child.hasType (presetType))
                presets.push_back (presetFromNode (child));
        return;
    }

    migrateLegacyApplicationSupportFiles();
    const auto file = programUiDefaultsFile();
    juce::MemoryBlock bytes;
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
    auto searched = folders.systemPresets;
    searched.insert (0, getEffectivePresetVtpDirectory());
    for (const auto& folder : searched)
    {
        if (! folder.isDirectory())
            continue;
        // The framework matches the pattern ignoring case, so ".VTP" files count as well.
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.vtp"))
        {
            const auto json = readJsonFile (file, kMaximumPresetFileBytes);
            auto* object = json.has_value() ? json->getDynamicObject() : nullptr;
            if (object == nullptr)
                continue;
            auto preset = presetFromObject (*object);
            if (preset.name.isEmpty())
                preset.name = file.getFileNameWithoutExtension();
            if (preset.name.trim().equalsIgnoreCase (kProgramSettingsEntryName) || indexOf (preset.name) >= 0)
                continue;
            presets.push_back (std::move (preset));
        }
    }
}

void PresetLibrary::renameVtpUserPresetFiles (const juce::String& oldName, const juce::String& newName)
{
    if (isBuiltInPresetName (oldName) || isBuiltInPresetName (newName) || oldName.equalsIgnoreCase (newName))
        return;
    const auto folder = getEffectivePresetVtpDirectory();
    const auto from = folder.getChildFile (presetDisplayNameToVtpFileName (oldName));
    const auto to = folder.getChildFile (presetDisplayNameToVtpFileName (newName));
    if (! from.existsAsFile())
        return;
    if (to.existsAsFile())
        to.deleteFile();
    from.moveFileTo (to);
}

juce::File PresetLibrary::getEffectivePresetVtpDirectory() const
{
    if (settings.presetFilesFolder.isNotEmpty() && juce::File::isAbsolutePath (settings.presetFilesFolder))
        if (const juce::File chosen (settings.presetFilesFolder); chosen.isDirectory())
            return chosen;
    folders.defaultPresets.createDirectory();
    return folders.defaultPresets;
}
} // namespace vantrel
