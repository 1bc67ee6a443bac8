/*
 * Tests the program settings page, both in the plugin editor fixture and in a standalone build.
 * Each ProgramSettingsFixture test opens the page in SetUp. It then drives toggles, selectors and
 * buttons by calling their handlers or setters directly. Results are checked on the editor, on the
 * processor's atomics and on the "SettingsPresets" child of the parameter state. StandaloneEditor
 * builds its own processor and editor to cover the MIDI learn controls, which the plugin fixture
 * expects to be off the canvas. The folder-reveal and file-chooser hooks are swapped for capturing
 * lambdas, so the tests record requests and answer choosers themselves.
 */
#include "editor/EditorFixture.h"
#include "editor/PointerDriver.h"
#include "support/StandaloneProcessor.h"

#include "midi/MidiLearnMap.h"
#include "params/ParameterIds.h"
#include "platform/PlatformFolders.h"

namespace vantrel::test
{
namespace
{
using Editor = VantrelAudioProcessorEditor;

class ProgramSettingsFixture : public EditorFixture
{
protected:
    // The base setup runs first, and the page navigation then works on the editor it leaves in
    // place.
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->navigateToProgramSettingsPage();
    }

    ProgramSettingsPage& page() { return editor->getProgramSettingsPage(); }
    // If the child is absent, JUCE returns an invalid tree, so getProperty yields a void var and
    // the bool casts below read false.
    juce::ValueTree savedSettings() { return processor.parameterState.state.getChildWithName ("SettingsPresets"); }
};

TEST_F (ProgramSettingsFixture, TogglesTakeEffectAtOnceAndAreSaved)
{
    // Synchronous notification makes the toggle's handler finish before the next expectation reads
    // the editor or the saved tree.
    page().mainResoToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (editor->isMainResonanceUiShown());
    EXPECT_TRUE ((bool) savedSettings().getProperty ("showMainResonanceUi"));
    page().mainGainToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) savedSettings().getProperty ("showMainFilterGainUi"));
    page().tooltipsToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (editor->areGlobalTooltipsEnabled());
    EXPECT_TRUE ((bool) savedSettings().getProperty ("globalTooltipsEnabled"));

    // "Cancel" keeps them; the main page shows the resonance knob.
    page().cancelButton.onClick();
    EXPECT_TRUE (shownOnCanvas (editor->getMainPage().mainResonanceKnob));

    // A new editor starts with the saved values on its toggles.
    openEditor();
    editor->navigateToProgramSettingsPage();
    EXPECT_TRUE (page().mainResoToggle.getToggleState());
    EXPECT_TRUE (page().mainGainToggle.getToggleState());
    EXPECT_TRUE (page().tooltipsToggle.getToggleState());
}

TEST_F (ProgramSettingsFixture, SelectorsDriveAutoGainAndOutputLimiting)
{
    // Combo item indices are 0-based and ids are 1-based, so index 4 is the fifth and last item.
    EXPECT_EQ (page().autoGainCombo.getNumItems(), 5);
    EXPECT_EQ (page().autoGainCombo.getItemText (4), "Peak input limit");
    EXPECT_EQ (page().outputLimitingCombo.getItemText (2), "Off (no limiting)");
    // Id 3 maps to mode index 2; likewise outputLimiting id 2 gives clip index 1, and a parameter
    // value of 2.0 selects id 3.
    page().autoGainCombo.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (processor.autoGainModeIndex.load(), 2);
    page().outputLimitingCombo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (processor.clipModeIndex.load(), 1);
    setParameter (ids::outputClipMode, 2.0f);
    EXPECT_EQ (page().outputLimitingCombo.getSelectedId(), 3);
}

