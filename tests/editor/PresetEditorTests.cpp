#include "editor/EditorFixture.h"
#include "editor/ComboListPicking.h"

#include "params/ParameterIds.h"
#include "presets/PresetApplication.h"
#include "state/PluginState.h"

#include <stdexcept>
#include <thread>

namespace vantrel::test
{
namespace
{
using Editor = VantrelAudioProcessorEditor;
using Intent = PresetInlineEditIntent;

// An editor on the desktop, driven through the pointer, whose questions and messages are recorded
// and answered by the test.
class PresetEditor : public EditorFixture
{
protected:
    struct Asked
    {
        PresetDialog dialog;
        PresetDialogAnswer answer;
    };

    void SetUp() override
    {
        EditorFixture::SetUp();
        prepare();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (10);
        EditorFixture::TearDown();
    }

    void reopen()
    {
        openEditor();
        prepare();
    }

    void prepare()
    {
        editor->addToDesktop (0);
        editor->setTopLeftPosition (0, 0);
        editor->setVisible (true);
        controls().launchDialog = [this] (const PresetDialog& dialog, PresetDialogAnswer answer)
        { asked.push_back ({ dialog, std::move (answer) }); };
        pumpMessages (10);
    }

    void setScale (int percent)
    {
        editor->setEditorUiScalePercent (percent);
        pumpMessages (10);
    }

    PresetControls& controls() { return editor->getPresetControls(); }
    PresetLibrary& library() { return editor->getPresetLibrary(); }
    SettingsPresetComboBox& settingsCombo() { return controls().settingsCombo; }
    MainPagePresetComboBox& mainCombo() { return controls().mainCombo; }
    int rows() { return static_cast<int> (library().presets.size()); }
    const SettingsPreset& preset (int row) { return library().presets[static_cast<size_t> (row)]; }

    static juce::Point<int> on (juce::Component& c) { return PointerInput::screenPointOf (c, c.getLocalBounds().getCentre()); }
    juce::Point<int> onCanvas (juce::Point<int> logical) { return editor->localPointToGlobal (editorPointOfLogical (logical)); }

    // The settings toggle strip at the top opens the settings pages; the page buttons switch them.
    // A click that left nothing changed is made again after the double-click time, as the user
    // would on seeing nothing happen.
    void openSettingsPage (int page)
    {
        const auto clickUntil = [this] (auto where, auto done)
        {
            for (int attempt = 0; attempt < 3 && ! done(); ++attempt)
            {
                pointer.click (where());
                pumpMessagesUntil (done, juce::MouseEvent::getDoubleClickTimeout() + 100);
            }
        };
        clickUntil ([this] { return onCanvas ({ 200, 10 }); }, [this] { return editor->isSettingsOpen(); });
        if (page == Editor::filterSettingsPage || page == Editor::eqSettingsPage)
        {
            auto& button = page == Editor::filterSettingsPage ? editor->getFilterSettingsButton() : editor->getEqSettingsButton();
            clickUntil ([&button] { return on (button); }, [this, page] { return editor->isShowingSettingsPage (page); });
        }
        ASSERT_TRUE (editor->isShowingSettingsPage (page));
    }

    void closeSettings()
    {
        pointer.click (onCanvas ({ 200, 10 }));
        ASSERT_TRUE (editor->isMainPageShowing());
    }

    static juce::Component* openList() { return openComboList(); }

    void pickFromList (juce::ComboBox& combo, const juce::String& entry) { pickFromComboList (pointer, combo, entry); }

    // A double-click (a new name) or a right-click (renaming) on the settings combo box, then
    // the text field that opens in it.
    juce::TextEditor& startInlineEdit (bool rename)
    {
        if (rename)
            pointer.rightClick (on (settingsCombo()));
        else
            pointer.doubleClick (on (settingsCombo()));
        if (! pumpMessagesUntil ([this] { return settingsCombo().getOpenTextEditor() != nullptr; }))
            throw std::runtime_error ("no text field opened in the settings preset box");
        pumpMessages (80); // the text gets selected once more after 60 ms
        return *settingsCombo().getOpenTextEditor();
    }

    static void type (juce::Component& field, const juce::String& text)
    {
        for (auto c : text)
            PointerInput::key (field, juce::KeyPress (0, juce::ModifierKeys(), c));
    }

    static void press (juce::Component& field, int keyCode)
    {
        PointerInput::key (field, juce::KeyPress (keyCode));
        pumpMessages (5);
    }

    // Double-clicks a value label of a settings page, types a value and presses Return.
    void typeIntoLabel (juce::Label& label, const juce::String& text)
    {
        // A double-click that a late event from the display split in two is made again, as the
        // user would on seeing no text field.
        for (int attempt = 0; attempt < 3 && label.getCurrentTextEditor() == nullptr; ++attempt)
        {
            if (attempt > 0)
                pumpMessages (juce::MouseEvent::getDoubleClickTimeout() + 50);
            pointer.doubleClick (on (label));
        }
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        auto& field = *label.getCurrentTextEditor();
        field.selectAll();
        type (field, text);
        press (field, juce::KeyPress::returnKey);
    }

    void renameTo (const juce::String& name)
    {
        auto& field = startInlineEdit (true);
        type (field, name);
        press (field, juce::KeyPress::returnKey);
    }

