#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// "Loop length (minutes)": a modal window of 480 x 200 pixels laid out as the framework's alert
// windows are (title and message centred on top, each field under its name, buttons centred at
// the bottom), with the custom minutes and their maximum as text. "OK" (Return) hands both texts over; "Cancel" (Escape) or closing changes
// nothing. The owner keeps the window and deletes it once it has answered.
class CustomLoopMinutesDialog : public juce::Component
{
public:
    static constexpr int kWidth = 480, kHeight = 200;

    using Answered = std::function<void (bool ok, const juce::String& minutes, const juce::String& maximum)>;

    CustomLoopMinutesDialog (const juce::String& minutes, const juce::String& maximum);

    // Opens the window centred on `centre` (or the screen) and makes it modal.
    void show (juce::Component* centre, Answered answered);

    juce::TextEditor minutesEditor, maximumEditor;
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void finish (bool ok);
    void layOutText();
    juce::Rectangle<int> textArea() const;

    juce::Label minutesLabel { {}, "Minutes" }, maximumLabel { {}, "Max (minutes)" };
    Answered answered;
    juce::TextLayout textLayout;
};
} // namespace vantrel