TEST_F (ProgramSettingsFixture, ComboListOpensOnPressButNotOnAPopupMenuClick)
{
    auto& combo = page().autoGainCombo;
    const auto centre = editorBoundsOf (combo).getCentre();
    // The editor is put on the desktop and made visible for the press test, and removed at the
    // end.
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The combo hears presses on its text through a mouse listener, as the framework delivers them.
    const auto press = [&combo] (juce::ModifierKeys modifiers)
    {
        const auto local = combo.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        // The event is built by hand: pressure 1, zero orientation, rotation and tilt, press and
        // down positions both at the centre, one click, not a long press.
        combo.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, modifiers, 1.0f, 0.0f, 0.0f, 0.0f,
                                           0.0f, &combo, &combo, now, local, now, 1, false));
    };
    // Confirms that a real hit at this point resolves to this combo, so the direct mouseDown
    // stands for a real click.
    ASSERT_EQ (editor->getComponentAt (centre)->findParentComponentOfClass<juce::ComboBox>(), &combo);
    press (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    // Messages are pumped so that a list opened asynchronously would also be caught by the two
    // checks.
    pumpMessages (30);
    EXPECT_FALSE (page().autoGainCombo.isListShowing());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // No pumping follows, so the list must open synchronously inside mouseDown.
    press (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (combo.isListShowing()); // on press, not on release
    EXPECT_GT (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    juce::PopupMenu::dismissAllActiveMenus();
    // Waits until the menu is really gone so no modal component leaks into later tests.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! combo.isListShowing(); }));
    editor->removeFromDesktop();
}

TEST_F (ProgramSettingsFixture, PopupsFollowTheWindowScale)
{
    auto& look = editor->getLooks().programPageModeCombo;
    auto& combo = page().autoGainCombo;
    auto* label = findComboTextLabel (combo);
    ASSERT_NE (label, nullptr);
    const auto at100 = look.getOptionsForComboBoxPopupMenu (combo, *label);
    // Item height is the label height plus 8, with a floor of 22; for example a 20 px label gives
    // 28.
    EXPECT_EQ (at100.getStandardItemHeight(), std::max (label->getHeight() + 8, 22));

    editor->setEditorUiScalePercent (200);
    const auto at200 = look.getOptionsForComboBoxPopupMenu (combo, *label);
    // At 200 percent the label height counts twice: a 20 px label gives 48, and the width is at
    // least 192 or twice the combo width.
    EXPECT_EQ (at200.getStandardItemHeight(), std::max (2 * label->getHeight() + 8, 22));
    EXPECT_EQ (at200.getMinimumWidth(), std::max (192, 2 * combo.getWidth()));
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 34.0f);
    EXPECT_FLOAT_EQ (editor->getLooks().overlapSlopePopup.getPopupMenuFont().getHeight(), 30.0f);
}

TEST_F (ProgramSettingsFixture, SelectorTextFollowsTheWindowSize)
{
    auto& combo = page().autoGainCombo;
    auto* label = findComboTextLabel (combo);
    ASSERT_NE (label, nullptr);
    const float at100 = label->getFont().getHeight();
    // Id 2 picks a larger window size; the label must then use the look's combo font and grow past
    // its 100 percent height.
    page().windowSizeCombo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), editor->getLooks().programPageModeCombo.getComboBoxFont (combo).getHeight());
    EXPECT_GT (label->getFont().getHeight(), at100);
}

TEST_F (ProgramSettingsFixture, FinderButtonsCreateAndRevealTheirFolders)
{
    std::vector<juce::File> revealed;
    editor->revealFolder = [&revealed] (const juce::File& folder) { revealed.push_back (folder); };
    const auto presets = editor->getPresetLibrary().getEffectivePresetVtpDirectory();
    // Removing the preset folder means the reveal button must create it before revealing it.
    presets.deleteRecursively();

    page().presetRevealButton.onClick();
    page().moreRevealButton.onClick();
    ASSERT_EQ (revealed.size(), 2u);
    EXPECT_EQ (revealed[0], presets);
    EXPECT_TRUE (presets.isDirectory());
    // With no MotionRec folder chosen, the user documents folder is revealed.
    EXPECT_EQ (revealed[1], juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (revealed[1].isDirectory());

    // A chosen MotionRec folder that exists is revealed instead.
    const auto chosen = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Motion");
    ASSERT_TRUE (chosen.createDirectory());
    // The setting is written directly, with no chooser, to test only the reveal choice.
    editor->getPresetLibrary().settings.motionRecFilesFolder = chosen.getFullPathName();
    page().moreRevealButton.onClick();
    EXPECT_EQ (revealed.back(), chosen);
}

TEST_F (ProgramSettingsFixture, RefreshFromDiskAddsNewPresetFiles)
{
    auto& library = editor->getPresetLibrary();
    const auto folder = library.getEffectivePresetVtpDirectory();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Dub Siren.vtp").replaceWithText ("{\"name\": \"Dub Siren\", \"lowGain\": 0.5}"));
    // A negative index means the library does not yet know the new file.
    EXPECT_LT (library.indexOf ("Dub Siren"), 0);

    page().presetRefreshButton.onClick();
    EXPECT_GE (library.indexOf ("Dub Siren"), 0);
    // The refresh also writes the new preset into the settings presets file on disk.
    EXPECT_TRUE (library.settingsPresetsFile().loadFileAsString().contains ("Dub Siren"));
}

