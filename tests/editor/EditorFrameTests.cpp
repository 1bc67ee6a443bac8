/*
 * Checks the editor's frame. Every control on the main page and on the three settings pages must
 * sit at its canvas rectangle at both 100% and 200% scale. Resizing must respect a 400 by 266
 * minimum and centre a fitted canvas, and the stored UI scale must choose single or double size.
 * Page navigation, control visibility and the timer rate must follow the editor's state. Geometry
 * tests pair a page number with a table of Placement rows, and showPage brings that page up before
 * the rows are checked. The other tests drive the editor through its navigation methods or the
 * fixture's synthetic clicks, then read the state back.
 */
#include "editor/EditorFixture.h"

#include "params/ParameterIds.h"

namespace vantrel::test
{
namespace
{
using R = juce::Rectangle<int>;
using Editor = VantrelAudioProcessorEditor;

// One row of a geometry table. name is printed when a check fails, control finds the component in
// a live editor, and logical is the expected rectangle in canvas units.
struct Placement
{
    const char* name;
    std::function<juce::Component& (Editor&)> control;
    R logical;
};

// Every fixed rectangle of the pages, in canvas units.
std::vector<Placement> placementsOf (int page)
{
    // Each helper turns a pointer to a page member into a lookup function. The tables can
    // therefore be built before any editor exists and resolved against whichever editor the test
    // holds.
    const auto main = [] (auto member) { return [member] (Editor& e) -> juce::Component& { return e.getMainPage().*member; }; };
    const auto eq = [] (auto member) { return [member] (Editor& e) -> juce::Component& { return e.getEqSettingsPage().*member; }; };
    const auto filter = [] (auto member) { return [member] (Editor& e) -> juce::Component& { return e.getFilterSettingsPage().*member; }; };
    const auto program = [] (auto member) { return [member] (Editor& e) -> juce::Component& { return e.getProgramSettingsPage().*member; }; };
    // The two page buttons belong to the editor itself rather than to a page, so they get their
    // own lookups.
    const auto eqButton = [] (Editor& e) -> juce::Component& { return e.getEqSettingsButton(); };
    const auto filterButton = [] (Editor& e) -> juce::Component& { return e.getFilterSettingsButton(); };

    // -1 selects the main-page table and the two named constants select the EQ and filter tables.
    // Any other value, including the program page, falls to the program-settings table.
    switch (page)
    {
        case -1:
            return {
                { "EQ power", main (&MainPage::eqPowerButton), { 4, 4, 22, 22 } },
                { "filter power", main (&MainPage::filterPowerButton), { 374, 4, 22, 22 } },
                { "low knob", main (&MainPage::lowKnob), { 18, 16, 85, 120 } },
                { "mid knob", main (&MainPage::midKnob), { 107, 16, 85, 120 } },
                { "high knob", main (&MainPage::highKnob), { 197, 16, 85, 120 } },
                { "filter knob", main (&MainPage::filterKnob), { 297, 16, 85, 120 } },
                { "LOW", main (&MainPage::killLowButton), { 32, 141, 56, 22 } },
                { "MID", main (&MainPage::killMidButton), { 121, 141, 56, 22 } },
                { "HIGH", main (&MainPage::killHighButton), { 211, 141, 56, 22 } },
                { "FILT", main (&MainPage::filterOnButton), { 311, 141, 56, 22 } },
                { "preset combo", [] (Editor& e) -> juce::Component& { return e.getPresetControls().mainCombo; }, { 124, 237, 152, 24 } },
            };
        case Editor::eqSettingsPage:
            return {
                { "EQ Settings", eqButton, { 12, 22, 116, 22 } },
                { "Filter Settings", filterButton, { 272, 22, 116, 22 } },
                { "low/mid crossover", eq (&EqSettingsPage::lowMidSplitLabel), { 17, 80, 64, 22 } },
                { "low floor", eq (&EqSettingsPage::lowFloorLabel), { 87, 80, 40, 22 } },
                { "mid/high crossover", eq (&EqSettingsPage::midHighSplitLabel), { 145, 80, 64, 22 } },
                { "mid floor", eq (&EqSettingsPage::midFloorLabel), { 215, 80, 40, 22 } },
                { "ceiling", eq (&EqSettingsPage::ceilingLabel), { 273, 80, 64, 22 } },
                { "high floor", eq (&EqSettingsPage::highFloorLabel), { 343, 80, 40, 22 } },
                { "slope", eq (&EqSettingsPage::overlapSlopeCombo), { 308, 107, 70, 16 } },
                { "low overlap", eq (&EqSettingsPage::lowOverlapLabel), { 22, 191, 42, 24 } },
                { "mid overlap", eq (&EqSettingsPage::midOverlapLabel), { 179, 191, 42, 24 } },
                { "high overlap", eq (&EqSettingsPage::highOverlapLabel), { 336, 191, 42, 24 } },
            };
        case Editor::filterSettingsPage:
            return {
                { "EQ Settings", eqButton, { 12, 22, 116, 22 } },
                { "Filter Settings", filterButton, { 272, 22, 116, 22 } },
                { "gain knob", filter (&FilterSettingsPage::outputGainKnob), { 172, 20, 56, 56 } },
                { "gain caption", filter (&FilterSettingsPage::outputGainCaption), { 172, 39, 56, 18 } },
                { "link", filter (&FilterSettingsPage::linkButton), { 190, 109, 20, 20 } },
                { "low curve", filter (&FilterSettingsPage::lowCurveLabel), { 72, 166, 54, 22 } },
                { "high curve", filter (&FilterSettingsPage::highCurveLabel), { 274, 166, 54, 22 } },
                { "resonance knob", filter (&FilterSettingsPage::resonanceKnob), { 166, 173, 68, 68 } },
                { "resonance caption", filter (&FilterSettingsPage::resonanceCaption), { 166, 198, 68, 18 } },
            };
        default:
            return {
                { "title", program (&ProgramSettingsPage::title), { 128, 22, 144, 22 } },
                { "Visibility", program (&ProgramSettingsPage::visibilityLabel), { 12, 48, 100, 24 } },
                { "Tooltips", program (&ProgramSettingsPage::tooltipsLabel), { 118, 53, 56, 13 } },
                { "tooltips toggle", program (&ProgramSettingsPage::tooltipsToggle), { 178, 50, 22, 20 } },
                { "Main Gain", program (&ProgramSettingsPage::mainGainLabel), { 216, 53, 56, 13 } },
                { "main gain toggle", program (&ProgramSettingsPage::mainGainToggle), { 276, 50, 22, 20 } },
                { "Main Reso", program (&ProgramSettingsPage::mainResoLabel), { 306, 53, 56, 13 } },
                { "main reso toggle", program (&ProgramSettingsPage::mainResoToggle), { 366, 50, 22, 20 } },
                { "Preset files", program (&ProgramSettingsPage::presetFilesLabel), { 12, 78, 100, 24 } },
                { "Refresh", program (&ProgramSettingsPage::presetRefreshButton), { 118, 81, 92, 18 } },
                { "preset Set default", program (&ProgramSettingsPage::presetSetDefaultButton), { 214, 81, 122, 18 } },
                { "preset Finder", program (&ProgramSettingsPage::presetRevealButton), { 340, 81, 48, 18 } },
                { "More files", program (&ProgramSettingsPage::moreFilesLabel), { 12, 108, 100, 24 } },
                { "more Set default", program (&ProgramSettingsPage::moreSetDefaultButton), { 214, 111, 122, 18 } },
                { "more Finder", program (&ProgramSettingsPage::moreRevealButton), { 340, 111, 48, 18 } },
                { "Auto gain", program (&ProgramSettingsPage::autoGainLabel), { 12, 139, 100, 22 } },
                { "auto gain combo", program (&ProgramSettingsPage::autoGainCombo), { 118, 139, 266, 22 } },
                { "Output limiting", program (&ProgramSettingsPage::outputLimitingLabel), { 12, 169, 100, 22 } },
                { "limiting combo", program (&ProgramSettingsPage::outputLimitingCombo), { 118, 169, 266, 22 } },
                { "Window size", program (&ProgramSettingsPage::windowSizeLabel), { 12, 212, 100, 22 } },
                { "window size combo", program (&ProgramSettingsPage::windowSizeCombo), { 118, 212, 84, 22 } },
                { "Cancel", program (&ProgramSettingsPage::cancelButton), { 238, 210, 72, 26 } },
                { "OK", program (&ProgramSettingsPage::okButton), { 316, 210, 72, 26 } },
            };
    }
}

// The preset row along the bottom of every settings page.
std::vector<Placement> presetBarPlacements()
{
    // The bar is reached through getPresetControls() rather than through a settings page, so its
    // lookup is built on that object.
    const auto bar = [] (auto member) { return [member] (Editor& e) -> juce::Component& { return e.getPresetControls().bar.*member; }; };
    // The geometry test appends these rows to every settings-page table, the program page
    // included, so the bar must sit in the same place on all three.
    return {
        { "settings preset combo", bar (&PresetBar::presetCombo), { 12, 242, 190, 22 } },
        { "Save", bar (&PresetBar::saveButton), { 208, 242, 52, 22 } },
        { "Rename", bar (&PresetBar::renameButton), { 266, 242, 64, 22 } },
        { "Delete", bar (&PresetBar::deleteButton), { 336, 242, 52, 22 } },
    };
}

// Brings a freshly opened editor from the main page to the given page. A negative value leaves the
// main page showing. The program page has its own navigation call. The other pages first need the
// settings opened.
void showPage (Editor& editor, int page)
{
    if (page < 0)
        return;
    if (page == Editor::programSettingsPage)
    {
        editor.navigateToProgramSettingsPage();
        return;
    }
    // This is a toggle, not a set, so it relies on the settings being closed, as they are right
    // after SetUp.
    editor.toggleSettingsOpen();
    editor.showSettingsPage (page);
}

// Parameterised over (scale percent, page) pairs. The inherited SetUp still opens a new editor for
// each pair.
class EditorGeometry : public EditorFixture, public ::testing::WithParamInterface<std::tuple<int, int>>
{
};

TEST_P (EditorGeometry, EveryRectangleLandsWhereTheCanvasPutsIt)
{
    const auto [percent, page] = GetParam();
    editor->setEditorUiScalePercent (percent);
    showPage (*editor, page);
    // Integer scale: 100 gives 1 and 200 gives 2, so the window must be exactly 400x266 or
    // 800x532, with no fit scaling in between.
    const int scale = percent / 100;
    EXPECT_EQ (editor->getWidth(), 400 * scale);
    EXPECT_EQ (editor->getHeight(), 266 * scale);

    auto placements = placementsOf (page);
    // Only the settings pages carry the preset bar, so page -1 is checked against its own table
    // alone.
    if (page >= 0)
        for (auto& placement : presetBarPlacements())
            placements.push_back (std::move (placement));
    for (const auto& placement : placements)
    {
        auto& control = placement.control (*editor);
        EXPECT_TRUE (shownOnCanvas (control)) << placement.name;
        // Two checks are made. The editor's own mapping must agree with the table, and that
        // mapping must be a plain integer multiply. For example, filter power {374, 4, 22, 22} at
        // 200% must land at {748, 8, 44, 44}.
        EXPECT_EQ (editorBoundsOf (control), editor->logicalRectToEditor (placement.logical)) << placement.name;
        EXPECT_EQ (editorBoundsOf (control), placement.logical * scale) << placement.name;
    }
}

// Combine yields all eight pairs of the two scales and four pages.
INSTANTIATE_TEST_SUITE_P (Pages, EditorGeometry,
                          ::testing::Combine (::testing::Values (100, 200), ::testing::Values (-1, 0, 1, 2)));

TEST_F (EditorFixture, MainResonanceKnobSitsUnderTheFilterKnobAboveTheBar)
{
    // Turning the resonance UI on adds a knob to the main page. It is checked against its
    // neighbours rather than against a fixed table rectangle.
    editor->setShowMainResonanceUi (true);
    auto& page = editor->getMainPage();
    const auto knob = page.mainResonanceKnob.getBounds();
    EXPECT_TRUE (shownOnCanvas (page.mainResonanceKnob));
    EXPECT_EQ (knob.getWidth(), 58);
    EXPECT_EQ (knob.getHeight(), 62);
    // The knob widths differ by an odd amount (85 - 58 = 27), so the integer centres can be one
    // pixel apart.
    EXPECT_NEAR (knob.getCentreX(), page.filterKnob.getBounds().getCentreX(), 1);
    EXPECT_GE (knob.getY(), page.filterOnButton.getBottom());
    EXPECT_LE (knob.getBottom(), layout::main::automationBar.getY());
    // The readout is a 54x11 strip centred on the knob's bounds.
    EXPECT_EQ (page.mainResonanceReadout.getBounds(), knob.withSizeKeepingCentre (54, 11));
    // The kill buttons still sit 5 under their knobs.
    EXPECT_EQ (page.killLowButton.getY(), page.lowKnob.getBottom() + 5);
}

TEST_F (EditorFixture, LargerWindowScalesTheCanvasToFitAndCentresIt)
{
    // The expected fit uses the height ratio 400/266 ≈ 1.504, the smaller of that and 1000/400 =
    // 2.5.
    editor->setSize (1000, 400);
    const float fit = 400.0f / 266.0f;
    EXPECT_FLOAT_EQ (editor->getFitScale(), fit);
    const auto canvas = editor->logicalRectToEditor (layout::canvas);
    // The canvas width is 400 × 1.504 ≈ 601.5, rounded to 602. That leaves 398 pixels split
    // evenly, so x is about 199. The ±1 tolerances absorb the rounding.
    const int width = juce::roundToInt (400 * fit);
    EXPECT_NEAR (canvas.getX(), (1000 - width) / 2, 1);
    EXPECT_EQ (canvas.getY(), 0);
    EXPECT_NEAR (canvas.getWidth(), width, 1);
    EXPECT_NEAR (canvas.getHeight(), 400, 1);
    EXPECT_EQ (editor->getWidth(), 1000); // a larger window keeps its size
}

TEST_F (EditorFixture, WindowDraggedBelowTheMinimumSnapsBack)
{
    EXPECT_TRUE (editor->isResizable());
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 400);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 266);
    // Adding the editor to the desktop gives it a real peer, so resizes pass through the window
    // and the constrainer as a user drag would.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowIsResizable);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    // Each size undershoots the minimum in width, height or both. For example, 350x400 should
    // settle at 400x400 and 600x100 at 600x266.
    for (const auto& size : { juce::Point<int> (300, 200), juce::Point<int> (350, 400), juce::Point<int> (600, 100) })
    {
        peer->setBounds (peer->getBounds().withSize (size.x, size.y), false);
        const int width = std::max (400, size.x), height = std::max (266, size.y);
        // The message loop is pumped until the expected size appears, because the peer's resize
        // may reach the editor through queued messages.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->getWidth() == width && editor->getHeight() == height; }))
            << editor->getWidth() << " x " << editor->getHeight();
    }
    // At 200% the doubled minimum applies, so a 500x300 request is raised to 800x532.
    editor->setEditorUiScalePercent (200);
    editor->setSize (500, 300);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 532);
    // Detaches the desktop window before TearDown destroys the editor.
    editor->removeFromDesktop();
}

