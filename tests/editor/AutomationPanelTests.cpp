/*
 * Drives the automation panel through a real editor at 100 % and 200 % UI scale with PointerDriver
 * clicks, drags and key presses. It checks both where the controls sit and which automation lanes
 * in the processor they switch. AutomationPanelTest builds on EditorFixture for the plug-in
 * editor. StandalonePanelTest builds a standalone processor whose loop clock adds a tempo readout
 * and a loop-length selector with a custom-minutes dialog. File choosers are replaced through the
 * editor's FileChooserLauncher hook, so the tests answer them by calling the stored Picked
 * callbacks, and they answer alert boxes by button text with answerAlert.
 */
#include "editor/EditorFixture.h"
#include "support/StandaloneProcessor.h"
#include "editor/PointerDriver.h"

#include "automation/MotionRecFile.h"
#include "editor/automation/MotionRecFileLabel.h"
#include "params/ParameterIds.h"
#include "support/FakePlayHead.h"
#include "support/RepaintRecorder.h"

namespace vantrel::test
{
namespace
{
using R = juce::Rectangle<int>;

// The panel in an editor on the desktop, at 100 % or 200 %, driven by pointer events.
class AutomationPanelTest : public EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    // The fixture's own setup runs first because showAt needs its editor; the test parameter picks
    // the UI scale.
    void SetUp() override
    {
        EditorFixture::SetUp();
        showAt (GetParam());
    }

    // The driver is bound to the editor, so it is dropped before the fixture tears the editor
    // down.
    void TearDown() override
    {
        pointer.reset();
        EditorFixture::TearDown();
    }

    // Drops the old driver before rescaling and makes a new one for the editor at its new size.
    void showAt (int percent)
    {
        pointer.reset();
        editor->setEditorUiScalePercent (percent);
        pointer = std::make_unique<PointerDriver> (*editor);
    }

    AutomationPanel& panel() { return editor->getAutomationPanel(); }
    MainPage& mainPage() { return editor->getMainPage(); }
    void click (juce::Component& c) { pointer->click (c); }
    // Clicks a point given in logical canvas units, converted to editor pixels at the current
    // scale.
    void clickLogical (juce::Point<int> p) { pointer->click (editorPointOfLogical (p)); }
    // (200, 227) lies on the automation bar, and a press there toggles the panel; the ASSERT
    // returns only from this helper, so the calling test carries on after a failure.
    void openPanel()
    {
        clickLogical ({ 200, 227 });
        ASSERT_TRUE (editor->isAutomationPanelOpen());
    }
    // 1 at 100 % and 2 at 200 %; logical rectangles and distances are multiplied by it to get
    // editor pixels.
    int scale() const { return GetParam() / 100; }
    const AutomationLanes& lanes() { return processor.getAutomationLanes(); }

    // Drags a knob down by `logical` canvas units.
    void dragKnob (juce::Slider& knob, int logical)
    {
        const auto from = pointer->centreOf (knob);
        pointer->drag (from, from + juce::Point<int> (0, logical * scale()));
    }

