/*
 * Implements the mouse and inline-edit behaviour of the preset combo boxes on top of JUCE's
 * ComboBox. The shared base opens the list on press through the editor's common popup helper,
 * clears the flag that says a list is open, and turns the closing of the text label's editor into
 * onTextEditingEnded. The main-page box steps through the library's presets with the wheel. The
 * settings-page box turns a right-click into onRightClick and recognises double-clicks itself,
 * including a second press that lands on a list window covering the box, which watchListWindow
 * hooks. openTextEditorSoon starts an inline edit on a later message-loop turn and then focuses
 * the editor twice.
 */
#include "editor/presets/PresetComboBoxes.h"

#include "editor/controls/ComboPopup.h"
#include "presets/PresetLibrary.h"

namespace vantrel
{
namespace
{
// The text editor sometimes gets its focus only once the window has settled; asking again a
// little later makes typing replace the name either way.
constexpr int kRefocusDelayMs = 60;
// How far apart (in screen pixels) the two presses of a double-click may be.
constexpr int kSamePlaceDistance = 5;
} // namespace

PresetComboBox::~PresetComboBox()
{
    // The text label outlives this part of the combo and closes its editor when it goes.
    if (auto* textLabel = findComboTextLabel (*this))
        textLabel->onEditorHide = nullptr;
}

void PresetComboBox::closeList()
{
    // All active menus are dismissed only while this box's own list is open, so a menu opened
    // elsewhere is left alone otherwise.
    if (listShowing)
        juce::PopupMenu::dismissAllActiveMenus();
    listShowing = false;
}

juce::TextEditor* PresetComboBox::getOpenTextEditor()
{
    auto* textLabel = findComboTextLabel (*this);
    return textLabel != nullptr ? textLabel->getCurrentTextEditor() : nullptr;
}

void PresetComboBox::closeTextEditor()
{
    if (auto* textLabel = findComboTextLabel (*this))
        textLabel->hideEditor (true);
}

void PresetComboBox::showPopup()
{
    // The flag is handed to the shared popup helper; in this file only closeList clears it.
    showComboItemsPopup (*this, nullptr, listShowing);
}

void PresetComboBox::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    auto* textLabel = findComboTextLabel (*this);
    if (textLabel == nullptr)
        return;
    // Typed text is taken by the end of the inline edit, never as a pick from the list.
    textLabel->onTextChange = nullptr;
    // The text is made read-only before the callback runs, so the handler sees the edit as
    // finished, as PresetComboBox documents.
    textLabel->onEditorHide = [this]
    {
        setEditableText (false);
        if (onTextEditingEnded)
            onTextEditingEnded();
    };
}

bool PresetComboBox::openListOnPress (const juce::MouseEvent& e)
{
    // Disabled boxes and right or control presses return false, so the caller can handle them
    // itself. A press while the list is already open still returns true but does not open the list
    // again.
    if (! isEnabled() || e.mods.isPopupMenu())
        return false;
    if (! listShowing)
    {
        grabKeyboardFocus();
        showPopup();
    }
    return true;
}

MainPagePresetComboBox::MainPagePresetComboBox (const PresetLibrary& l) : library (l) {}

void MainPagePresetComboBox::mouseDown (const juce::MouseEvent& e)
{
    // On the main page a right-click only closes the list; it starts no rename there.
    if (! isEnabled())
        juce::ComboBox::mouseDown (e);
    else if (e.mods.isPopupMenu())
        closeList();
    else
        openListOnPress (e);
}

void MainPagePresetComboBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int rows = static_cast<int> (library.presets.size());
    // Custom stepping needs at least one preset and the "= Program Settings =" entry after them
    // (more items than rows). Otherwise, or for a purely horizontal scroll, ComboBox's own wheel
    // handling runs.
    if (wheel.deltaY == 0.0f || rows < 1 || getNumItems() <= rows)
    {
        juce::ComboBox::mouseWheelMove (e, wheel);
        return;
    }
    // The wheel reaches the combo both from its text label and as the label's parent: step once.
    if (e.eventComponent != this)
        return;
    // With 5 rows, wheel up from row 4 wraps to 0 and wheel down from 0 wraps to 4. With nothing
    // selected (-1), up gives 0 and down gives 4. While the entry at index 5 shows, the step
    // starts from lastPresetIndex, so with lastPresetIndex 2 wheel up picks row 3.
    int current = getSelectedItemIndex();
    if (current == rows)
        current = juce::jlimit (0, rows - 1, library.lastPresetIndex); // "= Program Settings =" is showing
    int next = 0;
    if (wheel.deltaY > 0.0f)
        next = current < 0 || current >= rows - 1 ? 0 : current + 1;
    else
        next = current <= 0 ? rows - 1 : current - 1;
    if (next != current)
        setSelectedItemIndex (next, juce::sendNotificationSync);
}

