/*
 * Sizes, wraps and places the hover tooltip box. Texts are sorted by their leading title line: the
 * settings preset selector text, the two program mode texts, wide settings rows, and plain texts
 * that wrap without balancing. Metrics turns the UI scale into font height and padding. boxSize
 * measures the text through layoutTooltipText at a width cap for its kind, and
 * placeTooltipBelowOrAboveTarget fits that box beside its target inside the given bounds. The
 * shown text is laid out again at textWidthInBox, whose caps match the ones used for measuring, so
 * it wraps as measured.
 */
#include "editor/tooltips/TooltipLayout.h"

#include "editor/Colours.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/tooltips/TooltipTexts.h"

namespace vantrel::VantrelTT
{
namespace
{
// Each title ends in a newline, so it matches only a first line that equals the title exactly; an
// empty list gives false.
bool startsWithAny (const juce::String& text, std::initializer_list<const char*> titles)
{
    for (const auto* title : titles)
        if (text.startsWith (title))
            return true;
    return false;
}

// Scales above 1.5 count as double size, which caps the font and allows the wider box caps below.
bool isDoubleSize (const Metrics& m) { return m.uiScale > 1.5f; }

int clampInt (int value, int lowest, int highest) { return std::max (lowest, std::min (value, highest)); }
} // namespace

bool isProgramModeTooltip (const juce::String& text)
{
    return startsWithAny (text, { "Auto gain\n", "Output limiting\n" });
}

bool isSettingsPresetComboTooltip (const juce::String& text)
{
    return text.startsWith ("Presets / Settings\n");
}

bool isWideSettingsRow (const juce::String& text)
{
    return startsWithAny (text, { "EQ overlap\n", "Low band overlap width\n", "Mid band overlap width\n", "High band overlap width\n",
                                  "Low filter curve amount\n", "High filter curve amount\n", "Low filter curve\n", "High filter curve\n",
                                  "Low/mid crossover\n", "Mid/high crossover\n", "High band display ceiling\n",
                                  "Low band attenuation floor\n", "Mid band attenuation floor\n", "High band attenuation floor\n",
                                  "Low band gain\n", "Mid band gain\n", "High band gain\n", "Automation Panel\n", "Filter cutoff\n",
                                  "Filter resonance\n", "Filter output gain\n", "Auto gain\n", "Output limiting\n",
                                  "Main Gain visibility\n", "Main Resonance visibility\n", "Refresh from disk\n", "Settings\n",
                                  "EQ section power\n", "Filter section power\n", "EQ split bar\n" });
}

bool isPlainTooltip (const juce::String& text)
{
    if (isSettingsPresetComboTooltip (text) || isProgramModeTooltip (text))
        return true;
    // The filter curve texts are plain only when they contain the spectral shape wording.
    if (startsWithAny (text, { "Low filter curve\n", "High filter curve\n" }) && text.contains ("Spectral shape"))
        return true;
    return startsWithAny (text, { "Low band gain\n", "Mid band gain\n", "High band gain\n", "Level meter\n", "EQ section power\n",
                                  "Filter section power\n", "Filter cutoff\n" });
}

Metrics::Metrics (float scale) : uiScale (scale)
{
    // Scales below 1 are treated as 1, so font and padding never shrink. At 1.25: font 16.25, px
    // 10, py roundToInt (8.75) = 9. At 2.0: font 26 capped to 19.5, px 16, py 14.
    const float s = std::max (scale, 1.0f);
    fontHeight = isDoubleSize (*this) ? std::min (13.0f * s, 19.5f) : 13.0f * s;
    px = juce::roundToInt (8.0f * s);
    py = juce::roundToInt (7.0f * s);
}

juce::TextLayout layoutTooltipText (const juce::String& text, float maxWidth, const Metrics& metrics)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (text, VantrelLookAndFeel::font (metrics.fontHeight), colours::white);
    juce::TextLayout layout;
    // Plain texts wrap greedily at the full width; the rest balance their line lengths so lines
    // come out near equal.
    if (isPlainTooltip (text))
        layout.createLayout (attributed, maxWidth);
    else
        layout.createLayoutWithBalancedLineLengths (attributed, maxWidth);
    return layout;
}

juce::Point<int> measure (const juce::String& text, float width, const Metrics& metrics)
{
    const auto layout = layoutTooltipText (text, width, metrics);
    // The width and height are rounded up, then padded on both sides: a layout 101.3 wide with px
    // 8 gives 102 + 16 = 118.
    return { (int) std::ceil (layout.getWidth()) + 2 * metrics.px, (int) std::ceil (layout.getHeight()) + 2 * metrics.py };
}

float textWidthInBox (const juce::String& text, int boxWidth, const Metrics& metrics)
{
    const int inner = boxWidth - 2 * metrics.px;
    // Plain texts use the whole inner width; the rest are capped at 560 for wide rows or 400
    // otherwise, the same caps boxSize measured with, and never narrower than 40.
    if (isPlainTooltip (text))
        return (float) std::max (inner, 40);
    return (float) std::max (std::min (inner, isWideSettingsRow (text) ? 560 : 400), 40);
}