    std::unique_ptr<PointerDriver> pointer;
};

TEST_P (AutomationPanelTest, GrillOpensThePanelWhereTheRulesPutItAndRetractsIt)
{
    auto& p = panel();
    EXPECT_FALSE (shownOnCanvas (p.globalPower));
    const auto closed = snapshot();
    openPanel();

    // The rectangles of the nominal canvas.
    struct Placement
    {
        juce::String name;
        juce::Component& control;
        R logical;
    };
    // The global buttons fill x 295 to 393 and import, export and the file label fill x 8 to 105,
    // all 22 high from y 235. The panel spans 6 to 394 across and 177 to 259 down: the 56-high
    // lane box from 177 to 233, then the 26-high bottom row.
    std::vector<Placement> placements {
        { "global R", p.globalRead, { 295, 235, 23, 22 } }, { "global W", p.globalWrite, { 320, 235, 23, 22 } },
        { "clear all", p.clearAll, { 345, 235, 23, 22 } }, { "global P", p.globalPower, { 370, 235, 23, 22 } },
        { "import", p.importButton, { 8, 235, 23, 22 } },  { "export", p.exportButton, { 33, 235, 23, 22 } },
        { "file label", p.fileLabel, { 58, 235, 47, 22 } }, { "grill", p.grillHitLayer, { 28, 221, 344, 16 } },
        { "panel", p, { 6, 177, 388, 82 } }, // the lane box and both bottom boxes, no more
    };
    // The first three centres are the kill-button centres the layout tests use, and 339 is the
    // Filter lane's. Each lane's R and P start at c − 26 and its W and C at c + 1, each 25 × 19,
    // in rows at y 178 and 199. Lane 0, centred at 60, therefore has R at x 34 and W at x 61.
    const int laneCentres[] = { 60, 149, 239, 339 };
    for (size_t lane = 0; lane < 4; ++lane)
    {
        const int c = laneCentres[lane];
        auto& b = p.lanes[lane];
        const juce::String name ("lane " + juce::String ((int) lane));
        placements.push_back ({ name + " R", b.read, { c - 26, 178, 25, 19 } });
        placements.push_back ({ name + " W", b.write, { c + 1, 178, 25, 19 } });
        placements.push_back ({ name + " P", b.power, { c - 26, 199, 25, 19 } });
        placements.push_back ({ name + " C", b.clear, { c + 1, 199, 25, 19 } });
    }
    for (const auto& placement : placements)
    {
        EXPECT_TRUE (shownOnCanvas (placement.control)) << placement.name;
        // Bounds are compared in editor pixels, so the logical rectangle is scaled first.
        EXPECT_EQ (editorBoundsOf (placement.control), placement.logical * scale()) << placement.name;
    }
    EXPECT_EQ (p.lanes[0].read.getButtonText(), "R");
    EXPECT_EQ (p.exportButton.getButtonText(), juce::String::fromUTF8 ("\xe2\x86\x91"));
    EXPECT_EQ (p.lanes[3].clear.getTooltip(), "Clear filter automation (cutoff, resonance, FILT on/off)");
    EXPECT_EQ (p.lanes[1].power.getTooltip(), "Mid Automation Power");
    EXPECT_EQ (p.lanes[1].power.getName(), "VantrelLaneAutomationPower");

    // A plug-in has no loop clock: no tempo, no loop selector.
    EXPECT_FALSE (shownOnCanvas (p.tempoReadout));
    EXPECT_FALSE (shownOnCanvas (p.loopSelector));
    EXPECT_FALSE (p.loopSelector.isEnabled());

    // The background darkens the lane box; the bar stays drawn over it.
    const auto open = snapshot();
    // An 8-unit spot in the lane box, left of lane 0's buttons; it must be at least 0.2 brighter
    // with the panel open than closed.
    const auto laneSpot = R (20, 183, 8, 8) * scale();
    EXPECT_GT (averageBrightness (open, laneSpot), averageBrightness (closed, laneSpot) + 0.2f);
    // A one-unit column at x 32 must be darker than the one at x 35 beside it, so the grill's
    // lines are still drawn over the panel's background.
    const auto grillLine = R (32, 225, 1, 4) * scale(), beside = R (35, 225, 1, 4) * scale();
    EXPECT_LT (averageBrightness (open, grillLine), averageBrightness (open, beside) - 0.05f);

    // A press just under the bar retracts the panel again, down to the bar's strip; the settings
    // pages hide it all.
    clickLogical ({ 200, 235 });
    EXPECT_FALSE (editor->isAutomationPanelOpen());
    EXPECT_FALSE (shownOnCanvas (p.globalPower));
    EXPECT_TRUE (p.globalPower.getBounds().isEmpty());
    // Closed, the panel shrinks to the grill's strip, and the lane spot's pixel matches the closed
    // picture again.
    EXPECT_EQ (editorBoundsOf (p), R (28, 221, 344, 16) * scale());
    EXPECT_EQ (snapshot().getPixelAt (20 * scale(), 183 * scale()), closed.getPixelAt (20 * scale(), 183 * scale()))
        << "the lane box's background is gone";
    openPanel();
    // The settings page must hide both the controls and the grill's hit layer even though the
    // panel is still open.
    editor->toggleSettingsOpen();
    EXPECT_FALSE (shownOnCanvas (p.globalPower));
    EXPECT_FALSE (shownOnCanvas (p.grillHitLayer));
}

// The deepest visible component whose bounds hold a canvas point, whether or not it takes clicks:
// what a tooltip lookup finds there.
juce::Component* deepestVisibleAt (juce::Component& parent, juce::Point<int> point)
{
    for (int i = parent.getNumChildComponents(); --i >= 0;)
    {
        auto* child = parent.getChildComponent (i);
        if (child->isVisible() && child->getBounds().contains (point))
        {
            auto* deeper = deepestVisibleAt (*child, point - child->getPosition());
            return deeper != nullptr ? deeper : child;
        }
    }
    return nullptr;
}

TEST_P (AutomationPanelTest, OpenPanelLeavesTheMainPageControlsAboveItReachable)
{
    openPanel();
    auto& page = mainPage();
    for (auto* control : std::initializer_list<juce::Component*> { &page.lowKnob, &page.filterKnob, &page.killMidButton, &page.filterOnButton })
    {
        // A control counts as reachable only if the topmost visible component at its centre is
        // that control or one of its descendants, with the panel open.
        const auto centre = control->getBoundsInParent().getCentre();
        auto* found = deepestVisibleAt (editor->getContentRoot(), centre);
        ASSERT_NE (found, nullptr);
        EXPECT_TRUE (found == control || control->isParentOf (found)) << control->getName() << " at " << centre.toString();
    }
}

TEST_P (AutomationPanelTest, BarTooltipIsAnAreaTextWhileThePanelIsClosedAndNotRightAfterAToggle)
{
    auto& p = panel();
    // The bar's text comes from the panel's automationBarAreaTooltip, not from the hit layer.
    EXPECT_EQ (dynamic_cast<juce::TooltipClient*> (&p.grillHitLayer), nullptr) << "the layer itself has no tooltip";
    EXPECT_TRUE (p.automationBarAreaTooltip().startsWith ("Automation Panel\nClick this bar to open or close"));

    // Two points on the bar: one to click and one to move to, so a move along the bar can be told
    // apart from a toggle.
    const auto bar = editorPointOfLogical ({ 200, 227 }), elsewhereOnBar = editorPointOfLogical ({ 120, 226 });
    pointer->click (bar);
    ASSERT_TRUE (editor->isAutomationPanelOpen());
    EXPECT_TRUE (p.automationBarAreaTooltip().isEmpty()) << "open";
    pointer->moveTo (elsewhereOnBar);
    EXPECT_TRUE (p.automationBarAreaTooltip().isEmpty()) << "still open";

    pointer->click (elsewhereOnBar);
    ASSERT_FALSE (editor->isAutomationPanelOpen());
    // Closing the panel triggers a relayout that makes pointer moves of its own; pumping lets them
    // arrive, which shows that they do not bring the text back while the user's own move below
    // does.
    pumpMessages (50); // the relayout's own pointer moves, where the pointer stands
    EXPECT_TRUE (p.automationBarAreaTooltip().isEmpty()) << "just toggled";
    pointer->moveTo (bar);
    EXPECT_EQ (p.automationBarAreaTooltip(), kAutomationBarTooltip) << "the pointer moved";
}

TEST_P (AutomationPanelTest, AnyButtonPressedOnTheBarTogglesThePanel)
{
    // Right and middle presses toggle the panel too, so the bar does not check which button was
    // pressed.
    pointer->click (editorPointOfLogical ({ 200, 227 }), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (editor->isAutomationPanelOpen());
    pointer->click (editorPointOfLogical ({ 200, 227 }), juce::ModifierKeys::middleButtonModifier);
    EXPECT_FALSE (editor->isAutomationPanelOpen());
}

TEST_P (AutomationPanelTest, OpeningAnEditorSwitchesMotionRecOff)
{
    // Motion recording is switched fully on before a new editor opens.
    processor.setAutomationGlobalPower (true);
    processor.setAutomationLaneSwitches (automationLane::mid, true, true, true);
    // The driver refers to the current editor, so it is dropped before openEditor.
    pointer.reset();
    openEditor();
    EXPECT_FALSE (lanes().isGlobalPowerOn());
    EXPECT_FALSE (lanes().isLanePowered (automationLane::mid));
    EXPECT_FALSE (lanes().isLaneWriting (automationLane::mid));
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::mid));
}

TEST_P (AutomationPanelTest, ButtonsDriveTheSwitchesAndGlobalsFollowTheLanes)
{
    openPanel();
    auto& p = panel();
    // Clicking Read on all four lanes turns on every channel's read; global Read shows on only
    // while all lanes read.
    for (auto& lane : p.lanes)
        click (lane.read);
    EXPECT_TRUE (p.globalRead.getToggleState()) << "all four lanes read";
    for (int channel = 0; channel < kAutomationChannelCount; ++channel)
        EXPECT_TRUE (lanes().isChannelReading (channel)) << channel;
    click (p.lanes[1].read);
    EXPECT_FALSE (p.globalRead.getToggleState());
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::mid));

    // Global Write switches every lane's Write, and global Power powers the lanes; switching one
    // lane's Power off leaves global Power on.
    click (p.globalWrite);
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_TRUE (p.lanes[(size_t) lane].write.getToggleState()) << lane;
        EXPECT_TRUE (lanes().isLaneWriting (lane)) << lane;
    }
    click (p.globalPower);
    EXPECT_TRUE (lanes().isGlobalPowerOn());
    EXPECT_TRUE (lanes().isLanePowered (automationLane::filter));
    click (p.lanes[2].power);
    EXPECT_FALSE (lanes().isLanePowered (automationLane::high));
    EXPECT_TRUE (lanes().isGlobalPowerOn());

    // The timer shows what the processor holds, whoever changed it.
    processor.setAutomationLaneSwitches (automationLane::mid, true, true, true);
    // timerCallback copies the processor's switches into the buttons, so changes made elsewhere
    // show after one tick.
    editor->timerCallback();
    EXPECT_TRUE (p.lanes[1].read.getToggleState());
    EXPECT_TRUE (p.globalRead.getToggleState());
    processor.setAutomationChannelRead (automationChannel::filter, false);
    editor->timerCallback();
    // The Filter lane covers three channels, and switching off only the cutoff's read leaves the
    // lane's Read shown.
    EXPECT_TRUE (p.lanes[3].read.getToggleState()) << "resonance and FILT still read";
}