    void saveAsNew (const juce::String& name)
    {
        auto& field = startInlineEdit (false);
        type (field, name);
        press (field, juce::KeyPress::returnKey);
    }

    // Answers the question asked last; the answer may ask the next one.
    void answer (int result, const juce::String& name = {})
    {
        ASSERT_FALSE (asked.empty());
        const auto reply = asked.back().answer;
        if (reply)
            reply (result, name);
    }

    void expectNote (const juce::String& title, const juce::String& message)
    {
        ASSERT_FALSE (asked.empty());
        EXPECT_EQ (asked.back().dialog.title, title);
        EXPECT_EQ (asked.back().dialog.message, message);
        EXPECT_EQ (asked.back().dialog.buttons, juce::StringArray ("OK"));
    }

    int shownRow() { return settingsCombo().getSelectedItemIndex(); }

    juce::ValueTree savedNode()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        const auto content = readPluginState (block.getData(), block.getSize());
        return content.has_value() ? content->parameters.getChildWithName ("SettingsPresets") : juce::ValueTree();
    }

    PointerInput pointer;
    std::vector<Asked> asked;
};

// The tests a user's pointer drives through the list and the text field, at 100 % and 200 %.
class PresetEditorAtScale : public PresetEditor, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        PresetEditor::SetUp();
        setScale (GetParam());
    }
};

// Save settings under a new name, recall them, rename, reopen the editor and delete, as a user does.
TEST_P (PresetEditorAtScale, SaveRecallRenameReopenAndDelete)
{
    // 1. EQ and filter settings, typed into the settings pages and turned on the main page.
    openSettingsPage (Editor::eqSettingsPage);
    auto& eq = editor->getEqSettingsPage();
    typeIntoLabel (eq.lowMidSplitLabel, "250");
    typeIntoLabel (eq.midHighSplitLabel, "4.2k");
    typeIntoLabel (eq.ceilingLabel, "16000");
    typeIntoLabel (eq.lowFloorLabel, "-42");
    typeIntoLabel (eq.highFloorLabel, "33.5 dB");
    typeIntoLabel (eq.midOverlapLabel, "55");
    pickFromList (eq.overlapSlopeCombo, "18 dB");
    openSettingsPage (Editor::filterSettingsPage);
    typeIntoLabel (editor->getFilterSettingsPage().lowCurveLabel, "0.5");
    editor->getFilterSettingsPage().resonanceKnob.setValue (1.4, juce::sendNotificationSync);
    closeSettings();
    editor->getMainPage().lowKnob.setValue (-0.3, juce::sendNotificationSync);
    editor->getMainPage().filterKnob.setValue (0.25, juce::sendNotificationSync);
    const auto expected = controls().captureCurrentPreset ("Night Set");
    EXPECT_EQ (expected.lowAttenuation, 42.0f);
    EXPECT_EQ (expected.overlapSlope, 18);

    // 2. Saved under a new name: a double-click on the preset name, the name typed, Return.
    openSettingsPage (Editor::eqSettingsPage);
    saveAsNew ("Night Set");
    ASSERT_EQ (rows(), 12);
    EXPECT_EQ (preset (11), expected);
    EXPECT_EQ (shownRow(), 11);
    EXPECT_EQ (library().presetNameCounter, 2);
    EXPECT_TRUE (asked.empty()) << asked.front().dialog.title;

    // Everything back to "Default", then the new preset picked from the main page's list.
    closeSettings();
    pickFromList (mainCombo(), "Default");
    EXPECT_EQ (parameterValue (ids::lowMidSplit), 300.0f);
    EXPECT_EQ (processor.eqSettings.lowAttenuation.load(), 60.0f);
    pickFromList (mainCombo(), "Night Set");
    EXPECT_EQ (controls().captureCurrentPreset ("Night Set"), expected);
    EXPECT_EQ (editor->getEqSettingsPage().lowFloorLabel.getText(), "-42.0");
    EXPECT_EQ (editor->getEqSettingsPage().overlapSlopeCombo.getSelectedId(), 18);
    EXPECT_EQ (editor->getFilterSettingsPage().lowCurveLabel.getText(), "0.50");
    EXPECT_EQ (shownRow(), 11) << "picked in one, shown in both";

    // 3. Renamed with a right-click; the list and the selection outlive the editor.
    openSettingsPage (Editor::eqSettingsPage);
    renameTo ("Late Set");
    EXPECT_EQ (preset (11).name, "Late Set");
    EXPECT_EQ (library().presetNameCounter, 2) << "renaming creates nothing";
    const auto folder = library().getEffectivePresetVtpDirectory();
    EXPECT_TRUE (folder.getChildFile ("Late Set.vtp").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Night Set.vtp").exists());
    reopen();
    setScale (GetParam());
    ASSERT_EQ (rows(), 12);
    EXPECT_EQ (preset (11).name, "Late Set");
    EXPECT_EQ (shownRow(), 11);
    EXPECT_EQ (mainCombo().getText(), "Late Set");

    // 4. Deleted: asked first; the last built-in takes over the selection, without being applied.
    openSettingsPage (Editor::eqSettingsPage);
    pointer.click (on (controls().bar.deleteButton));
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].dialog.title, "Delete preset");
    EXPECT_EQ (asked[0].dialog.message, "Are you sure you want to delete this preset?\n\n\"Late Set\"");
    EXPECT_EQ (asked[0].dialog.buttons, juce::StringArray ("Yes", "No"));
    EXPECT_EQ (asked[0].dialog.associatedComponent, editor.get());
    answer (1);
    EXPECT_EQ (rows(), 11);
    EXPECT_EQ (shownRow(), 10);
    EXPECT_EQ (mainCombo().getText(), "WohNzNzNz");
    // (The display ceiling is the editor's own; a reopened editor starts from its default.)
    auto now = controls().captureCurrentPreset ("Night Set");
    now.highDisplayFreq = expected.highDisplayFreq;
    EXPECT_EQ (now, expected) << "nothing applied";
    EXPECT_FALSE (folder.getChildFile ("Late Set.vtp").exists());
    EXPECT_EQ (static_cast<int> (savedNode()["selectedPresetIndex"]), 10);
}

