#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// Asks in the framework's asynchronous message box, tied to the editor that holds `asker`, with
// the buttons "Yes" and "No". Only "Yes" calls `onYes`, and only while `asker` still exists.
void askYesNo (juce::Component& asker, juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
               std::function<void()> onYes);
} // namespace vantrel