class StoredScale : public EditorFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    // SetUp is emptied so each case can write the stored scale into the processor state before the
    // first editor opens.
    void SetUp() override {}
};

TEST_P (StoredScale, OnlyTwoHundredOrMoreMeansDoubleSize)
{
    const auto [stored, expectedScale] = GetParam();
    // The percentage is stored under the SettingsPresets child of the parameter state tree, where
    // a new editor reads it on creation.
    processor.parameterState.state.getOrCreateChildWithName ("SettingsPresets", nullptr)
        .setProperty ("editorUiScalePercent", stored, nullptr);
    openEditor();
    // The cases show that 100, 150 and 199 all give scale 1 and only 200 gives 2. The window-size
    // combo reflects the same scale as its item ID.
    EXPECT_FLOAT_EQ (editor->getUiScale(), (float) expectedScale);
    EXPECT_EQ (editor->getWidth(), 400 * expectedScale);
    editor->navigateToProgramSettingsPage();
    EXPECT_EQ (editor->getProgramSettingsPage().windowSizeCombo.getSelectedId(), expectedScale);
}

INSTANTIATE_TEST_SUITE_P (Values, StoredScale,
                          ::testing::Values (std::pair { 100, 1 }, std::pair { 150, 1 }, std::pair { 199, 1 }, std::pair { 200, 2 }));

