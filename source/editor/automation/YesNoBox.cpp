/*
 * Opens a Yes/No message box without blocking, over the plug-in editor that contains `asker`. The
 * answer arrives later in a callback, so `asker` is held as a SafePointer and `onYes` is moved
 * into that callback.
 */
#include "editor/automation/YesNoBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
void askYesNo (juce::Component& asker, juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
               std::function<void()> onYes)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (icon)
                             .withTitle (title)
                             .withMessage (message)
                             .withButton ("Yes")
                             .withButton ("No")
                             .withAssociatedComponent (asker.findParentComponentOfClass<juce::AudioProcessorEditor>());
    juce::AlertWindow::showAsync (options, [safe = juce::Component::SafePointer<juce::Component> (&asker), onYes = std::move (onYes)] (int result)
    {
        // The first button, "Yes", reports 1; other results, and an asker deleted meanwhile, do
        // nothing.
        if (safe != nullptr && result == 1)
            onYes();
    });
}
} // namespace vantrel