TEST_P (AutomationPanelTest, TouchingAReadingControlHandsItBackToTheUser)
{
    openPanel();
    auto& p = panel();
    // With Power, global Read and Mid's Write on, every channel reads and Mid also records.
    click (p.globalPower);
    click (p.globalRead);
    click (p.lanes[1].write);
    ASSERT_TRUE (lanes().isChannelReading (automationChannel::mid));

    // Low reads and does not write: a drag switches its Read off, and only its.
    dragKnob (mainPage().lowKnob, 20);
    EXPECT_FALSE (p.lanes[0].read.getToggleState());
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::low));
    EXPECT_TRUE (lanes().isChannelReading (automationChannel::mid));
    EXPECT_LT (parameterValue (ids::lowGain), 0.0f);

    // Mid writes: Read stays on, and what the drag sets is recorded while a host plays.
    FakePlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (48000.0, 512);
    const auto mid = pointer->centreOf (mainPage().midKnob);
    pointer->press (mid);
    pointer->dragTo (mid + juce::Point<int> (0, 10 * scale()));
    EXPECT_TRUE (lanes().isChannelReading (automationChannel::mid));
    EXPECT_TRUE (p.lanes[1].read.getToggleState());
    const float dragged = parameterValue (ids::midGain);
    EXPECT_LT (dragged, 0.0f);
    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    // The block runs while the knob is still held, so the value written is the dragged one.
    processor.processBlock (block, midi);
    pointer->release (mid + juce::Point<int> (0, 10 * scale()));
    processor.setPlayHead (nullptr);
    // Points 0 and 1 carry the dragged value and point 5 is still 0, so one block writes only the
    // points it covers.
    for (int point : { 0, 1 })
        EXPECT_FLOAT_EQ (lanes().valueAt (automationChannel::mid, point), dragged) << point;
    EXPECT_EQ (lanes().valueAt (automationChannel::mid, 5), 0.0f) << "only the block's span";

    // The filter knob drops only the cutoff's read; the Filter lane still shows Read.
    click (p.globalRead); // on again for every lane
    dragKnob (mainPage().filterKnob, 15);
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::filter));
    EXPECT_TRUE (lanes().isChannelReading (automationChannel::resonance));
    editor->timerCallback();
    EXPECT_TRUE (p.lanes[3].read.getToggleState());

    // "FILT" clicked while global Read is on drops channel 5; a kill button clicked while its
    // lane reads switches that Read off.
    click (mainPage().filterOnButton);
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::filterOn));
    click (mainPage().killLowButton);
    EXPECT_FALSE (p.lanes[0].read.getToggleState());
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::low));
    EXPECT_EQ (parameterValue (ids::killLow), 1.0f);

    // A kill switched by the host is no click of the user's.
    click (p.globalRead);
    // A parameter change from outside, as from the host, leaves Mid reading.
    setParameter (ids::killMid, 1.0f);
    EXPECT_TRUE (lanes().isChannelReading (automationChannel::mid));

    // Return on a kill button that has the focus from a click is a click too. (Power off, so that
    // no playback turns the button meanwhile.)
    click (p.globalPower);
    click (mainPage().killHighButton);
    ASSERT_FALSE (lanes().isChannelReading (automationChannel::high));
    processor.setAutomationLaneSwitches (automationLane::high, true, true, false);
    editor->timerCallback();
    ASSERT_TRUE (p.lanes[2].read.getToggleState());
    ASSERT_TRUE (mainPage().killHighButton.hasKeyboardFocus (false));
    const float killHigh = parameterValue (ids::killHigh);
    // Return changes the parameter asynchronously, so the test pumps until it changes before
    // checking that the read went off.
    pointer->pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return parameterValue (ids::killHigh) != killHigh; }));
    EXPECT_FALSE (lanes().isChannelReading (automationChannel::high));
    EXPECT_FALSE (panel().lanes[2].read.getToggleState());
}

TEST_P (AutomationPanelTest, ClearingAsksFirstAndActsOnlyOnYes)
{
    openPanel();
    auto& p = panel();
    click (p.globalPower);
    click (p.globalWrite);
    // With Power and Write on and the low gain at -0.5, one block under a playing host records
    // -0.5 at point 0 of the Low channel.
    setParameter (ids::lowGain, -0.5f);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    FakePlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (48000.0, 512);
    block.clear();
    processor.processBlock (block, midi);
    processor.setPlayHead (nullptr);
    ASSERT_FLOAT_EQ (lanes().valueAt (automationChannel::low, 0), -0.5f);

    // Clear asks through an alert that appears asynchronously; No leaves both the data and the
    // switches as they were.
    click (p.lanes[0].clear);
    ASSERT_TRUE (pumpMessagesUntil ([] { return topAlert() != nullptr; }));
    EXPECT_EQ (topAlert()->getName(), "Clear lane automation");
    EXPECT_NE (alertButton (*topAlert(), "Yes"), nullptr);
    answerAlert ("No");
    EXPECT_FLOAT_EQ (lanes().valueAt (automationChannel::low, 0), -0.5f);
    EXPECT_TRUE (p.lanes[0].write.getToggleState());

    click (p.lanes[0].clear);
    // Yes zeroes the lane and switches its Power off. Global Write goes off as well because not
    // every lane writes any more, while Mid keeps its switches.
    answerAlert ("Yes");
    EXPECT_EQ (lanes().valueAt (automationChannel::low, 0), 0.0f);
    EXPECT_FALSE (p.lanes[0].power.getToggleState());
    EXPECT_FALSE (p.globalWrite.getToggleState());
    EXPECT_TRUE (lanes().isLaneWriting (automationLane::mid)) << "other lanes keep their switches";

    // Clear all switches off global Power and every lane's Write.
    click (p.clearAll);
    ASSERT_TRUE (pumpMessagesUntil ([] { return topAlert() != nullptr; }));
    EXPECT_EQ (topAlert()->getName(), "Clear all automation");
    answerAlert ("Yes");
    EXPECT_FALSE (lanes().isGlobalPowerOn());
    EXPECT_FALSE (lanes().isLaneWriting (automationLane::mid));
    EXPECT_FALSE (p.globalPower.getToggleState());
}