TEST_F (EditorFixture, WindowSizeComboResizesAndIsSaved)
{
    editor->navigateToProgramSettingsPage();
    auto& combo = editor->getProgramSettingsPage().windowSizeCombo;
    // sendNotificationSync runs the combo's change handler immediately, so the resize and the
    // saved property can be checked on the very next lines.
    combo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 532);
    // Item ID 2 is saved as 200 percent in the SettingsPresets child.
    EXPECT_EQ ((int) processor.parameterState.state.getChildWithName ("SettingsPresets").getProperty ("editorUiScalePercent"), 200);
    combo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (editor->getWidth(), 400);

    // A new editor opens at the saved size.
    combo.setSelectedId (2, juce::sendNotificationSync);
    // A fresh editor is built over the same processor, so a width of 800 shows the size was read
    // back from state.
    openEditor();
    EXPECT_EQ (editor->getWidth(), 800);
}

//==============================================================================
// Pages

TEST_F (EditorFixture, CancelReturnsWhereProgramSettingsWasOpenedOkGoesToTheMainPage)
{
    // From the main page.
    editor->navigateToProgramSettingsPage();
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::programSettingsPage));
    // The button's onClick is called directly instead of clicking, so only the navigation logic is
    // exercised.
    editor->getProgramSettingsPage().cancelButton.onClick();
    EXPECT_TRUE (editor->isMainPageShowing());

    // From the Filter Settings page.
    editor->toggleSettingsOpen();
    editor->showSettingsPage (Editor::filterSettingsPage);
    // Opening program settings from a settings page makes that page the place Cancel returns to.
    editor->navigateToProgramSettingsPage();
    editor->getProgramSettingsPage().cancelButton.onClick();
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::filterSettingsPage));

    // From the EQ Settings page.
    editor->showSettingsPage (Editor::eqSettingsPage);
    editor->navigateToProgramSettingsPage();
    editor->getProgramSettingsPage().cancelButton.onClick();
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::eqSettingsPage));

    // "OK" always goes to the main page, and the next opening of the settings starts on EQ.
    editor->showSettingsPage (Editor::filterSettingsPage);
    editor->navigateToProgramSettingsPage();
    editor->getProgramSettingsPage().okButton.onClick();
    EXPECT_TRUE (editor->isMainPageShowing());
    editor->toggleSettingsOpen();
    // The settings reopen on EQ even though Filter was the last settings page shown before OK.
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::eqSettingsPage));
}

