#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where Vantrel keeps its files. The macOS locations are the product's own; on Linux the same
// roles map to the XDG folders (~/.config, ~/.local/share, /usr/share).
namespace vantrel::platform
{
// ~/Library/Application Support/Quillmoor/Vantrel, or ~/.config/Quillmoor/Vantrel.
juce::File applicationSupportFolder();

// Where older versions kept the preset list: "Quill Moor" with a space.
juce::File legacyApplicationSupportFolder();
// ~/Library/Audio/Presets/Quillmoor/Vantrel, or ~/.local/share/Quillmoor/Vantrel/Presets.
juce::File defaultPresetFolder();
// /Library/Audio/Presets/Quillmoor/Vantrel, or /usr/share/Quillmoor/Vantrel/Presets.
juce::File systemPresetFolder();

// The standalone application's settings file options; the file lands in applicationSupportFolder().
juce::PropertiesFile::Options standaloneSettingsOptions();
juce::File standaloneSettingsFile();
// Where older versions kept it: directly in Application Support (~/.config on Linux).
juce::File legacyStandaloneSettingsFile();
} // namespace vantrel::platform