TEST_P (AutomationPanelTest, ExportAndImportGoThroughTheChooserInTheMotionRecFolder)
{
    // Each chooser request is stored with its callback instead of opening a dialog, so the test
    // answers it later by calling the callback with a file, or with an empty one to cancel.
    std::vector<std::pair<FileChooserLauncher::Request, FileChooserLauncher::Picked>> requests;
    editor->getFileChoosers().launch = [&requests] (const FileChooserLauncher::Request& request, FileChooserLauncher::Picked picked)
    { requests.emplace_back (request, std::move (picked)); };
    const auto folder = home.path().getChildFile ("Motion");
    ASSERT_TRUE (folder.createDirectory());
    editor->getPresetLibrary().settings.motionRecFilesFolder = folder.getFullPathName();
    openPanel();
    auto& p = panel();

    // Export starts in the configured Motion folder, filters for .more files, and asks the chooser
    // to warn before overwriting.
    click (p.exportButton);
    ASSERT_EQ (requests.size(), 1u);
    const auto& exportRequest = requests[0].first;
    EXPECT_EQ (exportRequest.title, "Export MotionRec (.more)");
    EXPECT_EQ (exportRequest.start, folder);
    EXPECT_EQ (exportRequest.pattern, "*.more");
    EXPECT_TRUE ((exportRequest.flags & juce::FileBrowserComponent::saveMode) != 0);
    EXPECT_TRUE ((exportRequest.flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0);

    // Cancelled: nothing written, nothing shown. Then a name without its extension.
    requests[0].second ({});
    EXPECT_TRUE (p.getCurrentFileName().isEmpty());
    click (p.exportButton);
    // A name picked with another extension is written with .more instead, and the label shows it
    // without the extension.
    requests[1].second (folder.getChildFile ("take one.txt"));
    EXPECT_TRUE (folder.getChildFile ("take one.more").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("take one.txt").exists());
    EXPECT_EQ (p.getCurrentFileName(), "take one.more");
    EXPECT_EQ (p.fileLabel.getShownText(), "take one");

    // A damaged file changes nothing; a good one replaces the lanes and shows its name.
    const auto damaged = folder.getChildFile ("damaged.more");
    // A file holding only a short text cannot be read, so importing it changes neither the lanes
    // nor the shown name.
    ASSERT_TRUE (damaged.replaceWithText ("VTPMORE1 but not much else"));
    // The good file is the processor's own snapshot with point 7 of the High channel set to 0.75,
    // so a successful import shows at that point.
    auto snapshot = processor.copyMotionRecSnapshot();
    snapshot.values[automationChannel::high][7] = 0.75f;
    ASSERT_TRUE (exportMotionRecFile (folder.getChildFile ("good.more"), snapshot).wasOk());

    click (p.importButton);
    EXPECT_EQ (requests[2].first.title, "Import MotionRec (.more)");
    EXPECT_TRUE ((requests[2].first.flags & juce::FileBrowserComponent::openMode) != 0);
    requests[2].second (damaged);
    EXPECT_EQ (p.getCurrentFileName(), "take one.more");
    EXPECT_EQ (lanes().valueAt (automationChannel::high, 7), 0.0f);
    click (p.importButton);
    requests[3].second (folder.getChildFile ("good.more"));
    EXPECT_EQ (p.getCurrentFileName(), "good.more");
    EXPECT_FLOAT_EQ (lanes().valueAt (automationChannel::high, 7), 0.75f);

    // "Clear all" forgets the file's name.
    click (p.clearAll);
    answerAlert ("Yes");
    EXPECT_TRUE (p.getCurrentFileName().isEmpty());

    // A chooser answering after the editor closed finds nothing to change.
    click (p.importButton);
    auto late = std::move (requests.back().second);
    pointer.reset();
    editor.reset();
    // Calling the stored callback after both the driver and the editor are destroyed passes as
    // long as the call returns normally.
    late (folder.getChildFile ("good.more"));
}

TEST_P (AutomationPanelTest, ExportAsksBeforeReplacingTheFileWithTheExtensionAdded)
{
    std::vector<FileChooserLauncher::Picked> picks;
    // Only the callbacks are kept; the requests are not checked here.
    editor->getFileChoosers().launch = [&picks] (const FileChooserLauncher::Request&, FileChooserLauncher::Picked picked)
    { picks.push_back (std::move (picked)); };
    const auto existing = home.path().getChildFile ("take.more");
    ASSERT_TRUE (existing.replaceWithText ("an older take"));
    openPanel();
    auto& p = panel();

    // The chooser warned about "take", which does not exist; "take.more" is what would be written.
    click (p.exportButton);
    // The picked name lacks the extension, so the export adds .more, finds the existing file and
    // asks with its own alert titled "File already exists".
    picks.back() (home.path().getChildFile ("take"));
    ASSERT_TRUE (pumpMessagesUntil ([] { return topAlert() != nullptr; }));
    EXPECT_EQ (topAlert()->getName(), "File already exists");
    EXPECT_EQ (topAlert()->getDescription(), // the box's title, then its message
               "File already exists. There's already a file called: " + existing.getFullPathName() + "\n\nAre you sure you want to overwrite it?");
    // No keeps the old file's text and sets no current name; the Yes below writes a readable
    // MotionRec file over it.
    answerAlert ("No");
    EXPECT_EQ (existing.loadFileAsString(), "an older take");
    EXPECT_TRUE (p.getCurrentFileName().isEmpty());

    click (p.exportButton);
    picks.back() (home.path().getChildFile ("take"));
    answerAlert ("Yes");
    EXPECT_TRUE (readMotionRecFile (existing).ok);
    EXPECT_EQ (p.getCurrentFileName(), "take.more");

    // A name the chooser itself warned about is written without a second question.
    click (p.exportButton);
    // Picking the existing .more file itself raises no alert; the pump gives any alert time to
    // appear before the check.
    picks.back() (existing);
    pumpMessages (50);
    EXPECT_EQ (topAlert(), nullptr);
}

TEST_P (AutomationPanelTest, PowerButtonsDrawTheSymbolInTheirStateColour)
{
    openPanel();
    auto& power = panel().globalPower;
    // Two scaled units are trimmed off each side so the sampled pixels lie inside the button, away
    // from its edge.
    const auto area = editorBoundsOf (power).reduced (2 * scale());
    const auto off = snapshot();
    click (power);
    const auto on = snapshot();
    // Deep sky blue fills the button once it is on; the symbol is stroked over it in white.
    const auto colourAt = [&] (const juce::Image& image) { return image.getPixelAt (area.getX() + 1, area.getY() + 1); };
    // A pixel one step in from the trimmed corner is bluer than 200 once the button is on and
    // below 60 while it is off.
    EXPECT_GT (colourAt (on).getBlue(), 200);
    EXPECT_LT (colourAt (off).getBlue(), 60);
    // Low-saturation pixels count as the white symbol; more than three per scale step must be
    // found.
    int white = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            white += on.getPixelAt (x, y).getSaturation() < 0.6f ? 1 : 0;
    EXPECT_GT (white, 3 * scale());
}

TEST_P (AutomationPanelTest, LongFileNamesShrinkAndScrollUnderThePointer)
{
    std::vector<FileChooserLauncher::Picked> picks;
    editor->getFileChoosers().launch = [&picks] (const FileChooserLauncher::Request&, FileChooserLauncher::Picked picked)
    { picks.push_back (std::move (picked)); };
    openPanel();
    auto& label = panel().fileLabel;
    click (panel().exportButton);
    // The long name is the export's target, so it becomes the label's text without its extension.
    picks[0] (home.path().getChildFile ("a very long performance name for the late set.more"));
    EXPECT_EQ (label.getShownText(), "a very long performance name for the late set");

    // In a 43 by 20 area the name needs a font between the floor of 6 and the 18 that a short name
    // gets.
    const float height = motionRecFontHeightForName (label.getShownText(), 43.0f, 20.0f);
    EXPECT_GE (height, 6.0f);
    EXPECT_LT (height, 18.0f);
    const auto box = editorBoundsOf (label);
    // Near the left edge the label scrolls little; near the right edge it scrolls more than 10
    // further so the end of the name comes into view.
    pointer->moveTo ({ box.getX() + 1, box.getCentreY() });
    const float atLeft = label.getScrollOffset();
    EXPECT_LT (atLeft, 3.0f);
    pointer->moveTo ({ box.getRight() - 1, box.getCentreY() });
    EXPECT_GT (label.getScrollOffset(), atLeft + 10.0f) << "the end of the name comes into view";
    pointer->moveTo (pointer->centreOf (panel().globalRead));
    EXPECT_FLOAT_EQ (label.getScrollOffset(), 0.0f) << "leaving resets the scroll";
}

// The editor drawn whole, or only within `areas` over an earlier picture.
void drawEditor (juce::Component& editor, juce::Image& image, const juce::RectangleList<int>* areas = nullptr)
{
    juce::Graphics g (image);
    if (areas != nullptr)
        g.reduceClipRegion (*areas);
    editor.paintEntireComponent (g, true);
}

// Playback turns the main knobs on every frame: a frame repaints the turned part of their rings
// and their value boxes (and a switch that flipped), never the whole knob, and what it repaints is
// all that changed; a frame in which nothing moved repaints nothing.
TEST_P (AutomationPanelTest, PlaybackRepaintsOnlyWhatMoved)
{
    openPanel();
    // Every point of every channel is set to 0.6, and resonance to 2.0, so that reading during
    // playback has values to apply to each knob.
    auto moves = processor.copyMotionRecSnapshot();
    for (size_t c = 0; c < moves.values.size(); ++c)
        std::fill (moves.values[c].begin(), moves.values[c].end(), c == automationChannel::resonance ? 2.0f : 0.6f);
    processor.applyMotionRecSnapshot (moves);
    click (panel().globalPower);
    click (panel().globalRead);

    auto& page = mainPage();
    std::vector<R> allowed;
    // The allowed areas are each knob's slider bounds mapped into editor coordinates, its value
    // box (the knob's first child), and the four switch buttons whole.
    for (auto* knob : { &page.lowKnob, &page.midKnob, &page.highKnob, &page.filterKnob })
    {
        allowed.push_back (editor->getLocalArea (knob, knob->getLookAndFeel().getSliderLayout (*knob).sliderBounds));
        allowed.push_back (editorBoundsOf (*knob->getChildComponent (0))); // the value box
    }
    for (auto* button : std::initializer_list<juce::Component*> { &page.killLowButton, &page.killMidButton, &page.killHighButton, &page.filterOnButton })
        allowed.push_back (editorBoundsOf (*button));

    // One block under a playing host advances playback; the editor applies what was read on its
    // next timer tick.
    FakePlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    block.clear();
    processor.processBlock (block, midi);
    processor.setPlayHead (nullptr);

    // The recorder sits in the editor's cached-image slot and collects the areas asked to repaint.
    auto* recorder = new RepaintRecorder (*editor);
    editor->setCachedComponentImage (recorder); // the editor owns it
    recorder->areas.clear();
    const double before = page.lowKnob.getValue();
    // The frame is drawn whole before the tick, and only the recorded areas are redrawn on it
    // after the tick; any pixel that then differs from a fresh full drawing changed without being
    // repainted.
    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    drawEditor (*editor, frame);
    editor->timerCallback();
    drawEditor (*editor, frame, &recorder->areas);
    juce::Image fresh (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    drawEditor (*editor, fresh);
    int stale = 0;
    for (int y = 0; y < fresh.getHeight(); ++y)
        for (int x = 0; x < fresh.getWidth(); ++x)
            stale += frame.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (stale, 0) << "pixels that changed outside the repainted areas";
    ASSERT_NE (page.lowKnob.getValue(), before) << "playback turned the knob";
    ASSERT_FALSE (recorder->areas.isEmpty());
    // Each repainted area must lie inside one allowed rectangle, and none may cover the low knob's
    // whole bounds.
    for (const auto& area : recorder->areas)
        EXPECT_TRUE (std::any_of (allowed.begin(), allowed.end(), [&] (const R& a) { return a.contains (area); })) << area.toString();
    EXPECT_FALSE (recorder->areas.containsRectangle (editorBoundsOf (page.lowKnob)));

    // A second tick with nothing new to apply must request no repaint at all.
    recorder->areas.clear();
    editor->timerCallback();
    EXPECT_TRUE (recorder->areas.isEmpty()) << recorder->areas.getBounds().toString();
}

// Every AutomationPanelTest runs at 100 % and at 200 %.
INSTANTIATE_TEST_SUITE_P (Scales, AutomationPanelTest, ::testing::Values (100, 200));

// Plug-in wrappers have no loop clock, also once the host prepared them and the timer ran: the
// tempo readout and the loop selector stay hidden and disabled.
TEST (PluginPanel, HasNoTempoReadoutOrLoopSelectorInAnyPluginWrapper)
{
    ScopedHome home;
    using Wrapper = juce::AudioProcessor::WrapperType;
    // Each wrapper type is set only for the processor built next and reset straight after, so
    // later processors are unaffected.
    for (auto wrapper : { Wrapper::wrapperType_VST3, Wrapper::wrapperType_LV2, Wrapper::wrapperType_AudioUnit })
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        VantrelAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        processor.prepareToPlay (48000.0, 512);
        std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
        auto* editor = dynamic_cast<VantrelAudioProcessorEditor*> (created.get());
        ASSERT_NE (editor, nullptr);
        // The panel is opened after prepareToPlay and the timer ticks three times, so controls
        // that appeared late would be caught.
        editor->toggleAutomationPanel();
        for (int tick = 0; tick < 3; ++tick)
            editor->timerCallback();
        auto& panel = editor->getAutomationPanel();
        const auto name = juce::AudioProcessor::getWrapperTypeDescription (wrapper);
        // A visible global Power confirms that the panel really opened.
        EXPECT_TRUE (panel.globalPower.isVisible()) << name;
        for (auto* control : std::initializer_list<juce::Component*> { &panel.tempoReadout, &panel.loopSelector })
        {
            EXPECT_FALSE (control->isVisible()) << name;
            EXPECT_FALSE (control->isEnabled()) << name;
        }
    }
}

TEST (MotionRecFileLabelText, ShrinksTheFontForLongNamesButNotBelowSix)
{
    // A short name in a wide area draws at 18 for an area height of 20; longer names shrink from
    // there.
    EXPECT_FLOAT_EQ (motionRecFontHeightForName ("take", 100.0f, 20.0f), 18.0f);
    const float longer = motionRecFontHeightForName ("a rather long take name", 60.0f, 20.0f);
    EXPECT_LT (longer, 18.0f);
    EXPECT_GE (longer, 6.0f);
    // Four hundred x's never fit, so the height stops after 16 steps of 0.94: 18 × 0.94^16 ≈ 6.7.
    EXPECT_NEAR (motionRecFontHeightForName (juce::String::repeatedString ("x", 400), 20.0f, 20.0f), 18.0f * std::pow (0.94f, 16.0f), 1.0e-3f)
        << "at most 16 steps";
    EXPECT_FLOAT_EQ (motionRecFontHeightForName ("x", 20.0f, 1.0f), 6.0f) << "a tiny area still draws at 6";
}

TEST (StandaloneLoopShortText, BarsOrMinutesInAFewCharacters)
{
    StandaloneLoopClock clock;
    // Bar presets are indices into the selector's list and double at each step: the default shows
    // 4 bars, index 6 gives 64 and index 8 gives 256.
    EXPECT_EQ (getStandaloneLoopShortButtonText (clock), "4b");
    clock.setBarPreset (6);
    EXPECT_EQ (getStandaloneLoopShortButtonText (clock), "64b");
    clock.setBarPreset (8);
    EXPECT_EQ (getStandaloneLoopShortButtonText (clock), "256b");
    struct Case { double minutes; const char* text; };
    // Custom lengths show minutes: one decimal below 1 (so 0.01 shows as 0.0), whole numbers
    // without decimals, and anything above 999 capped at 999m.
    for (const auto& c : { Case { 0.5, "0.5m" }, Case { 0.01, "0.0m" }, Case { 120.0, "120m" }, Case { 20000.0, "999m" }, Case { 1.0, "1m" } })
    {
        clock.customMinutes.store (c.minutes);
        clock.setCustomEnabled (true);
        EXPECT_EQ (getStandaloneLoopShortButtonText (clock), c.text) << c.minutes;
    }
}

// The panel of the standalone application, where the lanes run on the loop clock.
class StandalonePanelTest : public ::testing::TestWithParam<int>
{
protected:
    // Everything is built in the constructor, where GetParam can already be used; the click at
    // (200, 227) opens the panel, so every test starts with it open.
    StandalonePanelTest()
    {
        processor = makeStandaloneProcessor();
        editor.reset (dynamic_cast<VantrelAudioProcessorEditor*> (processor->createEditor()));
        editor->setEditorUiScalePercent (GetParam());
        pointer = std::make_unique<PointerDriver> (*editor);
        pointer->click (editor->logicalRectToEditor ({ 200, 227, 1, 1 }).getPosition());
    }

    // Torn down in order: the driver before the editor it drives, and the editor before its
    // processor.
    ~StandalonePanelTest() override
    {
        pointer.reset();
        editor.reset();
        processor.reset();
    }

    AutomationPanel& panel() { return editor->getAutomationPanel(); }
    StandaloneLoopLengthComboBox& selector() { return panel().loopSelector; }
    const StandaloneLoopClock& clock() { return processor->getStandaloneLoopClock(); }
    juce::Rectangle<int> boundsOf (juce::Component& c) { return editor->getLocalArea (&c, c.getLocalBounds()); }

    // Double-clicks the selector, types into both fields of the dialog and clicks one of its
    // buttons.
    void enterMinutes (const juce::String& minutes, const juce::String& maximum, bool ok = true)
    {
        pointer->doubleClick (pointer->centreOf (selector()));
        auto* dialog = selector().getCustomMinutesDialog();
        ASSERT_NE (dialog, nullptr);
        PointerDriver keys (*dialog);
        ASSERT_TRUE (dialog->minutesEditor.hasKeyboardFocus (false));
        keys.typeOver (minutes);
        keys.pressKey (juce::KeyPress (juce::KeyPress::tabKey));
        ASSERT_TRUE (dialog->maximumEditor.hasKeyboardFocus (false));
        keys.typeOver (maximum);
        EXPECT_EQ (dialog->minutesEditor.getText(), minutes);
        EXPECT_EQ (dialog->maximumEditor.getText(), maximum);
        answerDialog (ok);
    }

    // The dialog closes asynchronously, so the helper pumps until the selector no longer holds it.
    void answerDialog (bool ok)
    {
        auto* dialog = selector().getCustomMinutesDialog();
        ASSERT_NE (dialog, nullptr);
        PointerDriver (*dialog).click (ok ? dialog->okButton : dialog->cancelButton);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return selector().getCustomMinutesDialog() == nullptr; }));
    }

    ScopedHome home;
    std::unique_ptr<VantrelAudioProcessor> processor;
    std::unique_ptr<VantrelAudioProcessorEditor> editor;
    std::unique_ptr<PointerDriver> pointer;
};