TEST_F (EditorFixture, TopStripTogglesTheSettingsAndKeepsThePage)
{
    for (int percent : { 100, 200 })
    {
        editor->setEditorUiScalePercent (percent);
        // Logical y = 10 lies in the top strip. Converting at each scale keeps the click on the
        // same canvas spot at 100% and at 200%.
        const auto strip = editorPointOfLogical ({ 200, 10 });
        clickAt (strip);
        EXPECT_TRUE (editor->isSettingsOpen());
        editor->showSettingsPage (Editor::filterSettingsPage);
        // The second click closes the settings. The third reopens them on the last settings page
        // shown, here Filter.
        clickAt (strip);
        EXPECT_TRUE (editor->isMainPageShowing());
        clickAt (strip);
        EXPECT_TRUE (editor->isShowingSettingsPage (Editor::filterSettingsPage));
        // A fourth click closes the settings again, so the next scale, and the final empty-canvas
        // check, start from the main page.
        clickAt (strip);
    }
    // Below the strip, empty canvas does nothing.
    clickAt (editorPointOfLogical ({ 200, 200 }));
    EXPECT_TRUE (editor->isMainPageShowing());
}

TEST_F (EditorFixture, PageButtonsSwitchAndShowWhichPageIsOpen)
{
    editor->toggleSettingsOpen();
    // Logical (330, 30) lies inside the Filter Settings button rectangle {272, 22, 116, 22}. The
    // assertion confirms that button, and nothing on top of it, received the click.
    auto* target = clickAt (editorPointOfLogical ({ 330, 30 }));
    ASSERT_EQ (target, &editor->getFilterSettingsButton());
    // Twenty rounds of the message loop let any work queued by the click run before the page is
    // checked.
    pumpMessages (20);
    EXPECT_TRUE (editor->isShowingSettingsPage (Editor::filterSettingsPage));
    EXPECT_TRUE (editor->getFilterSettingsButton().getToggleState());
    EXPECT_FALSE (editor->getEqSettingsButton().getToggleState());
}

