/*
 * Turns the main page's anchors into the automation panel's rectangles with pure functions that
 * keep no state. layOut places the lane box by the bar's bottom and the split point g by the
 * filter knob. It then derives the two bottom boxes, their button rows, the four lane button pairs
 * and, in standalone, the loop and tempo controls from those. grillHitBounds sizes the bar's click
 * area against the preset combo, and backgroundPath joins the three boxes into the shape the panel
 * paints.
 */
#include "editor/automation/AutomationPanelLayout.h"

#include <cmath>

namespace vantrel::automationlayout
{
namespace
{
struct ButtonRow
{
    int width = 18, gap = 0;
};

// Four buttons to a bottom box whose usable width is m.
ButtonRow bottomRow (int m)
{
    // q is the width left after margins, with 3 units handed back on narrow boxes; only when at
    // least 80 remain do the buttons get gaps. For m = 100: q = 94, gap 2, width 23; for m = 84: q
    // = 81, gap 1, width 20; for m = 70: q = 67, gap 0, width 18 (the floor).
    const int q = m - 6 + (m < 86 ? 3 : 0);
    ButtonRow row;
    int base = m;
    if (q >= 80)
    {
        row.gap = m < 86 ? 1 : 2;
        base = q;
    }
    row.width = base / 4 >= 19 ? base / 4 : 18;
    return row;
}

// The largest lane button height that fits two rows into the available height a.
int laneButtonHeight (int a)
{
    // Starts from half the height less the 2-unit gap, at least 8 and at most 22, then shrinks
    // until two rows and the gap fit. For a = 40: 19 fits at once (2 * 19 + 2 = 40); for a = 10: 8
    // shrinks to 4.
    int height = std::min (std::max ((a - 2) / 2, 8), kLaneButtonMaxHeight);
    while (height > 1 && 2 * height + 2 > a)
        --height;
    return std::max (height, 1);
}

int ceilWidth (float width)
{
    return (int) std::ceil (width);
}
} // namespace

Geometry layOut (const Anchors& a, bool standalone, const TextWidths& widths)
{
    Geometry geo;
    const int barBottom = a.bar.getBottom();
    // Below a bar bottom of 83 the box would start above 27, so it is pinned at 26; otherwise the
    // 56-high box ends at the bar's bottom.
    const int laneTop = barBottom < 83 ? kLaneBoxTopWhenLow : barBottom - kLaneBoxHeight;
    geo.laneBox = { kLaneBoxX, laneTop, kLaneBoxWidth, kLaneBoxHeight };
    const auto& lane = geo.laneBox;
    const int e = lane.getBottom();

    const int low = lane.getX() + 8, high = lane.getRight() - 24;
    // g follows the filter knob's left edge but stays between lane x + 8 and lane right - 24 and
    // no further right than 294. A knob at x = 320 gives g = 294, a global box 100 wide and m =
    // 98.
    const int g = juce::jlimit (low, high, std::min (juce::jlimit (low, high, a.filterKnob.getX()), kGlobalBoxMaxX));

    // The bottom boxes reach down to 2 units above the preset combo, at least 16 high; an empty
    // combo, whose bottom is 0, gives 16.
    const int h = std::max (a.presetCombo.getBottom() - e - 2, kMinimumBottomBoxHeight);
    geo.globalBox = { g, e, kRightEdge - g, h };
    // The file box is at most as wide as the global box and stops 4 units short of it. With zero
    // width its buttons and label stay empty.
    geo.fileBox = { lane.getX(), e, std::max (0, std::min (kRightEdge - g, g - lane.getX() - 4)), h };

    const int rowTop = e + 2, rowHeight = h - 4;
    const int m = std::max (kRightEdge - 2 - g, 0);
    const auto row = bottomRow (m);
    const auto button = [&] (int x) { return R (x, rowTop, row.width, rowHeight); };
    const int step = row.width + row.gap;

    if (geo.fileBox.getWidth() > 0)
    {
        const int x = geo.fileBox.getX() + 2;
        geo.importButton = button (x);
        geo.exportButton = button (x + step);
        const int labelX = x + 2 * step;
        geo.fileLabel = { labelX, rowTop, std::max (0, geo.fileBox.getRight() - 1 - labelX), rowHeight };
    }

    // Centres the four global buttons in the usable width; with m = 98 (gap 2, width 23) the slack
    // is 0, so they start at g + 1.
    const int globalX = g + 1 + std::max ((m - 3 * row.gap - 4 * row.width) / 2, 0);
    geo.globalRead = button (globalX);
    geo.globalWrite = button (globalX + step);
    geo.clearAll = button (globalX + 2 * step);
    geo.globalPower = button (globalX + 3 * step);

    // The rows run from 1 below the lane box's top to 2 above the bar or 1 above the box's bottom,
    // whichever comes first.
    const int available = std::min (a.bar.getY() - 2, lane.getBottom() - 1) - (lane.getY() + 1);
    const int buttonHeight = laneButtonHeight (available);
    const int row1 = lane.getY() + 1, row2 = lane.getY() + buttonHeight + 3;
    const int leftmost = lane.getX() + 37;
    // Kill-lane centres are clamped so read starts no further left than lane x + 11 and write ends
    // 7 units short of g. With g = 294 that caps the centre at 261.
    const int rightmost = lane.getX() + std::max (g - lane.getX() - 16, 0) - 17;
    for (int i = 0; i < 4; ++i)
    {
        int c = 0;
        if (i < 3)
            c = a.killCentreX[(size_t) i] < leftmost ? leftmost : std::min (a.killCentreX[(size_t) i], rightmost);
        else
            c = a.filterKnob.getUnion (a.filterOnButton).getCentreX();
        auto& buttons = geo.lanes[(size_t) i];
        // Read and power end at c - 1 and write and clear start at c + 1, leaving a 2-unit gap at
        // the centre.
        buttons.read = { c - 26, row1, kLaneButtonWidth, buttonHeight };
        buttons.write = { c + 1, row1, kLaneButtonWidth, buttonHeight };
        buttons.power = { c - 26, row2, kLaneButtonWidth, buttonHeight };
        buttons.clear = { c + 1, row2, kLaneButtonWidth, buttonHeight };
    }

    if (standalone)
    {
        // Readouts are 2 units shorter than the bar (at least 12) and centred on it.
        const int t = std::max (a.bar.getHeight(), 12) - 2;
        const int p = geo.lanes[0].power.getX();
        const int top = a.bar.getY() + (a.bar.getHeight() - t) / 2;
        const int x = lane.getX() + 2;
        // The loop selector ends 3 units before lane 0's power column, and is never wider than its
        // text (at least 19) plus 14.
        const int w = std::min (std::max (p - x, 11) - 3, std::max (ceilWidth (widths.loopShortText), 19) + 14);
        geo.loopSelector = { x, top, w, t };
        const int tempoWidth = std::min (std::max (ceilWidth (widths.tempo), 22) + 6, std::max (a.bar.getRight() - p - 2, 8));
        geo.tempoReadout = { p, top, tempoWidth, t };
    }
    return geo;
}

R grillHitBounds (const R& bar, const R& combo)
{
    if (combo.isEmpty())
        return bar.withHeight (bar.getHeight() + kGrillReachDefault);
    const int gap = combo.getY() - bar.getBottom();
    // A combo touching or overlapping the bar gets the default 4-unit reach; otherwise the reach
    // is the gap, capped at 8.
    const int reach = gap < 1 ? kGrillReachDefault : std::min (gap, kGrillReachMaximum);
    // This is only reached with the default reach, when the combo starts at or above the bar's
    // bottom. The area is then cut off at the combo's top, e.g. bar 80 to 94 and combo at 90 give
    // 80 to 90.
    if (bar.getBottom() + reach > combo.getY())
    {
        const int top = std::min (bar.getY(), combo.getY());
        return { bar.getX(), top, bar.getWidth(), std::max (0, combo.getY() - top) };
    }
    return bar.withHeight (bar.getHeight() + reach);
}

juce::Path backgroundPath (const Geometry& geo)
{
    juce::Path path;
    const auto add = [&path] (const R& box, bool top)
    {
        if (box.isEmpty())
            return;
        const auto r = box.toFloat();
        // The flags round either the two top corners or the two bottom corners, so the boxes join
        // flush where they meet.
        path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), kBackgroundCorner, kBackgroundCorner, top, top,
                                  ! top, ! top);
    };
    add (geo.laneBox, true);
    add (geo.fileBox, false);
    add (geo.globalBox, false);
    return path;
}
} // namespace vantrel::automationlayout