TEST_P (StandalonePanelTest, TempoAndLoopSelectorSitOnTheBar)
{
    const int scale = GetParam() / 100;
    ASSERT_TRUE (editor->isAutomationPanelOpen());
    auto& tempo = panel().tempoReadout;
    EXPECT_TRUE (tempo.isVisible());
    EXPECT_TRUE (selector().isVisible());
    EXPECT_TRUE (selector().isEnabled());
    // A fresh loop clock reads 120.00 beats per minute and 4 bars.
    EXPECT_EQ (tempo.getText(), "120.00");
    // Selector and readout share the bar's row from y 222, 10 high; the readout starts at 34,
    // three units right of the selector's end at 31.
    EXPECT_EQ (boundsOf (selector()), R (8, 222, 23, 10) * scale);
    const auto readout = boundsOf (tempo);
    EXPECT_EQ (readout.getPosition(), juce::Point<int> (34, 222) * scale);
    EXPECT_EQ (readout.getHeight(), 10 * scale);
    EXPECT_GE (readout.getWidth(), 28 * scale);
    EXPECT_EQ (selector().getText(), "4b");
    EXPECT_EQ (selector().getItemText (0), "1 bars");
    EXPECT_EQ (selector().getItemText (8), "256 bars");
    EXPECT_EQ (selector().getItemText (9), "Custom (min)");

    // The readout takes no clicks: a press on it reaches the grill, which retracts the panel.
    pointer->click (readout.getCentre());
    EXPECT_FALSE (editor->isAutomationPanelOpen());
    EXPECT_FALSE (selector().isVisible());
}