TEST_F (EditorFixture, AutomationBarOpensAndClosesThePanel)
{
    // Both clicks use logical x = 200. The second lands 9 units lower than the first, yet it still
    // toggles the panel.
    clickAt (editorPointOfLogical ({ 200, 227 }));
    EXPECT_TRUE (editor->isAutomationPanelOpen());
    clickAt (editorPointOfLogical ({ 200, 236 })); // the hit area reaches into the gap below the bar
    EXPECT_FALSE (editor->isAutomationPanelOpen());
}

struct VisibilityCase
{
    const char* name;
    std::function<void (Editor&)> open;
    std::vector<const char*> shown, hidden;
};

juce::Component& controlNamed (Editor& e, const juce::String& name)
{
    auto& main = e.getMainPage();
    auto& eq = e.getEqSettingsPage();
    auto& filter = e.getFilterSettingsPage();
    auto& program = e.getProgramSettingsPage();
    const std::map<juce::String, juce::Component*> controls {
        { "low knob", &main.lowKnob },
        { "filter knob", &main.filterKnob },
        { "LOW", &main.killLowButton },
        { "FILT", &main.filterOnButton },
        { "EQ power", &main.eqPowerButton },
        { "main resonance", &main.mainResonanceKnob },
        { "EQ Settings", &e.getEqSettingsButton() },
        { "Filter Settings", &e.getFilterSettingsButton() },
        { "crossover", &eq.lowMidSplitLabel },
        { "overlap", &eq.midOverlapLabel },
        { "slope", &eq.overlapSlopeCombo },
        { "link", &filter.linkButton },
        { "settings resonance", &filter.resonanceKnob },
        { "gain knob", &filter.outputGainKnob },
        { "curve amount", &filter.lowCurveLabel },
        { "program title", &program.title },
        { "window size", &program.windowSizeCombo },
        { "auto gain", &program.autoGainCombo },
        { "OK", &program.okButton },
        { "Midi Learn", &program.midiLearnButton },
        { "Clear", &program.midiClearButton },
    };
    return *controls.at (name);
}

