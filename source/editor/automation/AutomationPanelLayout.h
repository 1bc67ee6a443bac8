#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the automation panel's controls go, in canvas units. The panel hangs around the automation
// bar and follows the main page's kill buttons, filter knob and preset combo, so the rules take
// those as anchors rather than fixed rectangles.
namespace vantrel::automationlayout
{
using R = juce::Rectangle<int>;

inline constexpr int kLaneBoxX = 6;
inline constexpr int kLaneBoxWidth = 388;
inline constexpr int kLaneBoxHeight = 56;
inline constexpr int kLaneBoxTopWhenLow = 26; // when the bar sits too high for the box above it
inline constexpr int kGlobalBoxMaxX = 294;
inline constexpr int kRightEdge = 394;
inline constexpr int kMinimumBottomBoxHeight = 16;
inline constexpr int kLaneButtonWidth = 25;
inline constexpr int kLaneButtonMaxHeight = 22;
inline constexpr float kBackgroundCorner = 4.0f;
inline constexpr float kReadoutFontHeight = 10.0f;
inline constexpr int kGrillReachDefault = 4;
inline constexpr int kGrillReachMaximum = 8;

// What the panel's placement depends on.
struct Anchors
{
    R bar;                        // the automation bar (the grill)
    std::array<int, 3> killCentreX {}; // centres of "LOW", "MID", "HIGH"
    R filterKnob, filterOnButton;
    R presetCombo;                // the main preset combo; may be empty
};

// Text widths at font height 10 that the standalone controls are sized by.
struct TextWidths
{
    float loopShortText = 0.0f;
    float tempo = 0.0f; // the larger of "888.88" and the current readout

    bool operator== (const TextWidths&) const = default;
};

struct LaneButtons
{
    R read, write, power, clear;
};

struct Geometry
{
    R laneBox, fileBox, globalBox;
    std::array<LaneButtons, 4> lanes;
    R globalRead, globalWrite, clearAll, globalPower;
    R importButton, exportButton, fileLabel;
    R loopSelector, tempoReadout; // empty unless standalone
};

// The open panel's rectangles.
Geometry layOut (const Anchors& anchors, bool standalone, const TextWidths& widths);

// The grill hit layer: the bar reaching a few units down towards the preset combo, never into it.
R grillHitBounds (const R& bar, const R& presetCombo);

// The panel background: the lane box with rounded top corners and the two bottom boxes with
// rounded bottom corners, as one path; boxes of zero size are left out.
juce::Path backgroundPath (const Geometry& geometry);
} // namespace vantrel::automationlayout