TEST_P (StandalonePanelTest, ControlsAppearWhenTheApplicationPreparesTheProcessorAfterTheEditorOpened)
{
    // The standalone flag comes with prepareToPlay, which the application may run after it opened
    // the editor.
    pointer.reset();
    editor.reset();
    // Built here with the standalone wrapper but not yet prepared, so the editor opens before the
    // processor knows it runs standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor = std::make_unique<VantrelAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    editor.reset (dynamic_cast<VantrelAudioProcessorEditor*> (processor->createEditor()));
    editor->setEditorUiScalePercent (GetParam());
    pointer = std::make_unique<PointerDriver> (*editor);
    pointer->click (editor->logicalRectToEditor ({ 200, 227, 1, 1 }).getPosition());
    ASSERT_TRUE (editor->isAutomationPanelOpen());
    EXPECT_FALSE (selector().isVisible());
    EXPECT_FALSE (panel().tempoReadout.isVisible());

    // prepareToPlay brings the standalone flag, and one timer tick makes the editor show the
    // controls at their usual places.
    processor->prepareToPlay (48000.0, 512);
    editor->timerCallback();
    const int scale = GetParam() / 100;
    EXPECT_TRUE (selector().isVisible());
    EXPECT_TRUE (selector().isEnabled());
    EXPECT_TRUE (panel().tempoReadout.isVisible());
    EXPECT_EQ (boundsOf (selector()), R (8, 222, 23, 10) * scale);
    EXPECT_EQ (boundsOf (panel().tempoReadout).getPosition(), juce::Point<int> (34, 222) * scale);

    // So do the MIDI learn buttons of Program Settings.
    editor->navigateToProgramSettingsPage();
    auto& page = editor->getProgramSettingsPage();
    EXPECT_TRUE (page.midiLearnButton.isVisible());
    EXPECT_TRUE (page.midiClearButton.isVisible());
    EXPECT_FALSE (page.midiLearnButton.getBounds().isEmpty());
}

