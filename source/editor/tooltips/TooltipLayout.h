#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How a hover text is laid out and where its box goes. A text's first line is its title; the
// title tells which layout rules apply. Pure functions of their inputs, in editor pixels.
namespace vantrel::VantrelTT
{
// "Auto gain\n" and "Output limiting\n": the two long texts of the Program Settings selectors.
bool isProgramModeTooltip (const juce::String& text);
bool isSettingsPresetComboTooltip (const juce::String& text);
// Texts laid out wider than the rest.
bool isWideSettingsRow (const juce::String& text);
// Texts laid out line by line as written (lines filled greedily); all others get balanced lines.
bool isPlainTooltip (const juce::String& text);

// Sizes that follow the window's scale: s = max(uiScale, 1).
struct Metrics
{
    explicit Metrics (float uiScale);
    float uiScale;
    float fontHeight; // 13 s, at most 19.5 at 200 %
    int px, py;       // the box's padding
};

// The text as one centred, word-wrapped block in white, at most `maxWidth` wide.
juce::TextLayout layoutTooltipText (const juce::String& text, float maxWidth, const Metrics& metrics);
// The size of the box around a text laid out at `width`: the text's extent plus the padding.
juce::Point<int> measure (const juce::String& text, float width, const Metrics& metrics);
// The width a text is laid out at inside a box of `boxWidth`.
float textWidthInBox (const juce::String& text, int boxWidth, const Metrics& metrics);

// The box's size for a text in a window `editorWidth` wide.
juce::Point<int> boxSize (const juce::String& text, int editorWidth, const Metrics& metrics);

// Where a box of w x h goes beside `target`: on the preferred side (below or above) at `gap`,
// the other side when there is no room or the box would cover `avoid`, kept `bounds` less 2 on
// every side, and beside the target when neither side leaves the target uncovered.
juce::Rectangle<int> placeTooltipBelowOrAboveTarget (juce::Rectangle<int> target, int w, int h, juce::Rectangle<int> bounds, int gap,
                                                     juce::Rectangle<int> avoid, bool preferBelow);
} // namespace vantrel::VantrelTT
