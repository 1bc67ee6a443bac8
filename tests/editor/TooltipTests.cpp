/*
 * Tests the editor's hover tooltips: the pure placement and box-sizing functions first, then the
 * live behaviour of the editor in a window at 100 % and 200 % UI scale. The live fixture replaces
 * the tooltip owner's clock with the test's own `now`, and drives time by adding to it and calling
 * the editor's timer callback directly, so every delay is exact and needs no real waiting. A
 * PointerDriver moves, presses and clicks over the editor. A RepaintRecorder shows which areas a
 * move repaints. A second, table-driven suite builds the editor from a standalone processor and
 * checks the pending text of every control page by page.
 */
#include "editor/EditorFixture.h"
#include "editor/PointerDriver.h"
#include "editor/RepaintRecorder.h"

#include "editor/tooltips/TooltipLayout.h"
#include "editor/tooltips/TooltipTexts.h"
#include "support/StandaloneProcessor.h"

namespace vantrel::test
{
namespace
{
using R = juce::Rectangle<int>;
using Editor = VantrelAudioProcessorEditor;

TEST (TooltipPlacement, PreferredSideThenTheOtherThenBeside)
{
    // The placement keeps a margin of 6 inside these bounds, so across the box may span 6 to 394,
    // as the edge cases below show: a target centred at x 395 gives 355, pushed in to 394 - 80 =
    // 314.
    const R bounds (4, 4, 392, 258); // limits 6 .. 260 down, 6 .. 394 across
    // One placement query with its expected box; `what` names the case in a failure message.
    struct Case
    {
        const char* what;
        R target;
        int w, h;
        R avoid;
        bool preferBelow;
        R expected;
    };
    // Traced example: the first case's target ends at y 70, so the box goes at 70 + 6 = 76,
    // centred on x 120 giving 80. In the avoided-area case the box below would span 76..106 and
    // cross 90..100, so it goes above at 50 - 6 - 30 = 14.
    const Case cases[] = {
        { "room below", { 100, 50, 40, 20 }, 80, 30, {}, true, { 80, 76, 80, 30 } },
        { "no room below: above", { 100, 220, 40, 20 }, 80, 40, {}, true, { 80, 174, 80, 40 } },
        { "below would cover the avoided area", { 100, 50, 40, 20 }, 80, 30, { 0, 90, 400, 10 }, true, { 80, 0 + 14, 80, 30 } },
        { "above preferred", { 100, 120, 40, 20 }, 80, 30, {}, false, { 80, 84, 80, 30 } },
        { "above preferred, no room: below", { 100, 10, 40, 20 }, 80, 30, {}, false, { 80, 36, 80, 30 } },
        { "pushed in from the left edge", { 0, 100, 10, 10 }, 80, 30, {}, true, { 6, 116, 80, 30 } },
        { "pushed in from the right edge", { 390, 100, 10, 10 }, 80, 30, {}, true, { 314, 116, 80, 30 } },
        { "a tall target with no room on either side: beside it, right", { 100, 6, 40, 250 }, 80, 30, {}, true, { 146, 116, 80, 30 } },
        { "beside it, left, where the right has no room", { 330, 6, 40, 250 }, 80, 30, {}, true, { 244, 116, 80, 30 } },
    };
    // A tall target (6..256) leaves room neither below nor above, so the box goes beside it at the
    // target's vertical centre, 131 - 15 = 116, and 6 to its right (140 + 6 = 146) or, without
    // room there, 6 to its left (330 - 6 - 80 = 244).
    for (const auto& c : cases)
        EXPECT_EQ (VantrelTT::placeTooltipBelowOrAboveTarget (c.target, c.w, c.h, bounds, 6, c.avoid, c.preferBelow), c.expected) << c.what;
    // A point target: just below the pointer.
    EXPECT_EQ (VantrelTT::placeTooltipBelowOrAboveTarget ({ 200, 100, 1, 1 }, 80, 30, bounds, 6, {}, true), R (160, 107, 80, 30));
}

// Both Program Settings selector texts must get the same box size at each scale, and the font
// height caps at 19.5 at 200 % rather than doubling 13.
TEST (TooltipLayout, SelectorTextsShareOneBoxAndTheFontStopsAtNineteenAndAHalf)
{
    for (float scale : { 1.0f, 2.0f })
    {
        const VantrelTT::Metrics metrics (scale);
        // The window width scales with the UI, 400 logical pixels, so at 200 % the box may be up
        // to 792 wide.
        const int width = juce::roundToInt (400 * scale);
        const auto autoGain = VantrelTT::boxSize (tooltiptexts::autoGain, width, metrics);
        const auto limiting = VantrelTT::boxSize (tooltiptexts::outputLimiting, width, metrics);
        EXPECT_EQ (autoGain, limiting) << scale;
        // Keeps at least 8 pixels of the window free beside the box.
        EXPECT_LE (autoGain.x, width - 8);
        if (scale > 1.5f)
        {
            EXPECT_GE (autoGain.x, 580);
            EXPECT_EQ (metrics.fontHeight, 19.5f);
        }
        else
        {
            EXPECT_EQ (metrics.fontHeight, 13.0f);
        }
        // Every line of both fits the box.
        for (const auto* text : { tooltiptexts::autoGain, tooltiptexts::outputLimiting })
        {
            // Lays each text out at the width it gets inside the shared box; its height, with the
            // vertical padding taken off both sides and half a pixel of rounding allowed, must fit
            // the box.
            const auto layout = VantrelTT::layoutTooltipText (text, VantrelTT::textWidthInBox (text, autoGain.x, metrics), metrics);
            EXPECT_LE (layout.getHeight(), (float) (autoGain.y - 2 * metrics.py) + 0.5f) << text;
        }
    }
}

// Checks the width classes at 100 %: short texts are widened to a 130 minimum, wide rows may reach
// the window less its margins, and others cap at 340 plus horizontal padding.
TEST (TooltipLayout, BoxesKeepToTheirClassWidths)
{
    const VantrelTT::Metrics metrics (1.0f);
    // A short single line: at least 130 wide, one line high.
    const auto kill = VantrelTT::boxSize (tooltiptexts::killLow, 400, metrics);
    EXPECT_EQ (kill.x, 130);
    // The box height equals the measured text height, so a one-line text gets a one-line box.
    EXPECT_EQ (kill.y, VantrelTT::measure (tooltiptexts::killLow, 400.0f, metrics).y);
    // A wide row may use the whole window; other texts keep to 340.
    const auto wide = VantrelTT::boxSize (tooltiptexts::lowOverlap, 400, metrics);
    EXPECT_GE (wide.x, 160);
    EXPECT_LE (wide.x, 392);
    EXPECT_LE (VantrelTT::boxSize (tooltiptexts::meterSide, 400, metrics).x, 340 + 2 * metrics.px);
    // Some texts count as plain and others do not, even within the same group of texts, as the
    // low-curve pair shows.
    EXPECT_TRUE (VantrelTT::isPlainTooltip (tooltiptexts::levelMeter));
    EXPECT_TRUE (VantrelTT::isPlainTooltip (tooltiptexts::lowCurve));
    EXPECT_FALSE (VantrelTT::isPlainTooltip (tooltiptexts::lowCurveAmount));
}

// The editor in a window with tooltips on, the pointer moving over it, and the clock the delay
// is measured on in the test's hands.
class TooltipTest : public EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    // The base fixture must set up first, since every later step uses the editor it creates.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // GetParam() is the UI scale in percent, 100 or 200.
        editor->setEditorUiScalePercent (GetParam());
        editor->setGlobalTooltipsEnabled (true);
        // From here on the tooltip delay is measured only on `now`, which advances only through
        // wait().
        tips().clockMs = [this] { return now; };
        // The driver is made on this editor, after the scale is set.
        pointer = std::make_unique<PointerDriver> (*editor);
    }

