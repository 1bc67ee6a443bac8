/*
 * Resolves the per-user and shared folders and files the program reads and writes. On macOS the
 * paths are fixed under the home folder or /Library; elsewhere they come from XDG environment
 * variables. The helpers in the anonymous namespace pick a base folder, and the public functions
 * add the product's subfolder or file name to it. xdgFolders reads a variable, keeps only its
 * absolute entries and falls back to the given defaults when none are left, so every caller here
 * gets at least one folder.
 */
#include "platform/PlatformFolders.h"

namespace vantrel::platform
{
namespace
{
// The user's home directory as the framework reports it; every home-relative path below starts
// here.
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

#if ! JUCE_MAC
// The absolute folders of a colon-separated XDG list, or the fallback's when it names none.
juce::Array<juce::File> xdgFolders (const char* variable, const juce::StringArray& fallback)
{
    juce::Array<juce::File> folders;
    // An unset variable gives an empty string, which yields only entries that are not absolute.
    // Relative and empty entries are skipped and a repeated path is kept once, so "/a:rel::/a"
    // gives just /a.
    for (const auto& path : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable (variable, {}), ":", {}))
        if (juce::File::isAbsolutePath (path))
            folders.addIfNotAlreadyThere (juce::File (path));
    // Falls back only when no absolute entry remained, so a variable holding only relative paths
    // behaves as if it were unset.
    if (folders.isEmpty())
        for (const auto& path : fallback)
            folders.add (juce::File (path));
    return folders;
}

juce::File xdgFolder (const char* variable, const char* fallbackInHome)
{
    // The fallback list holds exactly one home-relative folder, so getFirst returns the variable's
    // first absolute entry or else ~/fallbackInHome, never an empty file.
    return xdgFolders (variable, { home().getChildFile (fallbackInHome).getFullPathName() }).getFirst();
}
#endif

// The folder that holds per-user application support folders.
juce::File applicationSupportRoot()
{
#if JUCE_MAC
    return home().getChildFile ("Library/Application Support");
#else
    return xdgFolder ("XDG_CONFIG_HOME", ".config");
#endif
}
} // namespace

juce::File applicationSupportFolder()
{
    return applicationSupportRoot().getChildFile ("Quillmoor/Vantrel");
}

juce::File legacyApplicationSupportFolder()
{
    // Same root as applicationSupportFolder, differing only in the spaced subfolder name, so
    // migration moves files within one base folder.
    return applicationSupportRoot().getChildFile ("Quill Moor/Vantrel");
}

juce::File defaultPresetFolder()
{
#if JUCE_MAC
    return home().getChildFile ("Library/Audio/Presets/Quillmoor/Vantrel");
#else
    return xdgFolder ("XDG_DATA_HOME", ".local/share").getChildFile ("Quillmoor/Vantrel/Presets");
#endif
}

juce::Array<juce::File> systemPresetFolders()
{
#if JUCE_MAC
    return { juce::File ("/Library/Audio/Presets/Quillmoor/Vantrel") };
#else
    juce::Array<juce::File> folders;
    // One preset folder per data directory, kept in the variable's order, with the same fallbacks
    // when the variable names no absolute folder.
    for (const auto& data : xdgFolders ("XDG_DATA_DIRS", { "/usr/local/share", "/usr/share" }))
        folders.add (data.getChildFile ("Quillmoor/Vantrel/Presets"));
    return folders;
#endif
}

juce::PropertiesFile::Options standaloneSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vantrel";
    options.filenameSuffix = ".settings";
#if JUCE_MAC
    // With osxLibrarySubFolder set below, the framework joins this under ~/Library/Application
    // Support, which gives the same folder as applicationSupportFolder().
    options.folderName = "Quillmoor/Vantrel";
#else
    // The framework puts Linux settings under ~/<folderName>, or at folderName when it is absolute.
    options.folderName = applicationSupportFolder().getFullPathName();
#endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Changes are written three seconds after the last one rather than on each change.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File standaloneSettingsFile()
{
    // The framework builds the path from the options above, so this follows the same folder, name
    // and suffix rules.
    return standaloneSettingsOptions().getDefaultFile();
}

juce::File legacyStandaloneSettingsFile()
{
    // Same name and suffix as the options' applicationName and filenameSuffix, but without a
    // product subfolder.
    return applicationSupportRoot().getChildFile ("Vantrel.settings");
}

juce::File allUsersSettingsFile()
{
#if JUCE_MAC
    auto options = standaloneSettingsOptions();
    // Only commonToAllUsers changes, which makes the framework use the machine-wide /Library
    // instead of the user's Library.
    options.commonToAllUsers = true;
    return options.getDefaultFile();
#else
    // The list is never empty because its fallback holds /etc/xdg, so getFirst below always has a
    // folder to return.
    const auto candidates = xdgFolders ("XDG_CONFIG_DIRS", { "/etc/xdg" });
    for (const auto& folder : candidates)
        if (const auto file = folder.getChildFile ("Quillmoor/Vantrel/Vantrel.settings"); file.existsAsFile())
            return file;
    return candidates.getFirst().getChildFile ("Quillmoor/Vantrel/Vantrel.settings");
#endif
}
} // namespace vantrel::platform