TEST_F (ProgramSettingsFixture, MidiLearnControlsExistOnlyInTheStandaloneApplication)
{
    EXPECT_FALSE (shownOnCanvas (page().midiLearnButton));
    EXPECT_FALSE (shownOnCanvas (page().midiClearButton));
    // Without MIDI buttons the selector spans logical x 118 to 384, the same right edge the
    // standalone learn button takes.
    EXPECT_EQ (editorBoundsOf (page().autoGainCombo), editor->logicalRectToEditor ({ 118, 139, 266, 22 }));
}

// The standalone application.
class StandaloneEditor : public ::testing::Test
{
protected:
    StandaloneEditor()
    {
        processor = makeStandaloneProcessor();
        editor.reset (dynamic_cast<Editor*> (processor->createEditor()));
        editor->navigateToProgramSettingsPage();
    }

    // The editor is destroyed before the processor it was created from, as a JUCE editor must not
    // outlive its processor.
    ~StandaloneEditor() override
    {
        editor.reset();
        processor.reset();
    }

    // Declared first, so it is built before the processor and destroyed after it.
    ScopedHome home;
    std::unique_ptr<VantrelAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
};

TEST_F (StandaloneEditor, MidiLearnToggleIndicatorPickAndClear)
{
    auto& page = editor->getProgramSettingsPage();
    ASSERT_TRUE (page.midiLearnButton.isVisible());
    ASSERT_TRUE (page.midiClearButton.isVisible());
    // The two buttons take the right end of the selector rows; the selectors make room.
    EXPECT_EQ (page.midiLearnButton.getRight(), 384);
    EXPECT_EQ (page.midiLearnButton.getY(), 139);
    EXPECT_EQ (page.midiClearButton.getY(), 169);
    EXPECT_EQ (page.midiLearnButton.getWidth(), page.midiClearButton.getWidth());
    EXPECT_LT (page.autoGainCombo.getRight(), page.midiLearnButton.getX());
    EXPECT_LT (page.outputLimitingCombo.getRight(), page.midiClearButton.getX());

    page.midiLearnButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (processor->isMidiLearnActive());
    EXPECT_TRUE ((bool) processor->parameterState.state.getChildWithName ("SettingsPresets").getProperty ("midiLearnActive"));
    auto& indicator = editor->getMidiLearnUi().getIndicator();
    EXPECT_TRUE (indicator.isVisible());
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (12, 8, 116, 13)); // above "EQ Settings"

    // A click on a learnable control picks it; the control still gets the click.
    page.okButton.onClick();
    auto& knob = editor->getMainPage().highKnob;
    // The press may land on a part of the control: the nearest tagged parent decides.
    ASSERT_GT (knob.getNumChildComponents(), 0);
    // A child of the knob is passed, so the pick must walk up to the tagged knob and yield the
    // high gain learn index.
    editor->getMidiLearnUi().pickComponent (knob.getChildComponent (0));
    EXPECT_EQ (processor->getMidiLearnPendingIndex(), learnIndexOf (ids::highGain));

    // A crossover handle on the EQ page is picked by a press on it, which does nothing else.
    editor->toggleSettingsOpen();
    // Places 300 Hz on a log axis from 20 Hz to 20 kHz spanning 368 px from x 16:
    // log(15)/log(1000) is about 0.392, times 368 plus 16 gives about 160.3, rounded to 160.
    const float x = 16.0f + 368.0f * std::log (300.0f / 20.0f) / std::log (20000.0f / 20.0f);
    {
        PointerDriver pointer (*editor);
        // The press lands 5 px right of the handle line at logical y 66.
        const auto handle = editor->logicalRectToEditor ({ juce::roundToInt (x) + 5, 66, 1, 1 }).getPosition();
        // The 60 px drag only picks the split; the value staying at 300 shows that the press
        // changed nothing.
        pointer.drag (handle, handle + juce::Point<int> (60, 0));
    }
    EXPECT_EQ (processor->getMidiLearnPendingIndex(), learnIndexOf (ids::lowMidSplit));
    EXPECT_FLOAT_EQ (processor->parameterState.getRawParameterValue (ids::lowMidSplit)->load(), 300.0f);
    // So is a curve box on the Filter Settings page.
    editor->showSettingsPage (Editor::filterSettingsPage);
    {
        PointerDriver pointer (*editor);
        pointer.click (editor->logicalRectToEditor ({ 300, 120, 1, 1 }).getPosition());
    }
    EXPECT_EQ (processor->getMidiLearnPendingIndex(), learnIndexOf (ids::highCurve));

    // Switching learn off cancels the pick and hides the indicator.
    editor->navigateToProgramSettingsPage();
    page.midiLearnButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (processor->isMidiLearnActive());
    // -1 means no pending pick remains.
    EXPECT_EQ (processor->getMidiLearnPendingIndex(), -1);
    EXPECT_FALSE (indicator.isVisible());

    processor->midiLearnMap.setMapping (0, 7, ids::lowGain);
    page.midiClearButton.onClick();
    // The clear button empties every mapping, so the pair set just before is no longer found.
    EXPECT_TRUE (processor->midiLearnMap.findMappedParameterId (0, 7).isEmpty());
}
} // namespace
} // namespace vantrel::test