TEST_P (PresetEditorAtScale, ProgramSettingsEntryOpensThePageAndCancelReturns)
{
    pickFromList (mainCombo(), "Rain");
    const float rainSplit = parameterValue (ids::midHighSplit);
    setParameter (ids::midHighSplit, 5000.0f);

    // From the main page: nothing is applied, "Rain" stays selected in both boxes.
    pickFromList (mainCombo(), kProgramSettingsEntryName);
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::programSettingsPage));
    EXPECT_EQ (mainCombo().getText(), "Rain");
    EXPECT_EQ (settingsCombo().getText(), "Rain");
    EXPECT_EQ (parameterValue (ids::midHighSplit), 5000.0f);
    EXPECT_NE (rainSplit, 5000.0f);
    // Picked again on the page itself, the entry keeps the way back.
    pickFromList (settingsCombo(), kProgramSettingsEntryName);
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::programSettingsPage));
    EXPECT_EQ (settingsCombo().getText(), "Rain");
    pointer.click (on (editor->getProgramSettingsPage().cancelButton));
    EXPECT_TRUE (editor->isMainPageShowing());

    // From the Filter Settings page, through the settings-page box.
    openSettingsPage (Editor::filterSettingsPage);
    pickFromList (settingsCombo(), kProgramSettingsEntryName);
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::programSettingsPage));
    EXPECT_EQ (settingsCombo().getText(), "Rain");
    pickFromList (settingsCombo(), kProgramSettingsEntryName);
    pointer.click (on (editor->getProgramSettingsPage().cancelButton));
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::filterSettingsPage));
}

TEST_P (PresetEditorAtScale, WheelStepsThroughThePresetsAndWraps)
{
    pointer.wheel (on (mainCombo()), 1.0f);
    EXPECT_EQ (mainCombo().getText(), "DJ EM");
    EXPECT_EQ (settingsCombo().getText(), "DJ EM");
    EXPECT_EQ (parameterValue (ids::midHighSplit), 1300.0f) << "applied";
    pointer.wheel (on (mainCombo()), -1.0f);
    pointer.wheel (on (mainCombo()), -1.0f);
    EXPECT_EQ (mainCombo().getText(), "WohNzNzNz") << "down from Default: the last preset";
    pointer.wheel (on (mainCombo()), 1.0f);
    EXPECT_EQ (mainCombo().getText(), "Default") << "up from the last: Default";
    pointer.wheel (on (mainCombo()), 0.0f);
    EXPECT_EQ (mainCombo().getText(), "Default");
}

// A press on a button takes the focus from an inline edit, which ends it and takes the typed
// name. "Save" pressed so does no more (it would ask about the name just saved); "Delete" goes on.
TEST_P (PresetEditorAtScale, ButtonsPressedWhileANameIsTyped)
{
    openSettingsPage (Editor::eqSettingsPage);
    saveAsNew ("Warm");

    type (startInlineEdit (false), "Cool");
    pointer.click (on (controls().bar.saveButton));
    ASSERT_EQ (rows(), 13);
    EXPECT_EQ (preset (12).name, "Cool");
    EXPECT_EQ (shownRow(), 12);
    EXPECT_TRUE (asked.empty()) << asked.front().dialog.title;

    type (startInlineEdit (true), "Cold");
    pointer.click (on (controls().bar.deleteButton));
    EXPECT_EQ (preset (12).name, "Cold");
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].dialog.message, presetmessages::confirmDelete ("Cold"));
    answer (1);
    EXPECT_EQ (rows(), 12);
    EXPECT_EQ (controls().getEditIntent(), Intent::none);
}

INSTANTIATE_TEST_SUITE_P (Scales, PresetEditorAtScale, ::testing::Values (100, 200));

//==============================================================================
// The combo boxes

TEST_F (PresetEditor, BothBoxesListThePresetsAndTheProgramSettingsEntry)
{
    for (auto* combo : std::initializer_list<juce::ComboBox*> { &mainCombo(), &settingsCombo() })
    {
        ASSERT_EQ (combo->getNumItems(), 12);
        EXPECT_EQ (combo->getItemText (0), "Default");
        EXPECT_EQ (combo->getItemId (10), 11);
        EXPECT_EQ (combo->getItemText (11), kProgramSettingsEntryName);
        EXPECT_EQ (combo->getItemId (11), 999001);
    }
    openSettingsPage (Editor::eqSettingsPage);
    EXPECT_FALSE (shownOnCanvas (mainCombo()));
    closeSettings();
    EXPECT_FALSE (shownOnCanvas (controls().bar));

    // A right-click on the main page's box opens nothing.
    pointer.rightClick (on (mainCombo()));
    EXPECT_EQ (openList(), nullptr);
}

