#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
class PresetLibrary;

// What the two preset combo boxes share: the list opens on press as the editor's other selectors
// do, and their text is typed into only during an inline edit, whose end is reported rather than
// taken as a pick from the list.
class PresetComboBox : public juce::ComboBox
{
public:
    ~PresetComboBox() override;

    // Called when an inline edit's text editor has closed, the typed text already in the label
    // (or the old text back, after Escape). The text is no longer editable by then.
    std::function<void()> onTextEditingEnded;

    bool isListShowing() const noexcept { return listShowing; }
    void closeList();
    // The label's text editor while an inline edit runs.
    juce::TextEditor* getOpenTextEditor();
    // Closes it keeping the label's text, for an edit already taken.
    void closeTextEditor();

    void showPopup() override;
    void lookAndFeelChanged() override;

protected:
    // A plain left press opens the list (on press, not on release); true when it did.
    bool openListOnPress (const juce::MouseEvent&);

private:
    bool listShowing = false;
};

// The main page's preset combo box: the wheel steps through the presets and applies them.
class MainPagePresetComboBox : public PresetComboBox
{
public:
    explicit MainPagePresetComboBox (const PresetLibrary& library);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    const PresetLibrary& library;
};

// The settings pages' preset combo box: a double-click starts naming a new preset, a right-click
// (or control-click) renaming the selected one, both typed in place.
class SettingsPresetComboBox : public PresetComboBox
{
public:
    ~SettingsPresetComboBox() override;

    std::function<void()> onDoubleClick, onRightClick;

    // Makes the text editable and opens its editor with the whole name selected, so that typing
    // replaces it. Asynchronous: the press that asked for it is over first, and by then the edit
    // may be over too (`stillWanted` says).
    void openTextEditorSoon (std::function<bool()> stillWanted);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Where the screen is too short for the list beside the box, the list a press opened covers
    // the box, and the second press of a double-click lands on the list: watched there, for as
    // long as that list is open.
    void watchListWindow (juce::Component& listWindow);

private:
    void focusTextEditor();

    struct SecondPressWatcher : juce::MouseListener
    {
        explicit SecondPressWatcher (SettingsPresetComboBox& c) : combo (c) {}
        void mouseDown (const juce::MouseEvent& e) override { combo.pressOnList (e); }
        SettingsPresetComboBox& combo;
    };
    void stopWatching();
    void pressOnList (const juce::MouseEvent& e);

    SecondPressWatcher secondPressWatcher { *this };
    SafePointer<juce::Component> watchedList;
    juce::Time firstPressTime;
    juce::Point<int> firstPressPosition;
};
} // namespace vantrel
