/*
 * Builds the preset flows' texts that carry a name and shows a PresetDialog as a framework alert
 * window that returns at once. A dialog that asks for a name gets a hand-built window with one
 * text field and two buttons, while any other gets a message box built from its options. Either
 * way the answer runs when the window closes, with the field's text or an empty name.
 */
#include "editor/presets/PresetDialogs.h"

namespace vantrel
{
namespace presetmessages
{
juce::String exists (const juce::String& name)
{
    return "A preset named \"" + name + "\" already exists.\n\nChoose Save As to enter a new preset name, or Overwrite to replace it.";
}

juce::String confirmDelete (const juce::String& name) { return "Are you sure you want to delete this preset?\n\n\"" + name + "\""; }
} // namespace presetmessages

namespace
{
void showNameDialog (const PresetDialog& dialog, PresetDialogAnswer answer)
{
    // Deletes itself when closed; the answer reads the field before that.
    auto* window = new juce::AlertWindow (dialog.title, dialog.message, juce::MessageBoxIconType::NoIcon, dialog.associatedComponent);
    window->addTextEditor ("presetName", dialog.name, "Name:");
    // The first button answers 1 and takes Return, and the second answers 0 and takes Escape, as
    // the header numbers two buttons.
    window->addButton (dialog.buttons[0], 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton (dialog.buttons[1], 0, juce::KeyPress (juce::KeyPress::escapeKey));
    const juce::Component::SafePointer<juce::AlertWindow> safe (window);
    window->enterModalState (true, juce::ModalCallbackFunction::create ([safe, answer = std::move (answer)] (int result)
    {
        // If the window is already gone when the callback runs, the answer gets an empty name
        // instead of the field's text.
        const auto name = safe != nullptr ? safe->getTextEditorContents ("presetName") : juce::String();
        if (answer)
            answer (result, name);
    }), true);
}
} // namespace

void showPresetDialog (const PresetDialog& dialog, PresetDialogAnswer answer)
{
    if (dialog.asksForName)
    {
        showNameDialog (dialog, std::move (answer));
        return;
    }
    auto options = juce::MessageBoxOptions()
                       .withIconType (dialog.warningIcon ? juce::MessageBoxIconType::WarningIcon : juce::MessageBoxIconType::NoIcon)
                       .withTitle (dialog.title)
                       .withMessage (dialog.message)
                       .withAssociatedComponent (dialog.associatedComponent);
    for (const auto& button : dialog.buttons)
        options = options.withButton (button);
    juce::AlertWindow::showAsync (options, [answer = std::move (answer)] (int result)
    {
        if (answer)
            answer (result, {});
    });
}
} // namespace vantrel
