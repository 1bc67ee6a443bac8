/*
 * Checks the editor's text and shape helpers as pure functions: how the output gain knob reads and
 * parses its dB text, how typed frequencies and attenuation floors are parsed and clamped, how
 * curve amounts map to their parameter, and the points and positions that the curve preview,
 * overlap graph and split bar draw. Each test feeds fixed inputs and compares against exact or
 * near values, so a change to any scale or range shows up as a failed case.
 */
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel
{
namespace
{
// Expected text for unity gain, and, with a leading minus, for full cut; the cases below compare
// against it.
const juce::String infinity = juce::String::fromUTF8 ("\xe2\x88\x9e");

TEST (OutputGainText, FollowsTheDeadZoneAndBothSlopes)
{
    struct Case
    {
        double value;
        juce::String text;
    };
    const Case cases[] = {
        { 0.0, infinity },          { 0.07, infinity },      { -0.07, infinity },      { -0.0701, "-0.0 dB" },
        { -0.0751, "-0.3 dB" },     { -0.535, "-30.0 dB" },  { -0.9998, "-60.0 dB" },  { -0.9999, "-" + infinity },
        { -1.0, "-" + infinity },   { 0.0701, "0.0 dB" },    { 0.535, "+10.0 dB" },    { 1.0, "+20.0 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editortext::outputGainText (c.value), c.text) << c.value;
}

// Parsing is the inverse of the display, with three extra rules: text within 0.2 dB of unity snaps
// to 0, unreadable or empty text gives 0, and out-of-range numbers clamp to the ends (400 gives 1,
// -900 gives -1).
TEST (OutputGainText, TypedEntriesMapBackOntoTheKnob)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case cases[] = {
        { "\xe2\x88\x9e", 0.0 }, { "-\xe2\x88\x9e", -1.0 }, { "-inf", -1.0 },   { "-INF", -1.0 },  { "", 0.0 },
        { "dB", 0.0 },           { "0.1 dB", 0.0 },          { "-0.19", 0.0 },   { "abc", 0.0 },    { "-30 dB", -0.535 },
        { "-60", -1.0 },        { "+10 dB", 0.535 },        { "20", 1.0 },      { "400", 1.0 },    { "-900", -1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (editortext::outputGainFromText (juce::String::fromUTF8 (c.text)), c.value, 1.0e-9) << c.text;
}

TEST (OutputGainText, TextAndEntryRoundTrip)
{
    for (double v = -0.99; v <= 1.0; v += 0.013)
    {
        // Entries within 0.2 dB of unity read as unity.
        if (std::abs (v) < 0.08)
            continue;
        const double back = editortext::outputGainFromText (editortext::outputGainText (v));
        // One decimal of dB: 0.05 dB of 60 or 20 over 0.93 of travel.
        EXPECT_NEAR (back, v, 0.0025) << v;
    }
}

// A trailing k multiplies by 1000, Hz and surrounding spaces are ignored, and unreadable text
// yields 0, which the split clampers then lift to their minimum.
TEST (FrequencyEntry, ReadsUnitsAndKilo)
{
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry ("3 kHz"), 3000.0);
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry ("2.5k"), 2500.0);
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry ("440Hz"), 440.0);
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry (" 1200 "), 1200.0);
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry ("abc"), 0.0);
    EXPECT_DOUBLE_EQ (editortext::parseFrequencyEntry (""), 0.0);
}

// The low-mid split stays at least 70 Hz and 50 Hz below the mid-high split; with no mid-high
// split its ceiling is 12000 - 50 = 11950. The mid-high split stays 50 Hz above the low-mid split
// and at most 12000; with no low-mid split its floor is 70 + 50 = 120.
TEST (CrossoverEntry, KeepsTheSplitsApartAndInRange)
{
    EXPECT_EQ (editortext::clampLowMidSplit (50.0, 3000.0), 70.0);
    EXPECT_EQ (editortext::clampLowMidSplit (0.0, 3000.0), 70.0); // "abc"
    EXPECT_EQ (editortext::clampLowMidSplit (2990.0, 3000.0), 2950.0);
    EXPECT_EQ (editortext::clampLowMidSplit (400.0, 3000.0), 400.0);
    EXPECT_EQ (editortext::clampLowMidSplit (20000.0, std::nullopt), 11950.0);
    EXPECT_EQ (editortext::clampMidHighSplit (20000.0, 300.0), 12000.0);
    EXPECT_EQ (editortext::clampMidHighSplit (310.0, 300.0), 350.0);
    EXPECT_EQ (editortext::clampMidHighSplit (0.0, 300.0), 350.0); // "abc"
    EXPECT_EQ (editortext::clampMidHighSplit (100.0, std::nullopt), 120.0);
}

TEST (DisplayCeilingEntry, StaysWithin8And24Kilohertz)
{
    EXPECT_EQ (editortext::clampHighDisplayFreq (30000.0), 24000.0);
    EXPECT_EQ (editortext::clampHighDisplayFreq (5000.0), 8000.0);
    EXPECT_EQ (editortext::clampHighDisplayFreq (16000.0), 16000.0);
}

