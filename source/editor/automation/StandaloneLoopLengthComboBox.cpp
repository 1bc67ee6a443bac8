/*
 * Links a loop-length combo box to the processor's standalone loop clock. Item ids 1..N stand for
 * preset indices 0..N-1, and kCustomId turns custom minutes on. User picks reach the processor
 * through selectionChanged. syncStandaloneLoopUiFromProcessor copies the processor's state back
 * while updatingFromProcessor is set, so that copy is not sent again. A single press only starts a
 * timer as long as the double-click timeout; a second click cancels it and opens the
 * custom-minutes dialog instead. After each change the closed box's label is overwritten with the
 * short text.
 */
#include "editor/automation/StandaloneLoopLengthComboBox.h"

#include "editor/Colours.h"
#include "text/NumberText.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
juce::String getStandaloneLoopShortButtonText (const StandaloneLoopClock& clock)
{
    if (! clock.customLengthOn.load())
    {
        // An out-of-range stored preset index is clamped into the table rather than read past it.
        const int index = juce::jlimit (0, (int) kStandaloneBarPresets.size() - 1, clock.barPresetIndex.load());
        return juce::String (kStandaloneBarPresets[(size_t) index]) + "b";
    }
    const double minutes = clock.customMinutes.load();
    // A NaN or infinite value shows as 0.01, and anything else is held within 0.01..9999.
    const double m = std::isfinite (minutes) ? juce::jlimit (0.01, 9999.0, minutes) : 0.01;
    // Below one minute the text has one decimal and is cut to four characters, so 0.5 gives
    // "0.5m".
    if (m < 0.999999999)
        return (juce::String (m, 1) + "m").substring (0, 4);
    // From one minute up the value is rounded and capped, so 120.4 gives "120m" and 2500 gives
    // "999m".
    return juce::String (std::min (juce::roundToInt (m), 999)) + "m";
}

StandaloneLoopLengthComboBox::StandaloneLoopLengthComboBox (MotionRecControl& p) : processor (p)
{
    for (size_t i = 0; i < kStandaloneBarPresets.size(); ++i)
        addItem (juce::String (kStandaloneBarPresets[i]) + " bars", (int) i + 1);
    addItem (juce::String::fromUTF8 ("Custom (minutes)\xe2\x80\xa6"), kCustomId);
    setColour (juce::ComboBox::backgroundColourId, colours::black);
    setColour (juce::ComboBox::outlineColourId, colours::darkGrey);
    setColour (juce::ComboBox::textColourId, colours::white);
    setColour (juce::ComboBox::arrowColourId, colours::white);
    onChange = [this] { selectionChanged(); };
}

StandaloneLoopLengthComboBox::~StandaloneLoopLengthComboBox()
{
    // Stops a press's pending timer so the list cannot open for a box being destroyed.
    stopTimer();
}

void StandaloneLoopLengthComboBox::selectionChanged()
{
    // While the sync below sets the selection, the change must not be sent back to the processor.
    if (updatingFromProcessor)
        return;
    const int id = getSelectedId();
    if (id >= 1 && id <= (int) kStandaloneBarPresets.size())
        processor.setStandaloneLoopBarPreset (id - 1);
    else if (id == kCustomId)
        processor.setStandaloneLoopCustomEnabled (true);
    // Without this, the closed box would show the full item text, such as "4 bars", instead of the
    // short "4b".
    refreshStandaloneLoopComboLabelText();
}

void StandaloneLoopLengthComboBox::syncStandaloneLoopUiFromProcessor()
{
    const auto& clock = processor.getStandaloneLoopClock();
    const bool custom = clock.customLengthOn.load();
    updatingFromProcessor = true;
    // With custom minutes on, the custom item's text carries the current minutes with one decimal.
    changeItemText (kCustomId, custom ? "Custom: " + fixedDecimalsText (clock.customMinutes.load(), 1) + " min" : juce::String ("Custom (min)"));
    // The stored preset index plus one is its item id, clamped to 1..N.
    setSelectedId (custom ? kCustomId : juce::jlimit (1, (int) kStandaloneBarPresets.size(), clock.barPresetIndex.load() + 1),
                   juce::dontSendNotification);
    updatingFromProcessor = false;
    refreshStandaloneLoopComboLabelText();
    repaint();
}

bool StandaloneLoopLengthComboBox::refreshStandaloneLoopComboLabelText()
{
    const auto text = getStandaloneLoopShortButtonText (processor.getStandaloneLoopClock());
    for (auto* child : getChildren())
    {
        // Only the first label child whose text differs is changed. The result is false when no
        // label child exists or all of them already show the text.
        if (auto* textLabel = dynamic_cast<juce::Label*> (child); textLabel != nullptr && textLabel->getText() != text)
        {
            textLabel->setText (text, juce::dontSendNotification);
            return true;
        }
    }
    return false;
}

void StandaloneLoopLengthComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || e.mods.isPopupMenu() || isPopupActive())
        return;
    if (e.getNumberOfClicks() >= 2)
    {
        // Cancels the list still pending from the first click of the pair.
        stopTimer();
        showCustomMinutesDialog();
        return;
    }
    // The list waits until no second click can come: a double-click means the dialog.
    startTimer (juce::MouseEvent::getDoubleClickTimeout());
}

void StandaloneLoopLengthComboBox::timerCallback()
{
    stopTimer();
    // The list does not open while the custom-minutes dialog exists.
    if (isShowing() && isEnabled() && customMinutesDialog == nullptr)
        showPopup();
}

void StandaloneLoopLengthComboBox::showCustomMinutesDialog()
{
    const auto& clock = processor.getStandaloneLoopClock();
    customMinutesDialog = std::make_unique<CustomLoopMinutesDialog> (juce::String (clock.customMinutes.load(), 2),
                                                                     juce::String (clock.maximumMinutes.load(), 1));
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    // The dialog can close after the box is gone; the SafePointer turns that case into a no-op.
    customMinutesDialog->show (editor, [safe = SafePointer<StandaloneLoopLengthComboBox> (this)] (bool ok, const juce::String& minutes,
                                                                                                const juce::String& maximum)
    {
        if (safe == nullptr)
            return;
        if (ok)
        {
            auto& p = safe->processor;
            // The typed minutes and maximum are parsed against the clock's current maximum. The
            // result goes to the processor, and the box is then resynced from it.
            p.setStandaloneLoopCustomMinutes (parseCustomLoopMinutes (minutes, maximum, p.getStandaloneLoopClock().maximumMinutes.load()));
            safe->syncStandaloneLoopUiFromProcessor();
        }
        // Not from inside the window's own callback.
        juce::MessageManager::callAsync ([safe] { if (safe != nullptr) safe->customMinutesDialog.reset(); });
    });
}
} // namespace vantrel