TEST_F (PresetEditor, RebuildChoosesThePendingRowTheLastOneOrTheFirst)
{
    auto& c = controls();
    SettingsPreset mine;
    mine.name = "Mine";
    library().presets.push_back (mine);
    struct Case
    {
        int pending, last, expected;
    };
    for (const auto& [pending, last, expected] : { Case { 5, 0, 5 }, Case { 40, 0, 11 }, Case { 11, 0, 11 } })
    {
        library().pendingPresetIndex = pending;
        library().lastPresetIndex = last;
        c.refreshPresetCombo();
        EXPECT_EQ (shownRow(), expected) << pending;
        EXPECT_EQ (library().pendingPresetIndex, -1);
        EXPECT_EQ (static_cast<int> (savedNode()["selectedPresetIndex"]), expected);
    }

    // Nothing selected and nothing pending: the first row.
    settingsCombo().setSelectedId (0, juce::dontSendNotification);
    library().pendingPresetIndex = -1;
    c.refreshPresetCombo();
    EXPECT_EQ (shownRow(), 0);

    // "= Program Settings =" showing: the last preset row comes back.
    settingsCombo().setSelectedItemIndex (12, juce::dontSendNotification);
    library().lastPresetIndex = 3;
    c.refreshPresetCombo();
    EXPECT_EQ (shownRow(), 3);

    // A text in other letter case finds its row.
    settingsCombo().setText ("mINE", juce::dontSendNotification);
    mainCombo().setText ("", juce::dontSendNotification);
    EXPECT_EQ (c.getSelectedSettingsPresetIndex(), 11);
    settingsCombo().setText (kProgramSettingsEntryName, juce::dontSendNotification);
    EXPECT_EQ (c.getSelectedSettingsPresetIndex(), -1);
}

// A stored row past the end shows the last one, in both boxes; which row each stored one gives
// is the library's.
TEST_F (PresetEditor, OpeningKeepsTheStoredSelectionInTheSavedState)
{
    SettingsPreset mine;
    mine.name = "Mine";
    library().presets.push_back (mine);
    controls().savePresetsToState();
    auto node = processor.parameterState.state.getChildWithName ("SettingsPresets");
    node.setProperty ("selectedPresetIndex", 40, nullptr);
    reopen();
    EXPECT_EQ (shownRow(), 11);
    EXPECT_EQ (mainCombo().getText(), "Mine");
    // A session saved right after opening keeps it.
    EXPECT_EQ (static_cast<int> (savedNode()["selectedPresetIndex"]), 11);
}

TEST_F (PresetEditor, TheLookDrawsTheMainBoxAsTextAndOpensItsListUpwards)
{
    auto& look = editor->getLooks().mainPresetCombo;
    auto* mainLabel = findComboTextLabel (mainCombo());
    auto* settingsLabel = findComboTextLabel (settingsCombo());
    ASSERT_NE (mainLabel, nullptr);
    ASSERT_NE (settingsLabel, nullptr);
    EXPECT_EQ (mainLabel->getBounds(), mainCombo().getLocalBounds());
    EXPECT_EQ (mainLabel->getJustificationType(), juce::Justification::centred);
    const auto mainOptions = look.getOptionsForComboBoxPopupMenu (mainCombo(), *mainLabel);
    EXPECT_EQ (mainOptions.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::upwards);
    EXPECT_EQ (mainOptions.getStandardItemHeight(), 34);
    EXPECT_EQ (mainOptions.getMinimumWidth(), 152);

    openSettingsPage (Editor::eqSettingsPage);
    EXPECT_EQ (settingsLabel->getBounds(), settingsCombo().getLocalBounds().reduced (1));
    const auto settingsOptions = look.getOptionsForComboBoxPopupMenu (settingsCombo(), *settingsLabel);
    EXPECT_EQ (settingsOptions.getStandardItemHeight(), 30);
    EXPECT_EQ (settingsOptions.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::upwards)
        << "no room below the bottom row";
    EXPECT_FALSE (MainPresetComboLookAndFeel::opensUpwards (30, 12, 500.0f, 100.0f)) << "it fits below";
    EXPECT_FALSE (MainPresetComboLookAndFeel::opensUpwards (30, 12, 300.0f, 200.0f)) << "more room below";
    EXPECT_TRUE (MainPresetComboLookAndFeel::opensUpwards (30, 12, 300.0f, 400.0f));

    const float fontHeight = look.getComboBoxFont (settingsCombo()).getHeight();
    settingsCombo().setText (kProgramSettingsEntryName, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (look.getComboBoxFont (settingsCombo()).getHeight(), fontHeight * 0.7f);
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 17.0f);

    // The main box has no body: the canvas around its text stays black.
    closeSettings();
    const auto image = snapshot();
    const auto box = editorBoundsOf (mainCombo());
    EXPECT_LT (averageBrightness (image, box.withWidth (6)), 0.01f);
}