TEST_F (EditorFixture, VisibilityFollowsThePage)
{
    // Rows also check what must disappear. For example, the main resonance knob is hidden while
    // the automation panel is open, and the MIDI Learn and Clear buttons are not shown on the
    // program page.
    const VisibilityCase cases[] = {
        { "main", [] (Editor&) {}, { "low knob", "filter knob", "LOW", "FILT", "EQ power" },
          { "main resonance", "EQ Settings", "crossover", "link", "program title", "gain knob" } },
        { "main with resonance", [] (Editor& e) { e.setShowMainResonanceUi (true); }, { "main resonance", "low knob" }, { "settings resonance" } },
        { "main with panel", [] (Editor& e) { e.setShowMainResonanceUi (true); e.toggleAutomationPanel(); }, { "low knob" }, { "main resonance" } },
        { "EQ", [] (Editor& e) { e.toggleSettingsOpen(); }, { "EQ Settings", "Filter Settings", "crossover", "overlap", "slope" },
          { "low knob", "EQ power", "link", "OK" } },
        { "filter", [] (Editor& e) { e.toggleSettingsOpen(); e.showSettingsPage (1); },
          { "EQ Settings", "link", "settings resonance", "gain knob", "curve amount" }, { "crossover", "low knob", "auto gain" } },
        { "program", [] (Editor& e) { e.navigateToProgramSettingsPage(); },
          { "program title", "window size", "auto gain", "OK" }, { "low knob", "link", "crossover", "Midi Learn", "Clear" } },
    };
    for (const auto& c : cases)
    {
        // Each row gets a new editor, so what an earlier row opened or switched on in the editor
        // does not carry over.
        openEditor();
        c.open (*editor);
        for (const char* name : c.shown)
            EXPECT_TRUE (shownOnCanvas (controlNamed (*editor, name))) << c.name << ": " << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE (shownOnCanvas (controlNamed (*editor, name))) << c.name << ": " << name;
    }
}