    void TearDown() override
    {
        // The pointer driver is released before the base fixture tears down, since the driver was
        // made on the fixture's editor.
        pointer.reset();
        EditorFixture::TearDown();
    }

    HoverTooltipOwner& tips() { return editor->getTooltips(); }
    // 100 gives 1 and 200 gives 2; used to scale small pointer offsets so they stay inside the
    // same control.
    int scale() const { return GetParam() / 100; }
    // Turns a point in the layout's logical coordinates into an editor point, so the same numbers
    // hit the same spot at either scale.
    juce::Point<int> at (int x, int y) { return editorPointOfLogical ({ x, y }); }
    juce::Point<int> centreOf (juce::Component& c) { return editorBoundsOf (c).getCentre(); }

    // Timer ticks, `ms` apart on the test's clock.
    void wait (juce::uint32 ms)
    {
        // Advances the clock first, so the single timer tick sees the whole interval.
        now += ms;
        editor->timerCallback();
    }

    // Hovers long enough for the box to show.
    void hover (juce::Point<int> p)
    {
        pointer->moveTo (p);
        wait (HoverTooltipOwner::kDelayMs);
    }

    // Needs both a non-empty box and non-empty text; either alone does not count as shown.
    bool boxShown() { return ! tips().getBoxBounds().isEmpty() && tips().getShownText().isNotEmpty(); }
    // The window less the 6-pixel margin that placement keeps free.
    R windowArea() { return editor->getLocalBounds().reduced (6); }