TEST_F (PresetEditor, ApplyingShowsTheLimitedValuesOnTheSettingsPages)
{
    SettingsPreset odd;
    odd.name = "Odd";
    odd.overlapSlope = 10;
    odd.lowCurve = 0.04f;
    library().presets.push_back (odd);
    controls().refreshPresetCombo();
    auto& eq = editor->getEqSettingsPage();

    pickFromList (mainCombo(), "Eclair Iso");
    EXPECT_EQ (eq.lowFloorLabel.getText(), "-60.0") << "stored as 70 dB, applied as 60";
    EXPECT_EQ (eq.midFloorLabel.getText(), "-40.0");
    EXPECT_EQ (eq.overlapSlopeCombo.getSelectedId(), 24);
    pickFromList (mainCombo(), "X1+");
    EXPECT_EQ (eq.ceilingLabel.getText(), "8000") << "stored as 3000 Hz, applied as 8000";
    EXPECT_EQ (eq.lowMidSplitLabel.getText(), "180");
    pickFromList (mainCombo(), "Odd");
    EXPECT_EQ (processor.eqSettings.overlapSlope.load(), 10);
    EXPECT_EQ (eq.overlapSlopeCombo.getSelectedId(), 0) << "no item for 10 dB";
    EXPECT_EQ (editor->getFilterSettingsPage().lowCurveLabel.getText(), "0.50");
}

//==============================================================================
// Editing