juce::Point<int> boxSize (const juce::String& text, int editorWidth, const Metrics& m)
{
    // The editor width less 8, and at least 80: a 400-wide editor gives 392.
    const int available = std::max (editorWidth, 88) - 8;
    const bool doubleSize = isDoubleSize (m);

    if (isSettingsPresetComboTooltip (text))
    {
        // The selector text fills the available width less padding, kept within 40..560 (700 at
        // double size); the height stays within 40..360.
        const int t = clampInt (available - 2 * m.px, 40, doubleSize ? 700 : 560);
        return { std::min (t + 2 * m.px, available), clampInt (measure (text, (float) t, m).y, 40, 360) };
    }

    if (isProgramModeTooltip (text))
    {
        // Both selectors' texts get the same box, sized by the larger of the two.
        const auto larger = [&m] (float width)
        {
            const auto a = measure (tooltiptexts::autoGain, width, m), b = measure (tooltiptexts::outputLimiting, width, m);
            return juce::Point<int> (std::max (a.x, b.x), std::max (a.y, b.y));
        };
        // The box is at least 220 wide (580 at double size), but never wider than its room of 392
        // (700) or the available width.
        const int room = std::min (available, doubleSize ? 700 : 392);
        const int w = std::min (room, std::max (doubleSize ? 580 : 220, larger ((float) std::max (room - 2 * m.px, 40)).x));
        return { w, clampInt (larger ((float) std::max (w - 2 * m.px, 40)).y, 40, 260) };
    }

    const bool wide = isWideSettingsRow (text);
    int w = 0;
    // Width comes from measuring at a cap for the kind: wide rows at 560 with a minimum of 160,
    // multi-line texts at 340 with 140, single lines at 400 with 130, and none wider than
    // available.
    if (wide)
        w = clampInt (measure (text, (float) std::min (available, 560), m).x, 160, available);
    else if (text.containsChar ('\n'))
        w = clampInt (measure (text, (float) std::min (available, 340), m).x, 140, available);
    else
        w = clampInt (measure (text, (float) std::min (available, 400), m).x, 130, available);

    const int measured = measure (text, (float) std::max (std::min (w - 2 * m.px, wide ? 560 : 400), 40), m).y;
    // The height is at least 22 and at most 320 for wide rows or 220 otherwise.
    return { w, measured < 22 ? 22 : std::min (measured, wide ? 320 : 220) };
}

juce::Rectangle<int> placeTooltipBelowOrAboveTarget (juce::Rectangle<int> target, int w, int h, juce::Rectangle<int> bounds, int gap,
                                                     juce::Rectangle<int> avoid, bool preferBelow)
{
    // The box keeps 2 pixels inside the bounds on every side.
    const int top = bounds.getY() + 2, bottom = bounds.getBottom() - 2;
    const int left = bounds.getX() + 2, right = bounds.getRight() - 2;
    int x = target.getCentreX() - w / 2;
    const int above = target.getY() - h - gap, below = target.getBottom() + gap;
    const auto covers = [&avoid, w, h] (int bx, int by) { return ! avoid.isEmpty() && avoid.intersects (juce::Rectangle<int> (bx, by, w, h)); };

    int y = 0;
    // Below is used unless it covers the area to avoid or runs past the bottom. Otherwise above is
    // used unless it is past the top, moving below if that covers the avoided area, then back
    // above if it overflows.
    if (preferBelow)
    {
        y = below;
        if (covers (x, below))
            y = above;
        if (below + h > bottom)
            y = above;
    }
    else
    {
        y = above < top ? below : above;
        if (covers (x, y))
            y = below;
        if (y + h > bottom)
            y = above;
    }

    const auto clampX = [left, right, w] (int v) { return std::max (left, std::min (v, right - w)); };
    const auto clampY = [top, bottom, h] (int v) { return std::max (top, std::min (v, bottom - h)); };
    juce::Rectangle<int> box (clampX (x), clampY (y), w, h);
    // A target of 1x1 or smaller, the pointer's own point, skips the overlap checks.
    if (target.getWidth() <= 1 && target.getHeight() <= 1)
        return box;
    if (! box.intersects (target))
        return box;

    // Clamping may push the box onto its target, so the clamped above and then below positions are
    // tried.
    const juce::Rectangle<int> clampedAbove (box.getX(), clampY (above), w, h);
    if (! clampedAbove.intersects (target))
        return clampedAbove;
    const juce::Rectangle<int> clampedBelow (box.getX(), clampY (below), w, h);
    if (! clampedBelow.intersects (target))
        return clampedBelow;

    // Neither side leaves the target free: beside it, right if there is room, else left.
    const int besideY = clampY (target.getCentreY() - h / 2);
    if (target.getRight() + gap + w <= right)
        box = { target.getRight() + gap, besideY, w, h };
    else if (target.getX() - w - gap >= left)
        box = { target.getX() - w - gap, besideY, w, h };
    // If no side had room, or the box beside still overlaps, the clamped position above is used.
    return box.intersects (target) ? clampedAbove : box;
}
} // namespace vantrel::VantrelTT