    // The test's clock in milliseconds, read through clockMs.
    juce::uint32 now = 100000;
    // Moves, presses and clicks over the editor.
    std::unique_ptr<PointerDriver> pointer;
};

// Pins the delay: 449 ms after arrival nothing shows and the next millisecond shows the box.
TEST_P (TooltipTest, TheBoxShowsFourHundredFiftyMillisecondsAfterThePointerArrives)
{
    auto& page = editor->getMainPage();
    pointer->moveTo (centreOf (page.lowKnob));
    // Arrival only picks the pending text; nothing is shown yet.
    EXPECT_EQ (tips().getPendingText(), tooltiptexts::lowGain);
    wait (449);
    EXPECT_FALSE (boxShown());
    wait (1);
    ASSERT_TRUE (boxShown());
    EXPECT_EQ (tips().getShownText(), tooltiptexts::lowGain);
    // Below the knob, centred on it, and drawn: a black box with light text.
    const auto knob = editorBoundsOf (page.lowKnob);
    const auto box = tips().getBoxBounds();
    EXPECT_GE (box.getY(), knob.getBottom());
    // The expected centre is the knob's centre clamped so the box stays 6 from both window edges.
    // The tolerance of 1 allows for rounding half of an odd width.
    EXPECT_NEAR (box.getCentreX(), juce::jlimit (box.getWidth() / 2 + 6, editor->getWidth() - box.getWidth() / 2 - 6, knob.getCentreX()), 1);
    const auto image = snapshot();
    // The inset of 2 keeps the border out of both brightness checks: the inside must be dark on
    // average, yet some pixel must be nearly white.
    EXPECT_LT (averageBrightness (image, box.reduced (2)), 0.3f);
    float brightest = 0.0f;
    for (int y = box.getY() + 2; y < box.getBottom() - 2; ++y)
        for (int x = box.getX() + 2; x < box.getRight() - 2; ++x)
            brightest = std::max (brightest, image.getPixelAt (x, y).getBrightness());
    EXPECT_GT (brightest, 0.9f);

    // Moving within the knob keeps the box; onto the next knob it waits its delay again.
    pointer->moveTo (centreOf (page.lowKnob) + juce::Point<int> (5, 5) * scale());
    // A move inside the same control followed by one tick must not restart the delay.
    wait (1);
    EXPECT_TRUE (boxShown());
    pointer->moveTo (centreOf (page.midKnob));
    // Reaching a different control hides the box at once and starts a new 450 ms wait, here split
    // as 300 plus 150.
    EXPECT_FALSE (boxShown());
    EXPECT_EQ (tips().getPendingText(), tooltiptexts::midGain);
    wait (300);
    EXPECT_FALSE (boxShown());
    wait (150);
    EXPECT_EQ (tips().getShownText(), tooltiptexts::midGain);

    // Empty canvas: nothing.
    pointer->moveTo (at (200, 200));
    EXPECT_FALSE (boxShown());
    EXPECT_TRUE (tips().getPendingText().isEmpty());
}