SettingsPresetComboBox::~SettingsPresetComboBox()
{
    // Removes the listener from a list window that is still open, so that window cannot call into
    // a destroyed combo.
    stopWatching();
}

void SettingsPresetComboBox::mouseDown (const juce::MouseEvent& e)
{
    // While the name is being typed, presses go to ComboBox's own handling of the editable text.
    if (! isEnabled() || isTextEditable())
    {
        juce::ComboBox::mouseDown (e);
        return;
    }
    if (e.mods.isPopupMenu())
    {
        closeList();
        if (onRightClick)
            onRightClick();
        return;
    }
    // The time and screen position of this press are kept so pressOnList can compare them with a
    // second press that lands on the list window.
    firstPressTime = e.eventTime;
    firstPressPosition = e.getScreenPosition();
    openListOnPress (e);
}

void SettingsPresetComboBox::watchListWindow (juce::Component& listWindow)
{
    // Only one list window is watched at a time; a previous one is released first.
    stopWatching();
    watchedList = &listWindow;
    // The last argument also covers the list window's nested child components.
    listWindow.addMouseListener (&secondPressWatcher, true);
}

void SettingsPresetComboBox::stopWatching()
{
    if (watchedList != nullptr)
        watchedList->removeMouseListener (&secondPressWatcher);
    watchedList = nullptr;
}

void SettingsPresetComboBox::pressOnList (const juce::MouseEvent& e)
{
    // Watching ends at the first press on the list, whether or not it completes a double-click.
    stopWatching();
    // For example, with a double-click timeout of 400 ms, a second press 200 ms later and 3 screen
    // pixels away counts as a double-click. One 500 ms later, or 6 pixels away, does not.
    const bool soon = (e.eventTime - firstPressTime).inMilliseconds() < juce::MouseEvent::getDoubleClickTimeout();
    const bool near = e.getScreenPosition().getDistanceFrom (firstPressPosition) < kSamePlaceDistance;
    if (isListShowing() && soon && near && ! e.mods.isPopupMenu())
        mouseDoubleClick (e.getEventRelativeTo (this));
}

void SettingsPresetComboBox::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isEnabled() || isTextEditable())
    {
        juce::ComboBox::mouseDoubleClick (e);
        return;
    }
    // The list is closed first so the inline edit that onDoubleClick starts is not hidden under
    // it.
    closeList();
    if (onDoubleClick)
        onDoubleClick();
}

void SettingsPresetComboBox::openTextEditorSoon (std::function<bool()> stillWanted)
{
    // The SafePointer guards against the combo being destroyed before the call runs. stillWanted
    // is asked only at that later time, because the edit may have been committed or dropped in
    // between.
    juce::MessageManager::callAsync ([safe = SafePointer<SettingsPresetComboBox> (this), stillWanted = std::move (stillWanted)]
    {
        if (safe == nullptr || ! stillWanted())
            return;
        // The box is brought to the front without taking focus; focus is asked for separately
        // below.
        safe->toFront (false);
        // Arguments: edit on single click, edit on double click, and losing focus does not discard
        // the typed text. Losing focus therefore still ends the edit with the typed name.
        if (auto* textLabel = findComboTextLabel (*safe))
            textLabel->setEditable (true, true, false);
        safe->setEditableText (true);
        safe->grabKeyboardFocus();
        safe->showEditor();
        const auto refocus = [safe]
        {
            if (safe != nullptr)
                safe->focusTextEditor();
        };
        // Two tries are made: on the next message-loop turn and again after kRefocusDelayMs.
        juce::MessageManager::callAsync (refocus);
        juce::Timer::callAfterDelay (kRefocusDelayMs, refocus);
    });
}

void SettingsPresetComboBox::focusTextEditor()
{
    if (auto* editor = getOpenTextEditor())
    {
        editor->grabKeyboardFocus();
        // The whole name is selected so typing replaces it.
        editor->selectAll();
    }
}
} // namespace vantrel