TEST_P (StandalonePanelTest, GlobalPowerSwitchedOnRestartsTheLoopOnceAndLaneClicksNever)
{
    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    // At 120 beats per minute, which is 2 beats a second, a 512-sample block at 48 kHz advances
    // 1024 / 48000 ≈ 0.0213 beats.
    const double step = 512 * 2.0 / 48000.0; // beats per block at 120 beats per minute
    const auto run = [&] (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            processor->processBlock (block, midi);
        return processor->getStandaloneLoopClock().positionBeats();
    };

    pointer->click (panel().globalPower);
    ASSERT_TRUE (processor->getAutomationLanes().isGlobalPowerOn());
    // Three blocks after Power goes on take the loop to exactly three steps.
    EXPECT_NEAR (run (3), 3 * step, 1e-9);
    // Every lane click hands the processor the power state again; the loop runs on.
    pointer->click (panel().lanes[0].read);
    pointer->click (panel().lanes[1].write);
    pointer->click (panel().globalRead);
    EXPECT_NEAR (run (2), 5 * step, 1e-9);

    // Off: the loop stands still. On again: the next block starts at beat 0, and the one after
    // runs on from there.
    pointer->click (panel().globalPower);
    EXPECT_NEAR (run (2), 5 * step, 1e-9);
    pointer->click (panel().globalPower);
    // Power on again restarts the loop: after one block it stands at one step, not at six.
    EXPECT_NEAR (run (1), step, 1e-9);
    // A lane's Power click after the restart does not restart the loop again: two more blocks
    // reach three steps.
    pointer->click (panel().lanes[2].power);
    EXPECT_NEAR (run (2), 3 * step, 1e-9);
}

TEST_P (StandalonePanelTest, AClickOpensTheListAndAChoiceSetsTheLoop)
{
    pointer->click (selector());
    EXPECT_TRUE (pumpMessagesUntil ([this] { return selector().isPopupActive(); }));
    const auto options = editor->getLooks().standaloneLoopCombo.getOptionsForComboBoxPopupMenu (selector(), *findComboTextLabel (selector()));
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    EXPECT_EQ (options.getMinimumWidth(), GetParam() == 100 ? 160 : 80);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! selector().isPopupActive(); }));

    // The user picks "64 bars" from the list, then the custom length, and picks again when the
    // list closed under the pointer (see clickMenuItem) or a late pointer event from the display
    // lit another row before the release.
    const auto choose = [this] (const juce::String& item, const juce::String& shown)
    {
        juce::String attempts; // what each try met, should all of them fail
        for (int attempt = 0; attempt < 3 && selector().getText() != shown; ++attempt)
        {
            // Waiting past the double-click timeout keeps this click from joining the previous one
            // as a double-click, which would open the custom-minutes dialog instead of the list.
            pointer->pause (juce::MouseEvent::getDoubleClickTimeout() + 100);
            pointer->click (selector());
            ASSERT_TRUE (pumpMessagesUntil ([this] { return selector().isPopupActive(); }));
            attempts << (clickMenuItem (item) ? "clicked" : "the list closed first")
                     << (juce::Process::isForegroundProcess() ? "; " : " (application in the background); ");
            ASSERT_TRUE (pumpMessagesUntil ([this] { return ! selector().isPopupActive(); }));
        }
        // Up to three tries are made; the failure message lists what each try met.
        ASSERT_EQ (selector().getText(), shown) << item << ": " << attempts;
    };
    choose ("64 bars", "64b");
    // Index 6 is the 64 bars entry, and picking a preset switches the custom length off.
    EXPECT_EQ (clock().barPresetIndex.load(), 6);
    EXPECT_FALSE (clock().customLengthOn.load());
    // The custom entry switches the custom length on at the stored 30 minutes, shown as 30m.
    choose ("Custom (min)", "30m");
    EXPECT_TRUE (clock().customLengthOn.load());
    EXPECT_EQ (selector().getText(), "30m");
}

