#include "editor/automation/CustomLoopMinutesDialog.h"

#include "editor/Colours.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
namespace
{
constexpr const char* kTitle = "Loop length (minutes)";
constexpr const char* kMessage = "Enter duration and the maximum allowed (minutes). Values are clamped.";
constexpr int kMargin = 16;
constexpr int kRowHeight = 24;
constexpr int kLabelWidth = 110;
constexpr int kButtonWidth = 90;
} // namespace

CustomLoopMinutesDialog::CustomLoopMinutesDialog (const juce::String& minutes, const juce::String& maximum)
{
    setName (kTitle);
    setOpaque (true);
    setWantsKeyboardFocus (true);
    for (auto [label, editor, text] : { std::tuple { &minutesLabel, &minutesEditor, minutes }, std::tuple { &maximumLabel, &maximumEditor, maximum } })
    {
        label->setColour (juce::Label::textColourId, colours::white);
        label->setFont (VantrelLookAndFeel::font (14.0f));
        addAndMakeVisible (*label);
        editor->setText (text, false);
        editor->setFont (VantrelLookAndFeel::font (14.0f));
        editor->onReturnKey = [this] { finish (true); };
        editor->onEscapeKey = [this] { finish (false); };
        addAndMakeVisible (*editor);
    }
    okButton.addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
    cancelButton.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
    okButton.onClick = [this] { finish (true); };
    cancelButton.onClick = [this] { finish (false); };
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    setSize (kWidth, kHeight);
}

void CustomLoopMinutesDialog::show (juce::Component* centre, Answered whenAnswered)
{
    answered = std::move (whenAnswered);
    addToDesktop (juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowIsTemporary);
    if (centre != nullptr && centre->isShowing())
        setCentrePosition (centre->getScreenBounds().getCentre());
    else
        setCentrePosition (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre());
    setVisible (true);
    enterModalState (true);
    minutesEditor.grabKeyboardFocus();
    minutesEditor.selectAll();
}

void CustomLoopMinutesDialog::finish (bool ok)
{
    if (! isCurrentlyModal (false))
        return;
    exitModalState (ok ? 1 : 0);
    setVisible (false);
    // The owner may delete this window from the callback.
    if (auto callback = std::move (answered))
        callback (ok, minutesEditor.getText(), maximumEditor.getText());
}

bool CustomLoopMinutesDialog::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey || key == juce::KeyPress::returnKey)
    {
        finish (key == juce::KeyPress::returnKey);
        return true;
    }
    return false;
}

void CustomLoopMinutesDialog::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (colours::darkGrey);
    g.drawRect (getLocalBounds());
    g.setColour (colours::white);
    g.setFont (VantrelLookAndFeel::font (17.0f, true));
    g.drawText (kTitle, kMargin, 10, getWidth() - 2 * kMargin, 22, juce::Justification::centredLeft);
    g.setFont (VantrelLookAndFeel::font (14.0f));
    g.drawFittedText (kMessage, kMargin, 34, getWidth() - 2 * kMargin, 36, juce::Justification::topLeft, 2);
}

void CustomLoopMinutesDialog::resized()
{
    auto rows = getLocalBounds().reduced (kMargin).withTrimmedTop (60);
    for (auto [label, editor] : { std::pair { &minutesLabel, &minutesEditor }, std::pair { &maximumLabel, &maximumEditor } })
    {
        auto row = rows.removeFromTop (kRowHeight);
        label->setBounds (row.removeFromLeft (kLabelWidth));
        editor->setBounds (row);
        rows.removeFromTop (6);
    }
    auto buttons = getLocalBounds().reduced (kMargin).removeFromBottom (kRowHeight + 2);
    cancelButton.setBounds (buttons.removeFromRight (kButtonWidth));
    buttons.removeFromRight (10);
    okButton.setBounds (buttons.removeFromRight (kButtonWidth));
}
} // namespace vantrel
