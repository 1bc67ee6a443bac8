#include "editor/Layout.h"
#include "editor/automation/AutomationPanelLayout.h"

#include <gtest/gtest.h>

namespace vantrel::test
{
namespace
{
using namespace automationlayout;

// The main page as it stands on the nominal canvas.
Anchors nominal()
{
    Anchors a;
    a.bar = layout::main::automationBar;
    a.killCentreX = { 60, 149, 239 };
    a.filterKnob = { 297, 16, 85, 120 };
    a.filterOnButton = { 311, 141, 56, 22 };
    a.presetCombo = layout::main::presetCombo();
    return a;
}

// The controls' own rectangles are checked where they land in the editor (the panel's tests);
// here the boxes behind them and the readouts' sizing by their texts.
TEST (AutomationPanelLayout, NominalCanvasGivesTheDocumentedBoxes)
{
    const auto g = layOut (nominal(), true, { 12.0f, 33.0f });
    EXPECT_EQ (g.laneBox, R (6, 177, 388, 56));
    EXPECT_EQ (g.globalBox, R (294, 233, 100, 26));
    EXPECT_EQ (g.fileBox, R (6, 233, 100, 26));
    EXPECT_EQ (g.tempoReadout.getWidth(), 39) << "the width of 888.88 and 6";
}

TEST (AutomationPanelLayout, PluginBuildsPlaceNoStandaloneControls)
{
    const auto g = layOut (nominal(), false, { 12.0f, 33.0f });
    EXPECT_TRUE (g.loopSelector.isEmpty());
    EXPECT_TRUE (g.tempoReadout.isEmpty());
}

TEST (AutomationPanelLayout, EdgesOfTheRules)
{
    // A bar high on the canvas puts the lane box at 26; lane buttons shrink to fit above the bar.
    auto high = nominal();
    high.bar = { 28, 60, 344, 12 };
    const auto g = layOut (high, false, {});
    EXPECT_EQ (g.laneBox.getY(), 26);
    EXPECT_LE (g.lanes[0].power.getBottom(), high.bar.getY());
    EXPECT_GE (g.lanes[0].read.getHeight(), 1);

    // Kill buttons far left or right stay inside the lane box's reach.
    auto sides = nominal();
    sides.killCentreX = { 0, 149, 390 };
    const auto s = layOut (sides, false, {});
    EXPECT_EQ (s.lanes[0].read.getX(), 6 + 37 - 26);
    EXPECT_EQ (s.lanes[2].read.getX(), 6 + (294 - 6 - 16) - 17 - 26);

    // The global box follows the filter knob, within the lane box and never right of 294.
    auto left = nominal();
    left.filterKnob = { 0, 16, 85, 120 };
    EXPECT_EQ (layOut (left, false, {}).globalBox, R (14, 233, 380, 26));
    auto right = nominal();
    right.filterKnob = { 370, 16, 85, 120 };
    EXPECT_EQ (layOut (right, false, {}).globalBox, R (294, 233, 100, 26));

    // Long readouts widen the selector and the tempo box up to their limits.
    const auto wide = layOut (nominal(), true, { 60.0f, 70.0f });
    EXPECT_EQ (wide.loopSelector.getWidth(), 23) << "limited by the Low lane's Power button";
    EXPECT_EQ (wide.tempoReadout.getWidth(), 76);
}

TEST (AutomationPanelLayout, GrillReachesTowardsTheComboButNeverIntoIt)
{
    const R bar { 28, 221, 344, 12 };
    EXPECT_EQ (grillHitBounds (bar, {}), R (28, 221, 344, 16)) << "no combo";
    EXPECT_EQ (grillHitBounds (bar, { 124, 235, 152, 24 }), R (28, 221, 344, 14)) << "a gap of 2";
    EXPECT_EQ (grillHitBounds (bar, { 124, 260, 152, 24 }), R (28, 221, 344, 20)) << "at most 8 below";
    EXPECT_EQ (grillHitBounds (bar, { 124, 230, 152, 24 }), R (28, 221, 344, 9)) << "overlapping combo: down to its top";
}

TEST (AutomationPanelLayout, BackgroundRoundsTheOuterCornersOnly)
{
    const auto g = layOut (nominal(), false, {});
    const auto path = backgroundPath (g);
    EXPECT_TRUE (path.contains (200.0f, 200.0f)) << "lane box";
    EXPECT_TRUE (path.contains (50.0f, 250.0f)) << "file box";
    EXPECT_TRUE (path.contains (350.0f, 250.0f)) << "global box";
    EXPECT_FALSE (path.contains (200.0f, 250.0f)) << "between the bottom boxes";
    EXPECT_FALSE (path.contains (6.3f, 177.3f)) << "rounded top-left corner";
    EXPECT_TRUE (path.contains (6.3f, 232.5f)) << "square where the file box joins";
    EXPECT_FALSE (path.contains (6.3f, 258.7f)) << "rounded bottom-left corner";
}
} // namespace
} // namespace vantrel::test