//==============================================================================
// Timer

TEST_F (EditorFixture, TimerIdlesAtEightHertzAndSpeedsUpWhileAnythingMoves)
{
    // A single manual tick settles the idle rate: 8 Hz, which is a 125 ms interval.
    editor->timerCallback();
    EXPECT_EQ (editor->getTimerRateHz(), 8);
    EXPECT_EQ (editor->getTimerInterval(), 125);

    // A clip animates the power buttons until the glow has faded.
    processor.meters.outputClipped.store (true);
    // The tick reads and clears the processor's clip flag, sets the glow to full and raises the
    // rate to 30 Hz.
    editor->timerCallback();
    EXPECT_FLOAT_EQ (editor->getClipGlow(), 1.0f);
    EXPECT_FALSE (processor.meters.outputClipped.load()); // consumed
    EXPECT_EQ (editor->getTimerRateHz(), 30);
    // ticks already counts the clip tick. The loop adds ticks until the rate falls back, and the
    // cap of 100 stops it if the rate never drops.
    int ticks = 1;
    while (editor->getTimerRateHz() == 30 && ticks < 100)
    {
        editor->timerCallback();
        ++ticks;
    }
    EXPECT_EQ (ticks, 32); // 0.88^31 < 0.02 <= 0.88^30
    EXPECT_EQ (editor->getTimerRateHz(), 8);

    editor->toggleSettingsOpen();
    // The rate changes right away on opening the settings, without waiting for a tick.
    EXPECT_EQ (editor->getTimerRateHz(), 30);
    editor->toggleSettingsOpen();
    EXPECT_EQ (editor->getTimerRateHz(), 8);

    editor->toggleAutomationPanel();
    EXPECT_EQ (editor->getTimerRateHz(), 30);
    editor->toggleAutomationPanel();

    editor->setShowMainResonanceUi (true);
    // The main resonance and main filter gain controls each ask for 40 Hz, a 25 ms interval, above
    // the 30 Hz used for animation.
    EXPECT_EQ (editor->getTimerRateHz(), 40);
    EXPECT_EQ (editor->getTimerInterval(), 25);
    editor->setShowMainResonanceUi (false);
    editor->setShowMainFilterGainUi (true);
    EXPECT_EQ (editor->getTimerRateHz(), 40);
    editor->setShowMainFilterGainUi (false);
    EXPECT_EQ (editor->getTimerRateHz(), 8);

    // Recording keeps the knobs moving.
    processor.setAutomationGlobalPower (true);
    // Once automation is powered and lane 0's switches are set, the next tick raises the rate to
    // 30 Hz.
    processor.setAutomationLaneSwitches (0, true, false, true);
    editor->timerCallback();
    EXPECT_EQ (editor->getTimerRateHz(), 30);
}

TEST_F (EditorFixture, TimerMirrorsResonanceAndCaptions)
{
    editor->setShowMainResonanceUi (true);
    // The value is given in plain units. After a tick, the main knob must mirror the settings
    // knob.
    setParameter (ids::resonance, 2.5f);
    editor->timerCallback();
    auto& settingsKnob = editor->getFilterSettingsPage().resonanceKnob;
    EXPECT_DOUBLE_EQ (editor->getMainPage().mainResonanceKnob.getValue(), settingsKnob.getValue());
    // The readout must use the settings knob's own text formatting for the same value.
    EXPECT_EQ (editor->getMainPage().mainResonanceReadout.getText(), settingsKnob.getTextFromValue (settingsKnob.getValue()));

    editor->toggleSettingsOpen();
    editor->showSettingsPage (Editor::filterSettingsPage);
    // The caption is compared with the expected UTF-8 text only after the next timer tick.
    setParameter (ids::outputGain, -1.0f);
    editor->timerCallback();
    EXPECT_EQ (editor->getFilterSettingsPage().outputGainCaption.getText(), juce::String::fromUTF8 ("-\xe2\x88\x9e"));
}
} // namespace
} // namespace vantrel::test