// A press hides the box and suppresses it for the whole drag; only the release starts the delay
// again, for the control under the pointer then.
TEST_P (TooltipTest, APressHidesItAndItReturnsOnlyAfterTheRelease)
{
    auto& page = editor->getMainPage();
    hover (centreOf (page.highKnob));
    ASSERT_TRUE (boxShown());
    // Held down and moved over other controls: no box at all.
    pointer->press (centreOf (page.highKnob));
    EXPECT_FALSE (boxShown());
    pointer->dragTo (centreOf (page.filterKnob));
    pointer->dragTo (centreOf (page.killLowButton));
    // Two seconds, well past the delay, still show nothing while the button is held.
    wait (2000);
    EXPECT_FALSE (boxShown());
    // The release starts the delay for what lies under the pointer.
    pointer->release (centreOf (page.killLowButton));
    wait (449);
    EXPECT_FALSE (boxShown());
    wait (1);
    EXPECT_EQ (tips().getShownText(), tooltiptexts::killLow);

    // Leaving the window hides it.
    pointer->moveTo ({ -20, -20 });
    EXPECT_FALSE (boxShown());
    EXPECT_TRUE (tips().getPendingText().isEmpty());
}

// A click that opens the settings keeps the box hidden while the pointer rests, even long past the
// delay. Only a move, here by one pixel, starts the delay again.
TEST_P (TooltipTest, AClickOnTheTitleStripHidesItsBoxUntilThePointerMovesAgain)
{
    hover (at (200, 10));
    ASSERT_EQ (tips().getShownText(), tooltiptexts::settings);
    pointer->click (at (200, 10));
    ASSERT_TRUE (editor->isSettingsOpen());
    wait (1000);
    EXPECT_FALSE (boxShown());
    pointer->moveTo (at (201, 11));
    wait (HoverTooltipOwner::kDelayMs);
    EXPECT_EQ (tips().getShownText(), tooltiptexts::settings);
}

// The same rule as the title strip, for the automation bar, whose text starts with "Automation
// Panel".
TEST_P (TooltipTest, AClickOnTheAutomationBarHidesItsBoxUntilThePointerMovesAgain)
{
    const auto bar = at (200, 227);
    hover (bar);
    ASSERT_TRUE (tips().getShownText().startsWith ("Automation Panel\n"));
    pointer->click (bar);
    ASSERT_TRUE (editor->isAutomationPanelOpen());
    // Delivers the window's re-sent resting-pointer event before the clock moves, so the check
    // below covers that event too.
    pumpMessages (20); // the window re-sends the resting pointer to what now lies under it
    wait (1000);
    EXPECT_FALSE (boxShown()) << tips().getShownText();
    // With the panel open the bar has no text.
    pointer->moveTo (at (120, 227));
    wait (1000);
    EXPECT_FALSE (boxShown());
    // Closing it: still nothing until the pointer moves on.
    pointer->pause();
    pointer->click (at (120, 227));
    ASSERT_FALSE (editor->isAutomationPanelOpen());
    pumpMessages (20);
    wait (1000);
    EXPECT_FALSE (boxShown());
    pointer->moveTo (at (121, 227));
    wait (HoverTooltipOwner::kDelayMs);
    EXPECT_TRUE (tips().getShownText().startsWith ("Automation Panel\n"));
}

// A small move inside the hovered control keeps the shown box in place and triggers no repaint of
// it.
TEST_P (TooltipTest, MovingWithinTheAreaLeavesTheWindowUnpainted)
{
    auto& knob = editor->getMainPage().lowKnob;
    hover (centreOf (knob));
    ASSERT_TRUE (boxShown());
    const auto box = tips().getBoxBounds();
    // Installed only after the box is shown, so showing it is not recorded; only the move and the
    // tick that follow are.
    RepaintRecorder recorder (*editor);
    pointer->moveTo (centreOf (knob) + juce::Point<int> (3, 2) * scale());
    wait (125);
    EXPECT_EQ (tips().getBoxBounds(), box);
    EXPECT_FALSE (recorder.whole);
    // On failure, prints the bounds of everything that was repainted.
    EXPECT_FALSE (recorder.areas.intersectsRectangle (box)) << recorder.areas.getBounds().toString();
}