TEST_P (StandalonePanelTest, CustomMinutesDialogTakesGoodInputAndClampsBadInput)
{
    pointer->doubleClick (pointer->centreOf (selector()));
    auto* dialog = selector().getCustomMinutesDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Loop length (minutes)");
    EXPECT_TRUE (dialog->isCurrentlyModal());
    EXPECT_EQ (dialog->getWidth(), 480);
    EXPECT_EQ (dialog->getHeight(), 200);
    // The 480 by 200 dialog is modal and centred on the editor, and it opens with 30.00 minutes
    // and a maximum of 480.0.
    EXPECT_EQ (dialog->getScreenBounds().getCentre(), editor->getScreenBounds().getCentre());
    EXPECT_EQ (dialog->minutesEditor.getText(), "30.00");
    EXPECT_EQ (dialog->maximumEditor.getText(), "480.0");
    EXPECT_TRUE (dialog->getLocalBounds().contains (dialog->okButton.getBounds()));
    answerDialog (false);
    EXPECT_FALSE (clock().customLengthOn.load());
    EXPECT_FALSE (selector().isPopupActive()) << "a double-click opens no list";

    // 45 minutes with a 60-minute maximum are taken as typed and also rename the custom entry.
    enterMinutes ("45", "60");
    EXPECT_TRUE (clock().customLengthOn.load());
    EXPECT_EQ (clock().customMinutes.load(), 45.0);
    EXPECT_EQ (clock().maximumMinutes.load(), 60.0);
    EXPECT_EQ (selector().getText(), "45m");
    EXPECT_EQ (selector().getItemText (9), "Custom: 45.0 min");

    struct Case { const char* minutes; const char* maximum; double expected; };
    // Empty, non-numeric, non-finite, negative and overflowing minutes all end at the floor of
    // 0.01. 600 is cut to the 60-minute maximum, and 0.5 stands even with a 0.3 maximum typed,
    // which, like every maximum typed here, leaves 60 in place.
    for (const auto& c : { Case { "", "", 0.01 }, Case { "abc", "xyz", 0.01 }, Case { "nan", "inf", 0.01 }, Case { "-5", "-1", 0.01 },
                           Case { "1e400", "1e400", 0.01 }, Case { "600", "", 60.0 }, Case { "0.5", "0.3", 0.5 } })
    {
        enterMinutes (c.minutes, c.maximum);
        EXPECT_EQ (clock().customMinutes.load(), c.expected) << c.minutes << " / " << c.maximum;
        EXPECT_EQ (clock().maximumMinutes.load(), 60.0) << "no usable maximum keeps the old one";
        EXPECT_TRUE (std::isfinite (clock().loopLengthBeats (120.0)));
    }
    // The last case leaves 0.5 minutes, shown with one decimal.
    EXPECT_EQ (selector().getText(), "0.5m");
}

TEST_P (StandalonePanelTest, CustomMinutesDialogIsLaidOutAsAnAlertWindowWithinItsSize)
{
    pointer->doubleClick (pointer->centreOf (selector()));
    auto* dialog = selector().getCustomMinutesDialog();
    ASSERT_NE (dialog, nullptr);
    const auto area = dialog->getLocalBounds();
    std::vector<juce::Rectangle<int>> placed;
    // Every child must have a size, stay 2 pixels inside the dialog's edge and overlap no other
    // child.
    for (auto* child : dialog->getChildren())
    {
        const auto r = child->getBounds();
        EXPECT_FALSE (r.isEmpty()) << child->getName();
        EXPECT_TRUE (area.reduced (2).contains (r)) << r.toString();
        for (const auto& other : placed)
            EXPECT_FALSE (r.intersects (other)) << r.toString() << " / " << other.toString();
        placed.push_back (r);
    }
    // Fields at 10 % and 80 % of the width, the second under the first; the buttons side by side,
    // centred, under both.
    for (auto* field : { &dialog->minutesEditor, &dialog->maximumEditor })
    {
        // 480 × 0.1 = 48 for the left edge and 480 × 0.8 = 384 for the width.
        EXPECT_EQ (field->getX(), 48);
        EXPECT_EQ (field->getWidth(), 384);
    }
    EXPECT_GT (dialog->maximumEditor.getY(), dialog->minutesEditor.getBottom());
    const auto& ok = dialog->okButton;
    const auto& cancel = dialog->cancelButton;
    EXPECT_EQ (ok.getY(), cancel.getY());
    EXPECT_EQ (ok.getWidth(), cancel.getWidth());
    // The buttons end 10 pixels above the dialog's bottom, and ok's left edge plus cancel's right
    // edge equal the width when the pair is centred.
    EXPECT_EQ (ok.getBottom(), 190);
    EXPECT_NEAR (ok.getX() + cancel.getRight(), area.getWidth(), 1);
    EXPECT_GT (ok.getY(), dialog->maximumEditor.getBottom());
    answerDialog (false);
}

TEST_P (StandalonePanelTest, ReturnAndEscapeAnswerTheDialog)
{
    // Opens the dialog, types 12 over the minutes, answers with a single key and waits for the
    // dialog to close.
    const auto typeTwelveAndPress = [this] (int key)
    {
        pointer->doubleClick (pointer->centreOf (selector()));
        auto* dialog = selector().getCustomMinutesDialog();
        ASSERT_NE (dialog, nullptr);
        PointerDriver keys (*dialog);
        keys.typeOver ("12");
        keys.pressKey (juce::KeyPress (key));
        ASSERT_TRUE (pumpMessagesUntil ([this] { return selector().getCustomMinutesDialog() == nullptr; }));
    };
    // Escape cancels: the custom length stays off at its 30 minutes.
    typeTwelveAndPress (juce::KeyPress::escapeKey);
    EXPECT_FALSE (clock().customLengthOn.load());
    EXPECT_EQ (clock().customMinutes.load(), 30.0);

    // Return accepts: 12 minutes, switched on and shown as 12m.
    typeTwelveAndPress (juce::KeyPress::returnKey);
    EXPECT_TRUE (clock().customLengthOn.load());
    EXPECT_EQ (clock().customMinutes.load(), 12.0);
    EXPECT_EQ (selector().getText(), "12m");
}

INSTANTIATE_TEST_SUITE_P (Scales, StandalonePanelTest, ::testing::Values (100, 200));

// Only a URL naming a local file gives a File; a web URL and an empty URL both give the empty
// File.
TEST (FileChooserResults, OnlyLocalFilesCount)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("take.more");
    EXPECT_EQ (FileChooserLauncher::localFileOf (juce::URL (file)), file);
    EXPECT_EQ (FileChooserLauncher::localFileOf (juce::URL ("https://example.com/take.more")), juce::File());
    EXPECT_EQ (FileChooserLauncher::localFileOf (juce::URL()), juce::File());
}
} // namespace
} // namespace vantrel::test
