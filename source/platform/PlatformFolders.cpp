#include "platform/PlatformFolders.h"

namespace vantrel::platform
{
namespace
{
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// The folder that holds per-user application support folders.
juce::File applicationSupportRoot()
{
#if JUCE_MAC
    return home().getChildFile ("Library/Application Support");
#else
    return home().getChildFile (".config");
#endif
}
} // namespace

juce::File applicationSupportFolder()
{
    return applicationSupportRoot().getChildFile ("Quillmoor/Vantrel");
}

juce::File legacyApplicationSupportFolder()
{
    return applicationSupportRoot().getChildFile ("Quill Moor/Vantrel");
}

juce::File defaultPresetFolder()
{
#if JUCE_MAC
    return home().getChildFile ("Library/Audio/Presets/Quillmoor/Vantrel");
#else
    return home().getChildFile (".local/share/Quillmoor/Vantrel/Presets");
#endif
}

juce::File systemPresetFolder()
{
#if JUCE_MAC
    return juce::File ("/Library/Audio/Presets/Quillmoor/Vantrel");
#else
    return juce::File ("/usr/share/Quillmoor/Vantrel/Presets");
#endif
}

juce::PropertiesFile::Options standaloneSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vantrel";
    options.filenameSuffix = ".settings";
#if JUCE_MAC
    options.folderName = "Quillmoor/Vantrel";
#else
    // The framework puts Linux settings under ~/<folderName>.
    options.folderName = ".config/Quillmoor/Vantrel";
#endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File standaloneSettingsFile()
{
    return standaloneSettingsOptions().getDefaultFile();
}

juce::File legacyStandaloneSettingsFile()
{
    return applicationSupportRoot().getChildFile ("Vantrel.settings");
}
} // namespace vantrel::platform