// Turning tooltips off from the Program Settings toggle hides the shown box at once. Afterwards no
// hover picks a text at all.
TEST_P (TooltipTest, TheTooltipsSwitchTurnsEverythingOff)
{
    auto& page = editor->getMainPage();
    hover (centreOf (page.filterKnob));
    ASSERT_TRUE (boxShown());

    // The switch on the Program Settings page, as the user reaches it.
    editor->navigateToProgramSettingsPage();
    auto& program = editor->getProgramSettingsPage();
    ASSERT_TRUE (program.tooltipsToggle.getToggleState());
    pointer->pause();
    pointer->click (centreOf (program.tooltipsToggle));
    EXPECT_FALSE (editor->areGlobalTooltipsEnabled());
    EXPECT_FALSE (boxShown());
    pointer->click (centreOf (program.okButton));

    // Hover plus two more seconds, so no delay could still be running when the checks are made.
    for (auto* control : std::initializer_list<juce::Component*> { &page.filterKnob, &page.eqPowerButton, &page.killMidButton })
    {
        hover (centreOf (*control));
        wait (2000);
        EXPECT_FALSE (boxShown());
        EXPECT_TRUE (tips().getPendingText().isEmpty());
    }
}

// Every box stays at least 6 inside the window and at least 4 above the preset combo. The combo's
// own box sits exactly 2 above it.
TEST_P (TooltipTest, BoxesStayInsideTheWindowAndOffThePresetRow)
{
    auto& page = editor->getMainPage();
    const auto combo = editorBoundsOf (editor->getPresetControls().mainCombo);
    // ASSERT_TRUE here returns only from the lambda, so the caller's checks after it still run.
    const auto keepsOff = [&] (const char* what)
    {
        ASSERT_TRUE (boxShown()) << what;
        const auto box = tips().getBoxBounds();
        EXPECT_TRUE (windowArea().contains (box)) << what;
        EXPECT_LE (box.getBottom(), combo.getY() - 4) << what;
    };
    // The corners: the EQ power button top left, the filter knob at the right.
    hover (centreOf (page.eqPowerButton));
    keepsOff ("EQ power");
    EXPECT_EQ (tips().getShownText(), tooltiptexts::eqPower);
    EXPECT_GE (tips().getBoxBounds().getY(), editorBoundsOf (page.eqPowerButton).getBottom());
    // The offset moves the pointer towards the lower right of the knob's bounds, the corner case
    // for placement.
    hover (centreOf (page.filterKnob) + juce::Point<int> (35, 40) * scale());
    keepsOff ("filter knob");
    // The automation bar at the bottom: the box goes above it.
    hover (at (200, 227));
    keepsOff ("automation bar");
    EXPECT_TRUE (tips().getShownText().startsWith ("Automation Panel\n"));
    // Near the bottom the box goes above the bar instead of below it.
    EXPECT_LE (tips().getBoxBounds().getBottom(), editor->logicalRectToEditor (layout::main::automationBar).getY());
    // The preset row's own text sits right above the row.
    hover (centreOf (editor->getPresetControls().mainCombo));
    EXPECT_EQ (tips().getShownText(), PresetControls::presetComboTooltip);
    EXPECT_EQ (tips().getBoxBounds().getBottom(), combo.getY() - 2);
    // This box may use the full window width, so it is checked against the window bounds, not
    // windowArea.
    EXPECT_TRUE (editor->getLocalBounds().contains (tips().getBoxBounds())); // as wide as the window allows
}

