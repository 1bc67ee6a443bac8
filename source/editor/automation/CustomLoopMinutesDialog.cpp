/*
 * Shows a fixed 480 x 200 modal window that asks for two minute values as text and reports the
 * answer once. The constructor builds the labels, editors and buttons and lays the title and
 * message out before sizing, and show puts the window on the desktop as modal. Every way out (both
 * buttons, their shortcuts, Return or Escape in either field, keys on the window itself) goes
 * through finish, which acts only while modal. resized places the buttons and spreads the fields
 * between the text and the buttons; paint draws the frame and text.
 */
#include "editor/automation/CustomLoopMinutesDialog.h"

#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
namespace
{
// The title is both the component's name and the first line drawn in the window.
constexpr const char* kTitle = "Loop length (minutes)";
constexpr const char* kMessage = "Enter duration and the maximum allowed (minutes). Values are clamped.";
// The framework's alert window measures: edge gap, a field's label and height, button height
// and spacing, buttons ending at 95 % of the height. Its gaps between the fields shrink so that
// everything fits the fixed 480 x 200.
constexpr int kEdgeGap = 10;
constexpr int kFieldLabelHeight = 14;
constexpr int kFieldHeight = 22;
constexpr int kButtonHeight = 28;
constexpr int kButtonSpacer = 16;
constexpr int kLargestFieldGap = 10;
} // namespace

CustomLoopMinutesDialog::CustomLoopMinutesDialog (const juce::String& minutes, const juce::String& maximum)
{
    setName (kTitle);
    setOpaque (true);
    setWantsKeyboardFocus (true);
    // Gives both label and editor pairs the same look and key handling. Return or Escape typed in
    // a field ends the dialog through the editor's own callbacks.
    for (auto [label, editor, text] : { std::tuple { &minutesLabel, &minutesEditor, minutes }, std::tuple { &maximumLabel, &maximumEditor, maximum } })
    {
        label->setColour (juce::Label::textColourId, findColour (juce::AlertWindow::textColourId));
        label->setFont (getLookAndFeel().getAlertWindowFont());
        label->setBorderSize ({});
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
    // Both buttons take the wider of the two best widths so they match.
    const int buttonWidth = std::max (okButton.getBestWidthForHeight (kButtonHeight), cancelButton.getBestWidthForHeight (kButtonHeight));
    for (auto* button : { &okButton, &cancelButton })
    {
        button->setSize (buttonWidth, kButtonHeight);
        addAndMakeVisible (*button);
    }
    // This must come before setSize: setSize runs resized, which places the fields under textArea,
    // whose height comes from this layout.
    layOutText();
    setSize (kWidth, kHeight);
}

void CustomLoopMinutesDialog::show (juce::Component* centre, Answered whenAnswered)
{
    answered = std::move (whenAnswered);
    addToDesktop (juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowIsTemporary);
    // Centres on the given component when it is on screen, otherwise on the primary display's
    // usable area.
    if (centre != nullptr && centre->isShowing())
        setCentrePosition (centre->getScreenBounds().getCentre());
    else
        setCentrePosition (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre());
    setVisible (true);
    enterModalState (true);
    // Focus and selection go to the minutes field so typing replaces the value at once.
    minutesEditor.grabKeyboardFocus();
    minutesEditor.selectAll();
}

void CustomLoopMinutesDialog::finish (bool ok)
{
    // finish can be reached several ways, even twice for one key; the guard makes only the first
    // call exit and answer.
    if (! isCurrentlyModal (false))
        return;
    // The modal result is 1 for OK and 0 for Cancel.
    exitModalState (ok ? 1 : 0);
    setVisible (false);
    // The owner may delete this window from the callback.
    if (auto callback = std::move (answered))
        callback (ok, minutesEditor.getText(), maximumEditor.getText());
}

bool CustomLoopMinutesDialog::keyPressed (const juce::KeyPress& key)
{
    // Covers Return and Escape while the window itself, not a field, has the focus; returning true
    // consumes them.
    if (key == juce::KeyPress::escapeKey || key == juce::KeyPress::returnKey)
    {
        finish (key == juce::KeyPress::returnKey);
        return true;
    }
    return false;
}

void CustomLoopMinutesDialog::layOutText()
{
    auto& look = getLookAndFeel();
    juce::AttributedString text;
    text.append (kTitle, look.getAlertWindowTitleFont());
    text.append (juce::String ("\n") + kMessage, look.getAlertWindowMessageFont());
    text.setColour (findColour (juce::AlertWindow::textColourId));
    text.setJustification (juce::Justification::centredTop);
    // The text is wrapped to 440 units, 20 in from each side, so its lines stay clear of the
    // frame. It is laid out once, with the colours of construction time.
    textLayout.createLayoutWithBalancedLineLengths (text, (float) (kWidth - 4 * kEdgeGap));
}

void CustomLoopMinutesDialog::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::AlertWindow::backgroundColourId));
    g.setColour (findColour (juce::AlertWindow::outlineColourId));
    // Insetting by 1 keeps the 2-unit stroke inside the window's bounds.
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 4.0f, 2.0f);
    textLayout.draw (g, textArea().toFloat());
}

juce::Rectangle<int> CustomLoopMinutesDialog::textArea() const
{
    // The height is rounded up so the last line of text is never cut off.
    return getLocalBounds().reduced (kEdgeGap).withHeight ((int) std::ceil (textLayout.getHeight()));
}

void CustomLoopMinutesDialog::resized()
{
    // Buttons centred along the bottom, the fields at 10 % of the width, 80 % wide, each under its
    // name, spread evenly between the text and the buttons.
    const int buttonsTop = proportionOfHeight (0.95f) - kButtonHeight;
    const int totalButtonWidth = okButton.getWidth() + kButtonSpacer + cancelButton.getWidth();
    okButton.setTopLeftPosition ((getWidth() - totalButtonWidth) / 2, buttonsTop);
    cancelButton.setTopLeftPosition (okButton.getRight() + kButtonSpacer, buttonsTop);

    constexpr int kRow = kFieldLabelHeight + kFieldHeight;
    const int textBottom = textArea().getBottom();
    // Three equal gaps (text to first label, between fields, second field to buttons) share the
    // space left over. With the text ending at 60: (162 - 60 - 72) / 3 = 10; ending at 80 gives 3,
    // and no room gives 0.
    const int gap = juce::jlimit (0, kLargestFieldGap, (buttonsTop - textBottom - 2 * kRow) / 3);
    int y = textBottom + gap;
    for (auto [label, editor] : { std::pair { &minutesLabel, &minutesEditor }, std::pair { &maximumLabel, &maximumEditor } })
    {
        // Fields start at 48 and are 384 wide at this window size.
        const juce::Rectangle<int> field (proportionOfWidth (0.1f), y + kFieldLabelHeight, proportionOfWidth (0.8f), kFieldHeight);
        label->setBounds (field.withY (y).withHeight (kFieldLabelHeight));
        editor->setBounds (field);
        y = field.getBottom() + gap;
    }
}
} // namespace vantrel
