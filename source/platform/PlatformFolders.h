#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where Vantrel keeps its files. The macOS locations are the product's own; on Linux the same
// roles follow the XDG base directories: $XDG_CONFIG_HOME (~/.config), $XDG_DATA_HOME
// (~/.local/share), $XDG_DATA_DIRS (/usr/local/share, /usr/share) and $XDG_CONFIG_DIRS (/etc/xdg),
// each variable used only when it holds absolute paths.
namespace vantrel::platform
{
// ~/Library/Application Support/Quillmoor/Vantrel, or $XDG_CONFIG_HOME/Quillmoor/Vantrel.
juce::File applicationSupportFolder();

// Where older versions kept the preset list: "Quill Moor" with a space.
juce::File legacyApplicationSupportFolder();
// ~/Library/Audio/Presets/Quillmoor/Vantrel, or $XDG_DATA_HOME/Quillmoor/Vantrel/Presets.
juce::File defaultPresetFolder();
// The folders whose presets every user gets, the first one winning a name found in several:
// /Library/Audio/Presets/Quillmoor/Vantrel, or Quillmoor/Vantrel/Presets in each $XDG_DATA_DIRS folder.
juce::Array<juce::File> systemPresetFolders();

// The standalone application's settings file options; the file lands in applicationSupportFolder().
juce::PropertiesFile::Options standaloneSettingsOptions();
juce::File standaloneSettingsFile();
// Where older versions kept it: directly in Application Support ($XDG_CONFIG_HOME on Linux).
juce::File legacyStandaloneSettingsFile();
// The settings every user's file falls back on: /Library/Application Support/Quillmoor/Vantrel,
// or the first Quillmoor/Vantrel/Vantrel.settings along $XDG_CONFIG_DIRS (the first folder's when
// none exists yet).
juce::File allUsersSettingsFile();
} // namespace vantrel::platform