TEST_P (TooltipTest, TheAutomationBarsBoxCanBeReachedAndTheStripAnswersForItsAreas)
{
    hover (at (100, 227));
    ASSERT_TRUE (tips().getShownText().startsWith ("Automation Panel\n"));
    // Onto the box: it stays.
    const auto box = tips().getBoxBounds();
    // Moving the pointer from the bar onto its box must keep the box, so the box can be reached.
    pointer->moveTo (box.getCentre());
    wait (1);
    EXPECT_EQ (tips().getBoxBounds(), box);

    editor->setShowMainFilterGainUi (true);
    auto& strip = editor->getMainPage().filterGainStrip;
    // The strip's areas are given in strip coordinates; this maps one to the editor and takes its
    // centre.
    const auto onStrip = [this, &strip] (R area) { return editor->getLocalArea (&strip, area).getCentre(); };
    hover (onStrip (strip.holdButton()));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::meterHold);
    // The target is the hold button's sub-area, not the whole strip, so placement works from that
    // area.
    EXPECT_EQ (tips().getTargetBounds(), editor->getLocalArea (&strip, strip.holdButton()));
    hover (onStrip (strip.sideColumn()));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::meterSide);
    hover (onStrip (strip.meterBar()));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::levelMeter);
    hover (centreOf (strip.fader));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::outputGain);
    EXPECT_TRUE (windowArea().contains (tips().getBoxBounds()));
}

// The settings pages use a gap of 3 between the box and its control, where the preset row and the
// Program Settings selectors use 2.
TEST_P (TooltipTest, SettingsPagesPlaceTheirBoxesByTheirOwnRules)
{
    editor->toggleSettingsOpen();
    editor->showSettingsPage (Editor::eqSettingsPage);
    auto& eq = editor->getEqSettingsPage();
    const auto graph = editor->logicalRectToEditor (layout::eq::overlapGraph);
    // Above the readout and off the graph where there is room; below it where there is none.
    hover (centreOf (eq.lowMidSplitLabel));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::lowMidCrossover);
    const auto label = editorBoundsOf (eq.lowMidSplitLabel);
    const auto box = tips().getBoxBounds();
    EXPECT_EQ (box.getBottom(), label.getY() - 3);
    EXPECT_FALSE (box.intersects (graph));
    // The graph's own box goes above it, clear of it.
    hover (at (200, 150));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::overlapGraph);
    EXPECT_EQ (tips().getBoxBounds().getBottom(), graph.getY() - 3);
    // Right under the graph the box would cover it above, and finds no room below: above all the same.
    hover (centreOf (eq.midOverlapLabel));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::midOverlap);
    const auto underGraph = editorBoundsOf (eq.midOverlapLabel);
    // Confirms the premise: below the label there is no room within the 6-pixel margin, so above
    // is chosen even though it covers the graph.
    ASSERT_GT (underGraph.getBottom() + 3 + tips().getBoxBounds().getHeight(), editor->getHeight() - 6);
    EXPECT_EQ (tips().getBoxBounds().getBottom(), underGraph.getY() - 3);
    EXPECT_TRUE (windowArea().contains (tips().getBoxBounds()));
    hover (at (200, 67));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::splitBar);
    hover (at (200, 10));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::settings);

    editor->showSettingsPage (Editor::filterSettingsPage);
    hover (at (100, 120));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::lowCurve);
    EXPECT_TRUE (windowArea().contains (tips().getBoxBounds()));
    hover (centreOf (editor->getFilterSettingsPage().linkButton));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::curveLink);

    // The Program Settings selectors: one box size for both, at least 580 wide at 200 %.
    editor->navigateToProgramSettingsPage();
    auto& program = editor->getProgramSettingsPage();
    hover (centreOf (program.autoGainCombo));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::autoGain);
    const auto autoGainBox = tips().getBoxBounds();
    EXPECT_EQ (autoGainBox.getBottom(), editorBoundsOf (program.autoGainCombo).getY() - 2);
    hover (centreOf (program.outputLimitingCombo));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::outputLimiting);
    EXPECT_EQ (tips().getBoxBounds().getWidth(), autoGainBox.getWidth());
    EXPECT_EQ (tips().getBoxBounds().getHeight(), autoGainBox.getHeight());
    // The 580 minimum applies only at 200 %.
    if (scale() == 2)
    {
        EXPECT_GE (autoGainBox.getWidth(), 580);
    }
    hover (centreOf (program.moreFilesLabel));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::moreFiles);
    hover (centreOf (program.mainGainToggle));
    EXPECT_EQ (tips().getShownText(), tooltiptexts::mainGainVisibility);
}