TEST_P (PresetEditorAtScale, InlineEditsOfBuiltInsAndTheirMessages)
{
    openSettingsPage (Editor::eqSettingsPage);

    // Escape keeps everything.
    saveAsNew ("Warm");
    ASSERT_EQ (shownRow(), 11);
    {
        auto& field = startInlineEdit (false);
        EXPECT_EQ (controls().getEditIntent(), Intent::saveAsNew);
        type (field, "Other");
        press (field, juce::KeyPress::escapeKey);
    }
    EXPECT_EQ (rows(), 12);
    EXPECT_EQ (shownRow(), 11);
    EXPECT_EQ (controls().getEditIntent(), Intent::none);
    EXPECT_FALSE (settingsCombo().isTextEditable());

    // "Default" and Return without typing: its name is reserved.
    pickFromList (settingsCombo(), "Default");
    press (startInlineEdit (false), juce::KeyPress::returnKey);
    expectNote ("Preset name reserved", "That name is reserved for a built-in or menu preset.");
    EXPECT_EQ (rows(), 12);
    EXPECT_EQ (shownRow(), 0);

    // A right-click on a built-in starts a new preset, not a renaming.
    pickFromList (settingsCombo(), "Rain");
    startInlineEdit (true);
    EXPECT_EQ (controls().getEditIntent(), Intent::saveAsNew);
    EXPECT_EQ (controls().getEditIndex(), 4);
    type (*settingsCombo().getOpenTextEditor(), "Rain Copy");
    press (*settingsCombo().getOpenTextEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ (preset (12).name, "Rain Copy");
    EXPECT_EQ (library().presetNameCounter, 3);
}

TEST_P (PresetEditorAtScale, RenamingRefusesReservedAndUsedNames)
{
    openSettingsPage (Editor::eqSettingsPage);
    saveAsNew ("Warm");
    saveAsNew ("Cold");
    pickFromList (settingsCombo(), "Warm");
    const auto counter = library().presetNameCounter;

    renameTo ("rain");
    expectNote ("Preset name reserved", "That name is reserved for a built-in or menu preset.");
    renameTo ("= program settings =");
    expectNote ("Preset name reserved", "That name is reserved for a built-in or menu preset.");
    renameTo ("COLD");
    expectNote ("Name in use", "Another preset already uses that name.");
    const auto messages = asked.size();
    renameTo ("WARM");
    EXPECT_EQ (preset (11).name, "Warm") << "its own name in other letters changes nothing";
    EXPECT_EQ (asked.size(), messages);
    EXPECT_EQ (shownRow(), 11);
    EXPECT_EQ (library().presetNameCounter, counter);

    // Pressing "Rename" starts a renaming; pressing it again takes the typed name.
    pointer.click (on (controls().bar.renameButton));
    ASSERT_TRUE (pumpMessagesUntil ([this] { return settingsCombo().getOpenTextEditor() != nullptr; }));
    EXPECT_EQ (controls().getEditIntent(), Intent::rename);
    type (*settingsCombo().getOpenTextEditor(), "Mild");
    pointer.click (on (controls().bar.renameButton));
    EXPECT_EQ (preset (11).name, "Mild");
    EXPECT_EQ (settingsCombo().getOpenTextEditor(), nullptr);
    pumpMessages (80);
    EXPECT_EQ (controls().getEditIntent(), Intent::none) << "the press that took the name starts nothing new";
    EXPECT_EQ (settingsCombo().getOpenTextEditor(), nullptr);

    // Activated without the pointer (keyboard, accessibility) while the text is open, it takes it.
    pointer.click (on (controls().bar.renameButton));
    ASSERT_TRUE (pumpMessagesUntil ([this] { return settingsCombo().getOpenTextEditor() != nullptr; }));
    pumpMessages (80);
    type (*settingsCombo().getOpenTextEditor(), "Balmy");
    controls().bar.renameButton.triggerClick();
    pumpMessages (10);
    EXPECT_EQ (preset (11).name, "Balmy");
    EXPECT_EQ (settingsCombo().getOpenTextEditor(), nullptr);
    EXPECT_EQ (settingsCombo().getText(), "Balmy");
}

TEST_F (PresetEditor, SaveAsksBeforeOverwritingAndNeverTouchesBuiltIns)
{
    openSettingsPage (Editor::eqSettingsPage);
    pointer.click (on (controls().bar.saveButton));
    expectNote ("Factory preset", "Built-in presets cannot be overwritten.\nUse a different name, or double-click the preset name to save "
                                  "your settings as a new preset.");
    EXPECT_EQ (rows(), 11);

    saveAsNew ("Warm");
    saveAsNew ("Cold");
    EXPECT_EQ (library().presetNameCounter, 3);
    // (No pointer leads here: the box shows the entry only while its page opens.)
    settingsCombo().setText (kProgramSettingsEntryName, juce::dontSendNotification);
    pointer.click (on (controls().bar.saveButton));
    expectNote ("Preset name reserved", "That name is reserved for the preset menu.");

    // "Overwrite" keeps the preset's place and the counter.
    pickFromList (settingsCombo(), "Warm");
    setParameter (ids::lowGain, 0.4f);
    pointer.click (on (controls().bar.saveButton));
    ASSERT_FALSE (asked.empty());
    EXPECT_EQ (asked.back().dialog.title, "Preset already exists");
    EXPECT_EQ (asked.back().dialog.message, "A preset named \"Warm\" already exists.\n\nChoose Save As to enter a new preset name, or "
                                            "Overwrite to replace it.");
    EXPECT_EQ (asked.back().dialog.buttons, juce::StringArray ("Save As", "Overwrite", "Cancel"));
    EXPECT_EQ (asked.back().dialog.associatedComponent, editor.get());
    answer (0);
    EXPECT_EQ (preset (11).lowGain, 0.0f) << "Cancel";
    pointer.click (on (controls().bar.saveButton));
    answer (2);
    EXPECT_EQ (preset (11).name, "Warm");
    EXPECT_FLOAT_EQ (preset (11).lowGain, 0.4f);
    EXPECT_EQ (preset (12).name, "Cold");
    EXPECT_EQ (library().presetNameCounter, 3);
    EXPECT_EQ (shownRow(), 11);

    // "Save As": a name of its own saves; an existing one (in any letters) does nothing, silently.
    pointer.click (on (controls().bar.saveButton));
    answer (1);
    ASSERT_EQ (asked.back().dialog.title, "Save As Preset");
    EXPECT_EQ (asked.back().dialog.message, "Enter a new preset name:");
    EXPECT_TRUE (asked.back().dialog.asksForName);
    EXPECT_EQ (asked.back().dialog.name, "Warm");
    EXPECT_EQ (asked.back().dialog.buttons, juce::StringArray ("Save", "Cancel"));
    EXPECT_FALSE (asked.back().dialog.warningIcon);
    EXPECT_EQ (asked.back().dialog.associatedComponent, nullptr);
    const auto questions = asked.size();
    answer (1, "cOLD");
    answer (1, "  ");
    answer (1, "rain");
    EXPECT_EQ (rows(), 13);
    EXPECT_EQ (asked.size(), questions);
    answer (1, "  Warmer  ");
    EXPECT_EQ (rows(), 14);
    EXPECT_EQ (preset (13).name, "Warmer");
    EXPECT_EQ (shownRow(), 13);
    EXPECT_EQ (library().presetNameCounter, 4);

    // An answer that comes after the list changed overwrites only the preset it was about.
    pickFromList (settingsCombo(), "Cold");
    pointer.click (on (controls().bar.saveButton));
    const auto lateOverwrite = asked.back().answer;
    library().presets.erase (library().presets.begin() + 12);
    lateOverwrite (2, {});
    EXPECT_EQ (preset (12).name, "Warmer");
    EXPECT_FLOAT_EQ (preset (12).lowGain, 0.4f);

    // "Delete" on a built-in asks nothing and deletes nothing.
    pickFromList (settingsCombo(), "X1+");
    const auto before = asked.size();
    pointer.click (on (controls().bar.deleteButton));
    EXPECT_EQ (asked.size(), before);
    EXPECT_EQ (rows(), 13);
}

TEST_F (PresetEditor, DeletingFallsBackAndAnswersArriveSafely)
{
    openSettingsPage (Editor::eqSettingsPage);
    for (const auto* name : { "One", "Two", "Three" })
        saveAsNew (name);

    // The selected middle row: the row after it takes its place.
    pickFromList (settingsCombo(), "Two");
    pointer.click (on (controls().bar.deleteButton));
    answer (0);
    EXPECT_EQ (rows(), 14) << "No";
    pointer.click (on (controls().bar.deleteButton));
    answer (1);
    EXPECT_EQ (rows(), 13);
    EXPECT_EQ (settingsCombo().getText(), "Three");

    // The last row: the new last row.
    pointer.click (on (controls().bar.deleteButton));
    answer (1);
    EXPECT_EQ (settingsCombo().getText(), "One");

    // An answer about a row that changed meanwhile, or after the editor closed, does nothing.
    pointer.click (on (controls().bar.deleteButton));
    const auto late = asked.back().answer;
    library().presets[11].name = "Renamed";
    late (1, {});
    EXPECT_EQ (rows(), 12);
    pointer.click (on (controls().bar.deleteButton));
    const auto afterClose = asked.back().answer;
    editor.reset();
    afterClose (1, {});
}

//==============================================================================
// Nothing is ever lost

// What the user sees of a name that does not make a file name as it stands: the name as typed,
// and a note naming the file where that differs. Which file each name gets is the library's.
TEST_F (PresetEditor, AwkwardNamesKeepTheirShownNameAndTheUserLearnsTheFile)
{
    openSettingsPage (Editor::eqSettingsPage);
    const auto folder = library().getEffectivePresetVtpDirectory();
    struct Case
    {
        juce::String name, file, note; // a part of the note; empty when there is none
    };
    const Case cases[] = {
        { juce::String::fromUTF8 ("Caf\xc3\xa9"), juce::String::fromUTF8 ("Caf\xc3\xa9.vtp"), {} },
        { "A/B", "AB.vtp", "file names leave out" },
        { "A:B", "AB (2).vtp", "because \"AB.vtp\" holds another preset" },
    };
    for (const auto& c : cases)
    {
        asked.clear();
        saveAsNew (c.name);
        ASSERT_EQ (preset (rows() - 1).name, c.name);
        EXPECT_EQ (settingsCombo().getText(), c.name) << "shown as typed";
        EXPECT_TRUE (folder.getChildFile (c.file).existsAsFile()) << c.name;
        if (c.note.isEmpty())
        {
            EXPECT_TRUE (asked.empty()) << c.name;
            continue;
        }
        ASSERT_EQ (asked.size(), 1u) << c.name;
        EXPECT_EQ (asked[0].dialog.title, "Preset file name");
        EXPECT_TRUE (asked[0].dialog.message.contains ("\"" + c.file + "\"")) << asked[0].dialog.message;
        EXPECT_TRUE (asked[0].dialog.message.contains (c.note)) << asked[0].dialog.message;
    }
}

TEST_F (PresetEditor, UnwritableFoldersAndChangedFilesAreToldAndKept)
{
    openSettingsPage (Editor::eqSettingsPage);
    const auto defaultFolder = library().getEffectivePresetVtpDirectory();

    // A folder nobody may write to: the preset is still made, and the user is told.
    library().settings.presetFilesFolder = "/proc";
    saveAsNew ("Stuck");
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].dialog.title, "Preset files");
    EXPECT_TRUE (asked[0].dialog.message.contains ("\"Stuck\"")) << asked[0].dialog.message;
    EXPECT_TRUE (asked[0].dialog.message.contains ("kept")) << asked[0].dialog.message;
    EXPECT_EQ (settingsCombo().getText(), "Stuck");
    EXPECT_EQ (savedNode().getChild (11)["name"].toString(), "Stuck");
    library().settings.presetFilesFolder = {};

    // A preset file replaced on disk between listing and deleting stays where it is.
    saveAsNew ("Moved");
    pointer.click (on (controls().bar.deleteButton));
    ASSERT_TRUE (defaultFolder.getChildFile ("Moved.vtp").replaceWithText ("{\"name\": \"Somebody Else\"}"));
    answer (1);
    EXPECT_EQ (library().indexOf ("Moved"), -1);
    EXPECT_EQ (asked.back().dialog.title, "Preset files");
    EXPECT_TRUE (asked.back().dialog.message.contains ("Moved.vtp")) << asked.back().dialog.message;
    EXPECT_TRUE (defaultFolder.getChildFile ("Moved.vtp").loadFileAsString().contains ("Somebody Else"));
    // ... and comes back with "Refresh from disk...".
    pickFromList (settingsCombo(), kProgramSettingsEntryName);
    pointer.click (on (editor->getProgramSettingsPage().presetRefreshButton));
    EXPECT_GE (library().indexOf ("Somebody Else"), 0);
}

