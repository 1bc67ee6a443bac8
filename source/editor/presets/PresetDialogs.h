#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// A message or question the preset flows put to the user. The framework's message boxes are
// asynchronous here, so every flow continues in the answer callback; tests answer in its place.
struct PresetDialog
{
    juce::String title, message;
    // Results as the framework numbers them: one button gives 0; two give 1 and 0; three 1, 2, 0.
    juce::StringArray buttons;
    bool warningIcon = true;
    // Centred over it; without one the framework places the box.
    juce::Component* associatedComponent = nullptr;
    // A text field named "presetName", labelled "Name:", starting with this text.
    bool asksForName = false;
    juce::String name;
};

// The button's result and, for a dialog that asks for a name, the field's text.
using PresetDialogAnswer = std::function<void (int result, const juce::String& name)>;

// Shows the dialog as the framework's alert window; the answer comes when it closes.
void showPresetDialog (const PresetDialog& dialog, PresetDialogAnswer answer);

// The texts of the preset flows.
namespace presetmessages
{
inline const juce::String reservedTitle = "Preset name reserved";
inline const juce::String reservedForBuiltInOrMenu = "That name is reserved for a built-in or menu preset.";
inline const juce::String reservedForMenu = "That name is reserved for the preset menu.";
inline const juce::String nameInUseTitle = "Name in use";
inline const juce::String nameInUse = "Another preset already uses that name.";
inline const juce::String factoryTitle = "Factory preset";
inline const juce::String factory = "Built-in presets cannot be overwritten.\nUse a different name, or double-click the preset name to "
                                    "save your settings as a new preset.";
inline const juce::String existsTitle = "Preset already exists";
juce::String exists (const juce::String& name);
inline const juce::String saveAsTitle = "Save As Preset";
inline const juce::String saveAs = "Enter a new preset name:";
inline const juce::String deleteTitle = "Delete preset";
juce::String confirmDelete (const juce::String& name);
inline const juce::String filesTitle = "Preset files";
inline const juce::String fileNameTitle = "Preset file name";
inline const juce::String keptNote = "Your presets themselves are kept, in this window and in the plug-in state.";
} // namespace presetmessages
} // namespace vantrel
