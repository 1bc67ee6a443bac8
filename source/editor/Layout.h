#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's logical canvas and every fixed rectangle on it, in canvas units. The canvas never
// changes size: the editor scales it as a whole, so nothing here depends on the window.
namespace vantrel::layout
{
using R = juce::Rectangle<int>;

inline constexpr int kCanvasWidth = 400;
inline constexpr int kCanvasHeight = 266;
inline const R canvas { 0, 0, kCanvasWidth, kCanvasHeight };

// The largest window size an Audio Unit holder may give the editor.
inline constexpr int kMaximumScale = 2;

// Top of every page.
inline const R settingsToggleStrip { 0, 0, 400, 28 };
inline const R titleArea { 0, 0, 400, 20 };
inline const R eqPowerButton { 4, 4, 22, 22 };
inline const R filterPowerButton { 374, 4, 22, 22 };

// Main page.
namespace main
{
inline constexpr int knobRowTop = 16;
inline constexpr int knobRowMaxHeight = 120;
inline constexpr int knobRowMargin = 18;
inline constexpr int knobMaxWidth = 85;
inline constexpr int knobGaps[3] = { 4, 5, 15 }; // low-mid, mid-high, high-filter
inline constexpr int knobTextBoxWidth = 60;
inline constexpr int knobTextBoxHeight = 20;
inline constexpr int killButtonWidth = 56;
inline constexpr int killButtonHeight = 22;
inline constexpr int killButtonGap = 5;
inline const R automationBar { 28, 221, 344, 12 };
inline constexpr int automationBarGrillStep = 6;
inline constexpr int presetComboWidth = 152;
inline constexpr int presetComboHeight = 24;
inline constexpr int presetComboBottomGap = 5;
inline constexpr int resonanceKnobWidth = 58;
inline constexpr int resonanceKnobHeight = 62;
inline constexpr int resonanceReadoutWidth = 54;
inline constexpr int resonanceReadoutHeight = 11;
inline constexpr int filterGainStripHeight = 60;
inline constexpr int extrasGap = 2; // between the kill buttons' row and the strip or resonance knob
inline constexpr int filterGainStripReach = 30; // the strip ends this far right of the high knob's centre
inline constexpr int filterGainStripValueBoxWidth = 60; // the strip starts 3 left of the low knob's value box
inline constexpr int filterGainStripLeftMargin = 3;
inline const R filterGainDragReadout { 8, kCanvasHeight - 28, 72, 20 };

// The main preset combo, centred at the bottom.
inline R presetCombo()
{
    const int rowWidth = kCanvasWidth;
    const int width = rowWidth < 184 ? rowWidth - 32 : presetComboWidth;
    return { (kCanvasWidth - width) / 2, kCanvasHeight - presetComboBottomGap - presetComboHeight, width, presetComboHeight };
}
} // namespace main

// Inside the filter gain strip, in the strip's own units.
namespace strip
{
inline constexpr int inset = 1;
inline constexpr int columnWidth = 24;  // IN / OUT on the left, HOLD on the right
inline constexpr int barTop = 5;        // below the inset
inline constexpr int barHeight = 26;
inline constexpr int faderGap = 2;      // between the bar and the fader
inline constexpr int bottomMargin = 2;
inline constexpr int thumbRadius = 7;
inline constexpr int faderX = inset + columnWidth;
inline constexpr int minimumWidth = 2 * faderX + 2 * thumbRadius; // where the fader's track has no length
} // namespace strip

// Shared by the three settings pages.
namespace settings
{
inline const R eqSettingsButton { 12, 22, 116, 22 };
inline const R filterSettingsButton { 272, 22, 116, 22 };
inline const R presetCombo { 12, 242, 190, 22 };
inline const R saveButton { 208, 242, 52, 22 };
inline const R renameButton { 266, 242, 64, 22 };
inline const R deleteButton { 336, 242, 52, 22 };
inline const R presetBar = presetCombo.getUnion (deleteButton);
} // namespace settings

namespace eq
{
inline const R title { 8, 26, 384, 20 };
inline const R splitBar { 16, 59, 368, 16 };
// Left to right: low/mid crossover, low floor, mid/high crossover, mid floor, ceiling, high floor.
inline const R labelRow[6] = { { 17, 80, 64, 22 }, { 87, 80, 40, 22 }, { 145, 80, 64, 22 },
                               { 215, 80, 40, 22 }, { 273, 80, 64, 22 }, { 343, 80, 40, 22 } };
inline const R overlapSection { 14, 104, 372, 114 };
inline constexpr int overlapSectionTitleHeight = 20;
inline const R overlapSlopeCombo { 308, 107, 70, 16 };
inline const R overlapGraph { 22, 125, 356, 61 };
inline const R overlapLabels[3] = { { 22, 191, 42, 24 }, { 179, 191, 42, 24 }, { 336, 191, 42, 24 } };
} // namespace eq

namespace filter
{
inline const R outputGainKnob { 172, 20, 56, 56 };
inline const R outputGainCaption { 172, 39, 56, 18 };
inline const R lowCurveBox { 16, 76, 166, 86 };
inline const R highCurveBox { 218, 76, 166, 86 };
inline const R linkButton { 190, 109, 20, 20 };
inline const R lowCurveLabel { 72, 166, 54, 22 };
inline const R highCurveLabel { 274, 166, 54, 22 };
inline const R resonanceKnob { 166, 173, 68, 68 };
inline const R resonanceCaption { 166, 198, 68, 18 };
} // namespace filter

namespace program
{
inline const R title { 128, 22, 144, 22 };
inline const R version { 0, 0, 388, 20 };
inline const R visibilityLabel { 12, 48, 100, 24 };
inline const R tooltipsLabel { 118, 53, 56, 13 };
inline const R tooltipsToggle { 178, 50, 22, 20 };
inline const R mainGainLabel { 216, 53, 56, 13 };
inline const R mainGainToggle { 276, 50, 22, 20 };
inline const R mainResoLabel { 306, 53, 56, 13 };
inline const R mainResoToggle { 366, 50, 22, 20 };
inline constexpr int togglesRowMinimumWidth = 262;
inline const R presetFilesLabel { 12, 78, 100, 24 };
inline const R presetRefreshButton { 118, 81, 92, 18 };
inline const R presetSetDefaultButton { 214, 81, 122, 18 };
inline const R presetFinderButton { 340, 81, 48, 18 };
inline const R moreFilesLabel { 12, 108, 100, 24 };
inline const R moreSetDefaultButton { 214, 111, 122, 18 };
inline const R moreFinderButton { 340, 111, 48, 18 };
inline const R autoGainLabel { 12, 139, 100, 22 };
inline const R autoGainCombo { 118, 139, 266, 22 };
inline const R outputLimitingLabel { 12, 169, 100, 22 };
inline const R outputLimitingCombo { 118, 169, 266, 22 };
inline const R windowSizeLabel { 12, 212, 100, 22 };
inline const R windowSizeCombo { 118, 212, 84, 22 };
inline const R cancelButton { 238, 210, 72, 26 };
inline const R okButton { 316, 210, 72, 26 };
inline constexpr int midiLearnButtonHeight = 22;
inline constexpr int midiLearnTextPadding = 20;
inline constexpr int comboTextPadding = 30;
inline constexpr int midiLearnGap = 6;
inline constexpr int midiIndicatorHeight = 13;
inline constexpr int midiIndicatorOffset = 14;
} // namespace program
} // namespace vantrel::layout