// A host saves and restores the state on its own thread while the user edits presets.
TEST_F (PresetEditor, StateSaveAndRestoreOnAnotherThreadNeverSeeAHalfChangedTree)
{
    openSettingsPage (Editor::eqSettingsPage);
    std::atomic<bool> stop { false };
    std::atomic<int> reads { 0 }, malformed { 0 };
    std::thread host ([&]
    {
        while (! stop.load())
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            const auto content = readPluginState (block.getData(), block.getSize());
            bool wellFormed = content.has_value() && content->parameters.isValid();
            if (wellFormed)
            {
                int nodes = 0;
                for (const auto& child : content->parameters)
                    if (child.hasType ("SettingsPresets"))
                    {
                        ++nodes;
                        for (const auto& preset : child)
                            wellFormed = wellFormed && preset.hasType ("Preset") && preset.hasProperty ("name");
                        wellFormed = wellFormed && child.getNumChildren() >= 11;
                    }
                wellFormed = wellFormed && nodes == 1;
            }
            malformed += wellFormed ? 0 : 1;
            ++reads;
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            juce::Thread::sleep (1); // a host saves now and then, not in a tight loop
        }
    });

    // 200 changes of the list: five presets that stay, then one saved, renamed and deleted again
    // and again; through the editor's own operations, without waiting for the pointer.
    constexpr int kept = 5;
    auto& c = controls();
    const auto save = [&] (const juce::String& name)
    {
        settingsCombo().setText (name, juce::dontSendNotification);
        c.saveCurrentAsPreset();
    };
    for (int i = 0; i < kept; ++i)
        save ("Keep " + juce::String (i));
    for (int i = 0; i < (200 - kept) / 3; ++i)
    {
        save ("Temp " + juce::String (i));
        c.beginSettingsPresetInlineEdit (settingsCombo(), Intent::rename);
        settingsCombo().setText ("Gone " + juce::String (i), juce::dontSendNotification);
        c.commitSettingsPresetInlineEdit();
        ASSERT_EQ (preset (rows() - 1).name, "Gone " + juce::String (i));
        c.deleteSelectedPreset();
        answer (1);
        pumpMessages (1);
    }
    stop = true;
    host.join();

    EXPECT_GT (reads.load(), 0);
    EXPECT_EQ (malformed.load(), 0);
    ASSERT_EQ (rows(), 11 + kept);
    c.savePresetsToState();
    const auto node = savedNode();
    ASSERT_EQ (node.getNumChildren(), 11 + kept);
    for (int i = 0; i < kept; ++i)
        EXPECT_EQ (node.getChild (11 + i)["name"].toString(), "Keep " + juce::String (i));
    EXPECT_EQ (settingsCombo().getOpenTextEditor(), nullptr) << "no text field opens for an edit already taken";
}