namespace vantrel::test
{
namespace
{
TEST_F (ProgramSettingsFixture, SetDefaultButtonsStoreTheChosenFolder)
{
    // Records each chooser launch, with its answer callback, so the test can answer later and in
    // any order.
    struct Request
    {
        juce::String title;
        juce::File start;
        FileChooserLauncher::Picked picked;
        int flags;
    };
    std::vector<Request> requests;
    // Replacing launch keeps any real dialog from opening; each request is only stored.
    editor->getFileChoosers().launch = [&requests] (const FileChooserLauncher::Request& request, FileChooserLauncher::Picked picked)
    { requests.push_back ({ request.title, request.start, std::move (picked), request.flags }); };
    auto& settings = editor->getPresetLibrary().settings;

    page().presetSetDefaultButton.onClick();
    page().moreSetDefaultButton.onClick();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].title, "Preset .vtp folder");
    EXPECT_EQ (requests[0].start, editor->getPresetLibrary().getEffectivePresetVtpDirectory());
    EXPECT_EQ (requests[1].title, "MotionRec .more folder");
    EXPECT_EQ (requests[1].start, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    // The MotionRec chooser must allow directories to be selected.
    EXPECT_TRUE ((requests[1].flags & juce::FileBrowserComponent::canSelectDirectories) != 0);

    // Cancelling changes nothing; an existing folder is stored and saved with the editor settings.
    requests[0].picked ({});
    EXPECT_TRUE (settings.presetFilesFolder.isEmpty());
    const auto chosen = home.path().getChildFile ("My Presets");
    ASSERT_TRUE (chosen.createDirectory());
    requests[0].picked (chosen);
    requests[1].picked (chosen);
    EXPECT_EQ (settings.presetFilesFolder, chosen.getFullPathName());
    EXPECT_EQ (settings.motionRecFilesFolder, chosen.getFullPathName());
    EXPECT_EQ (savedSettings().getProperty ("presetFilesFolder").toString(), chosen.getFullPathName());
    EXPECT_EQ (savedSettings().getProperty ("motionRecFilesFolder").toString(), chosen.getFullPathName());
    // Once a folder is stored, the effective preset directory follows it.
    EXPECT_EQ (editor->getPresetLibrary().getEffectivePresetVtpDirectory(), chosen);

    // A chooser that answers after the editor closed finds nothing to change.
    page().presetSetDefaultButton.onClick();
    // The callback is moved out before the editor is destroyed, then invoked; the test passes only
    // if that late answer runs without touching the destroyed editor.
    auto late = std::move (requests.back().picked);
    editor.reset();
    late (chosen);
}
} // namespace
} // namespace vantrel::test