// Each TooltipTest runs once at 100 % and once at 200 %.
INSTANTIATE_TEST_SUITE_P (Scales, TooltipTest, ::testing::Values (100, 200));

// Every control of the window, in the standalone application where all of them exist, hovered as
// the user does: the text under the pointer is the one the control stands for.
class TooltipTableTest : public ::testing::TestWithParam<int>
{
protected:
    // Builds its own editor from the standalone processor; if the editor is not of the expected
    // type the cast gives null, the assertion fails, and the test does not run.
    void SetUp() override
    {
        editor.reset (dynamic_cast<Editor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->setEditorUiScalePercent (GetParam());
        editor->setGlobalTooltipsEnabled (true);
        // Shows the optional filter-gain and resonance controls, so the table can reach every
        // control.
        editor->setShowMainFilterGainUi (true);
        editor->setShowMainResonanceUi (true);
        pointer = std::make_unique<PointerDriver> (*editor);
    }

    void TearDown() override
    {
        // The driver goes before the editor it was made on; the processor and home go afterwards,
        // in reverse of member order.
        pointer.reset();
        editor.reset();
    }

    // A control and the text the pointer should pick for it.
    struct Row
    {
        juce::Component* control;
        juce::String text;
    };

    // The pointer over the middle of each control in turn, with the empty top-left corner between
    // them, so that each one's text is chosen afresh.
    void expectTexts (const char* where, std::initializer_list<Row> rows)
    {
        for (const auto& row : rows)
        {
            // A hidden control could not be hovered; the assertion ends this call, naming the page
            // and the text.
            ASSERT_TRUE (row.control->isShowing()) << where << ": " << row.text;
            // This point, one pixel in from the left and bottom edges, is expected to have no
            // text, so the next move picks its text afresh.
            pointer->moveTo ({ 1, editor->getHeight() - 1 });
            pointer->moveTo (editor->getLocalArea (row.control, row.control->getLocalBounds()).getCentre());
            // Checks only the pending text, with no wait, so the table tests which text is chosen,
            // not when it shows.
            EXPECT_EQ (editor->getTooltips().getPendingText(), row.text) << where;
        }
    }

    ScopedHome home;
    std::unique_ptr<VantrelAudioProcessor> processor = makeStandaloneProcessor();
    std::unique_ptr<Editor> editor;
    std::unique_ptr<PointerDriver> pointer;
};

TEST_P (TooltipTableTest, EveryControlShowsItsText)
{
    namespace tt = tooltiptexts;
    auto& main = editor->getMainPage();
    auto& strip = main.filterGainStrip;
    auto& presets = editor->getPresetControls();
    expectTexts ("main page", { { &main.eqPowerButton, tt::eqPower },
                                { &main.filterPowerButton, tt::filterPower },
                                { &main.lowKnob, tt::lowGain },
                                { &main.midKnob, tt::midGain },
                                { &main.highKnob, tt::highGain },
                                { &main.filterKnob, tt::filterCutoff },
                                { &main.killLowButton, "Kill Low band" },
                                { &main.killMidButton, "Kill Mid band" },
                                { &main.killHighButton, "Kill High band" },
                                { &main.filterOnButton, "Filter toggle" },
                                { &main.mainResonanceKnob, tt::resonance },
                                { &strip.fader, tt::outputGain },
                                { &presets.mainCombo, PresetControls::presetComboTooltip } });

    editor->toggleAutomationPanel();
    auto& panel = editor->getAutomationPanel();
    // Lane names in panel order; they build the expected texts of each lane's four buttons.
    const char* lanes[] = { "Low", "Mid", "High", "Filter" };
    for (int lane = 0; lane < 4; ++lane)
    {
        auto& buttons = panel.lanes[(size_t) lane];
        const juce::String name (lanes[lane]);
        // The Filter lane, index 3, has its own wording for its clear button.
        expectTexts ("a lane", { { &buttons.read, name + " Automation Read" },
                                 { &buttons.write, name + " Automation Write" },
                                 { &buttons.power, name + " Automation Power" },
                                 { &buttons.clear, lane == 3 ? "Clear filter automation (cutoff, resonance, FILT on/off)"
                                                             : "Clear " + name + " automation" } });
    }
    expectTexts ("automation panel",
                 { { &panel.globalPower, "Global Automation Power" },
                   { &panel.globalRead, "Global Automation Read" },
                   { &panel.globalWrite, "Global Automation Write" },
                   { &panel.clearAll, "Clear all automation lanes" },
                   { &panel.exportButton, "Export MotionRec (.more)" },
                   { &panel.importButton, "Import MotionRec (.more)" },
                   { &panel.tempoReadout, "Auto-detected tempo from audio (standalone)." },
                   { &panel.loopSelector, "Loop length: click the readout to open the list (full names in menu). Double-click for custom "
                                          "minutes. Click empty grill or BPM area to retract the automation panel." } });
    // Closes the panel again, so the settings pages that follow are not covered by it.
    editor->toggleAutomationPanel();

    editor->toggleSettingsOpen();
    editor->showSettingsPage (Editor::eqSettingsPage);
    auto& eq = editor->getEqSettingsPage();
    expectTexts ("EQ Settings", { { &eq.lowMidSplitLabel, tt::lowMidCrossover },
                                  { &eq.midHighSplitLabel, tt::midHighCrossover },
                                  { &eq.ceilingLabel, tt::displayCeiling },
                                  { &eq.lowFloorLabel, tt::lowAttenuation },
                                  { &eq.midFloorLabel, tt::midAttenuation },
                                  { &eq.highFloorLabel, tt::highAttenuation },
                                  { &eq.lowOverlapLabel, tt::lowOverlap },
                                  { &eq.midOverlapLabel, tt::midOverlap },
                                  { &eq.highOverlapLabel, tt::highOverlap },
                                  { &eq.overlapSlopeCombo, "Overlap shape slope" },
                                  { &presets.settingsCombo, PresetControls::presetComboTooltip } });

    editor->showSettingsPage (Editor::filterSettingsPage);
    auto& filter = editor->getFilterSettingsPage();
    expectTexts ("Filter Settings", { { &filter.lowCurveLabel, tt::lowCurveAmount },
                                      { &filter.highCurveLabel, tt::highCurveAmount },
                                      { &filter.linkButton, "Link Low/High curves" },
                                      { &filter.resonanceKnob, tt::resonance },
                                      { &filter.resonanceCaption, tt::resonance },
                                      { &filter.outputGainKnob, tt::outputGain },
                                      { &filter.outputGainCaption, tt::outputGain } });

    editor->navigateToProgramSettingsPage();
    auto& program = editor->getProgramSettingsPage();
    expectTexts ("Program Settings",
                 { { &program.mainGainLabel, tt::mainGainVisibility },
                   { &program.mainGainToggle, tt::mainGainVisibility },
                   { &program.mainResoLabel, tt::mainResonanceVisibility },
                   { &program.mainResoToggle, tt::mainResonanceVisibility },
                   { &program.presetRefreshButton, "Refresh from disk\nReloads user .vtp presets from your preset folder." },
                   { &program.presetSetDefaultButton, "Choose default folder for settings preset .vtp files" },
                   { &program.presetRevealButton, "Open the preset folder in Finder" },
                   { &program.moreFilesLabel, "Motion rec files" },
                   { &program.moreSetDefaultButton, "Choose default folder for MotionRec .more files" },
                   { &program.moreRevealButton, "Open the MotionRec folder in Finder" },
                   { &program.autoGainLabel, tt::autoGain },
                   { &program.autoGainCombo, tt::autoGain },
                   { &program.outputLimitingLabel, tt::outputLimiting },
                   { &program.outputLimitingCombo, tt::outputLimiting },
                   { &program.midiLearnButton, "When on, click a control, then move a hardware knob or fader to assign." },
                   { &program.midiClearButton, "Remove all MIDI CC assignments" },
                   { &presets.settingsCombo, PresetControls::presetComboTooltip } });
}

// The table runs at both scales, since hit areas scale with the UI.
INSTANTIATE_TEST_SUITE_P (Scales, TooltipTableTest, ::testing::Values (100, 200));
} // namespace
} // namespace vantrel::test