//==============================================================================
// The real message boxes, once: what the framework shows for the flows' questions.

class RealDialogs : public PresetEditor
{
protected:
    void SetUp() override
    {
        PresetEditor::SetUp();
        controls().launchDialog = showPresetDialog;
    }

    void TearDown() override
    {
        while (auto* box = shownBox())
        {
            box->exitModalState (0);
            pumpMessages (10);
        }
        PresetEditor::TearDown();
    }

    static juce::AlertWindow* shownBox()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    }

    juce::AlertWindow& waitForBox (const juce::String& title)
    {
        EXPECT_TRUE (pumpMessagesUntil ([&] { return shownBox() != nullptr && shownBox()->getName() == title; })) << title;
        return *shownBox();
    }

    static juce::StringArray buttonsOf (juce::AlertWindow& box)
    {
        juce::StringArray texts;
        for (auto* child : box.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());
        return texts;
    }

    void clickButton (juce::AlertWindow& box, const juce::String& text)
    {
        for (auto* child : box.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            {
                pointer.click (on (*button));
                return;
            }
        ADD_FAILURE() << text;
    }
};

TEST_F (RealDialogs, TitlesTextsAndButtons)
{
    openSettingsPage (Editor::eqSettingsPage);
    pointer.click (on (controls().bar.saveButton));
    auto& factory = waitForBox ("Factory preset");
    EXPECT_EQ (factory.getDescription(), "Factory preset. " + presetmessages::factory);
    EXPECT_EQ (buttonsOf (factory), juce::StringArray ("OK"));
    clickButton (factory, "OK");
    ASSERT_TRUE (pumpMessagesUntil ([] { return shownBox() == nullptr; }));

    saveAsNew ("Warm");
    pointer.click (on (controls().bar.saveButton));
    auto& exists = waitForBox ("Preset already exists");
    EXPECT_EQ (exists.getDescription(), "Preset already exists. " + presetmessages::exists ("Warm"));
    EXPECT_EQ (buttonsOf (exists), juce::StringArray ("Save As", "Overwrite", "Cancel"));
    clickButton (exists, "Save As");

    auto& naming = waitForBox ("Save As Preset");
    EXPECT_EQ (naming.getDescription(), "Save As Preset. Enter a new preset name:");
    EXPECT_EQ (buttonsOf (naming), juce::StringArray ("Save", "Cancel"));
    auto* field = naming.getTextEditor ("presetName");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "Warm");
    field->setText ("Warmest");
    clickButton (naming, "Save");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return library().indexOf ("Warmest") == 12; }));

    pointer.click (on (controls().bar.deleteButton));
    auto& confirm = waitForBox ("Delete preset");
    EXPECT_EQ (confirm.getDescription(), "Delete preset. Are you sure you want to delete this preset?\n\n\"Warmest\"");
    EXPECT_EQ (buttonsOf (confirm), juce::StringArray ("Yes", "No"));
    clickButton (confirm, "Yes");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return library().indexOf ("Warmest") < 0; }));
}

TEST_F (PresetEditor, TooltipTextsForTheHoverOwner)
{
    const auto presetText = juce::String ("Presets / Settings\nChoose a preset from the list\nOn the settings pages only: right-click preset "
                                          "or use the \nrename button to rename current preset.\nUse Save to store the current EQ/Filter "
                                          "settings under the  \nselected name (or a new name).\n= Program Settings =  > opens settings");
    EXPECT_EQ (controls().tooltipFor (mainCombo()), presetText);
    EXPECT_EQ (controls().tooltipFor (*mainCombo().getChildComponent (0)), presetText) << "its text label too";
    EXPECT_EQ (controls().tooltipFor (settingsCombo()), presetText);
    EXPECT_EQ (controls().tooltipFor (controls().bar.saveButton), juce::String());

    auto& page = editor->getProgramSettingsPage();
    EXPECT_EQ (page.tooltipFor (page.presetRefreshButton), "Refresh from disk\nReloads user .vtp presets from your preset folder.");
    EXPECT_EQ (page.tooltipFor (page.presetSetDefaultButton), "Choose default folder for settings preset .vtp files");
    EXPECT_EQ (page.tooltipFor (page.presetRevealButton), "Open the preset folder in Finder");
    EXPECT_EQ (page.tooltipFor (page.okButton), juce::String());
}
} // namespace
} // namespace vantrel::test