// The sign and the case of the dB suffix are ignored, and the floor is clamped to 6..60 dB.
// Unreadable text and -inf fall to the 6 dB minimum, and the label negates the value with one
// decimal.
TEST (AttenuationEntry, OneDisplayFormAndTheSignDoesNotMatter)
{
    struct Case
    {
        const char* text;
        double floorDb;
    };
    const Case cases[] = {
        { "-45", 45.0 }, { "-45.0", 45.0 }, { "45 dB", 45.0 }, { "-45dB", 45.0 }, { " 45.0 DB ", 45.0 },
        { "-3", 6.0 },   { "-90", 60.0 },   { "abc", 6.0 },    { "", 6.0 },       { "-inf", 6.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (editortext::parseAttenuationEntry (c.text), c.floorDb) << c.text;
    EXPECT_EQ (editortext::attenuationLabelText (45.0), "-45.0");
    EXPECT_EQ (editortext::attenuationLabelText (6.04), "-6.0");
    EXPECT_EQ (editortext::attenuationLabelText (editortext::parseAttenuationEntry (editortext::attenuationLabelText (37.5))), "-37.5");
}

// The parameter is the amount times 0.08, clamped to ±0.08; the inverse divides by 0.08 and clamps
// to ±1, so 0.5 gives 1. NaN gives 0.
TEST (CurveAmounts, DisplayRangeIsEightHundredthsOfTheParameter)
{
    EXPECT_FLOAT_EQ (editortext::curveParameterFromAmount (1.0f), 0.08f);
    EXPECT_FLOAT_EQ (editortext::curveParameterFromAmount (-3.0f), -0.08f);
    EXPECT_FLOAT_EQ (editortext::curveAmountFromParameter (0.04f), 0.5f);
    EXPECT_FLOAT_EQ (editortext::curveAmountFromParameter (0.5f), 1.0f);
    EXPECT_FLOAT_EQ (editortext::curveAmountFromParameter (std::nanf ("")), 0.0f);
    EXPECT_EQ (editortext::curveAmountLabelText (-0.5), "-0.50");
}

// Amount 0 gives a straight line from bottom-left to top-right. The exponent grows with the
// absolute amount: 1 gives 16, -0.5 gives 8.5.
TEST (CurvePreview, AmountZeroIsTheDiagonalAndOneBowsUp)
{
    const juce::Rectangle<float> box (16.0f, 76.0f, 166.0f, 86.0f);
    for (const auto& point : curveshapes::curvePreviewPoints (box, 0.0f))
    {
        const float t = (point.x - box.getX()) / box.getWidth();
        EXPECT_NEAR (point.y, box.getBottom() - t * box.getHeight(), 1.0e-3f);
    }
    EXPECT_FLOAT_EQ (curveshapes::curvePreviewExponent (1.0f), 16.0f);
    EXPECT_FLOAT_EQ (curveshapes::curvePreviewExponent (-0.5f), 8.5f);

    const auto up = curveshapes::curvePreviewPoints (box, 1.0f);
    const auto down = curveshapes::curvePreviewPoints (box, -1.0f);
    const size_t middle = up.size() / 2;
    EXPECT_LT (up[middle].y, box.getCentreY() - 0.4f * box.getHeight()); // near the top already
    EXPECT_GT (down[middle].y, box.getCentreY() + 0.4f * box.getHeight());
    EXPECT_EQ (up.front(), box.getBottomLeft());
    EXPECT_EQ (up.back(), box.getTopRight());
}

// The exponent stops rising at slope 24, so 100 gives the same 3.6. A steeper slope pulls the low
// band's early points lower.
TEST (OverlapGraph, SlopeSetsTheExponentAndSteepness)
{
    EXPECT_FLOAT_EQ (curveshapes::overlapGraphExponent (6), 1.2f);
    EXPECT_FLOAT_EQ (curveshapes::overlapGraphExponent (24), 3.6f);
    EXPECT_FLOAT_EQ (curveshapes::overlapGraphExponent (100), 3.6f);

    EqSettings::Values gentle, steep;
    gentle.overlapSlope = 6;
    steep.overlapSlope = 24;
    const auto a = curveshapes::overlapGraphCurves (gentle);
    const auto b = curveshapes::overlapGraphCurves (steep);
    EXPECT_FLOAT_EQ (a.low.front(), 1.0f);
    EXPECT_FLOAT_EQ (a.high.back(), 1.0f);
    EXPECT_FLOAT_EQ (a.mid[48], 1.0f);
    for (size_t i = 1; i < 20; ++i)
        EXPECT_LT (b.low[i], a.low[i]) << i;
}

// Frequencies map logarithmically from 20 Hz at the left edge to the ceiling at left plus width.
// 632.456 Hz is the geometric mean of 20 and 20000, so it lands at the middle: 16 + 368 / 2 = 200.
TEST (SplitBar, MapsTwentyHertzToTheLeftAndTheCeilingToTheRight)
{
    EXPECT_FLOAT_EQ (curveshapes::splitBarX (20.0f, 16.0f, 368.0f, 20000.0f), 16.0f);
    EXPECT_FLOAT_EQ (curveshapes::splitBarX (20000.0f, 16.0f, 368.0f, 20000.0f), 384.0f);
    EXPECT_NEAR (curveshapes::splitBarX (632.456f, 16.0f, 368.0f, 20000.0f), 200.0f, 0.01f);
    // A lower ceiling moves the same crossover to the right.
    EXPECT_GT (curveshapes::splitBarX (3000.0f, 16.0f, 368.0f, 8000.0f), curveshapes::splitBarX (3000.0f, 16.0f, 368.0f, 24000.0f));
}
} // namespace
} // namespace vantrel
