/*
 * Maps the fader's -1..1 value to dB and to a proportion of the track, and bends track proportions
 * so the unity proportion lands on the canvas centre. It also places dB levels on the meter bar
 * and formats the scale and readout texts. The value and proportion mappings are inverses of each
 * other, and so are the two pointer mappings; the slider and strip use them in pairs.
 */
#include "editor/strip/MeterScale.h"

#include "dsp/LevelMeterState.h"
#include "editor/Layout.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace vantrel::meterscale
{
namespace
{
constexpr double kDeadZone = 0.07;
constexpr double kSpan = 1.0 - kDeadZone;
constexpr double kRangeDb = kFaderTopDb - kFaderBottomDb;
constexpr float kCanvasCentreX = layout::kCanvasWidth * 0.5f;
} // namespace

double faderDbOfValue (double v)
{
    // This is a dead zone: every value within 0.07 of 0 is 0 dB. Outside it each side is linear,
    // with -1 at the bottom dB and 1 at the top. With the fader's -60 and +20 dB ends, -0.535
    // gives 0.465 × 60 / 0.93 − 60 = −30 dB, which is proportion (−30 + 60) / 80 = 0.375.
    if (std::abs (v) <= kDeadZone)
        return 0.0;
    if (v < -kDeadZone)
        return (v + 1.0) * -kFaderBottomDb / kSpan + kFaderBottomDb;
    return (v - kDeadZone) * kFaderTopDb / kSpan;
}

double valueToProportionOfLength (double v)
{
    return (faderDbOfValue (v) - kFaderBottomDb) / kRangeDb;
}

double proportionOfLengthToValue (double p)
{
    const double db = std::clamp (p, 0.0, 1.0) * kRangeDb + kFaderBottomDb;
    // Exactly 0 dB goes to the dead zone's middle rather than its edge.
    if (std::abs (db) < 1.0e-8)
        return 0.0;
    if (db < 0.0)
        return (db - kFaderBottomDb) * kSpan / -kFaderBottomDb - 1.0;
    return db * kSpan / kFaderTopDb + kDeadZone;
}

float proportionAlong (float canvasX, float runStart, float runLength)
{
    if (! (runLength > 0.0f))
        return kUnityProportion;
    // Snaps to a pixel centre: for a run starting at 100.3, canvas x 400 gives floor(299.2) + 0.5
    // = 299.5 before dividing by the run's length. A run of no length, or NaN, gives the unity
    // proportion.
    return std::clamp ((std::floor (canvasX - runStart - 0.5f) + 0.5f) / runLength, 0.0f, 1.0f);
}

double faderProportionOfPointer (double pointer, double centre)
{
    const double m = std::clamp (pointer, 0.0, 1.0);
    // Pointer 0..centre maps onto 0..unity, and centre..1 maps onto unity..1. With unity 0.75 and
    // centre 0.6, pointer 0.3 gives 0.375.
    if (m <= centre && centre > 0.0)
        return m / centre * kUnityProportion;
    if (centre < 1.0)
        return kUnityProportion + (m - centre) / (1.0 - centre) * (1.0 - kUnityProportion);
    return 1.0;
}

double pointerOfFaderProportion (double proportion, double centre)
{
    const double p = std::clamp (proportion, 0.0, 1.0);
    if (p <= kUnityProportion)
        return p / kUnityProportion * centre;
    return centre + (p - kUnityProportion) / (1.0 - kUnityProportion) * (1.0 - centre);
}

float meterPositionOfDb (float db, float v)
{
    struct Mark
    {
        float db, position;
    };
    const Mark marks[] = { { kMeterBottomDb, 0.0f }, { -24.0f, 0.22f * v },
                           { -18.0f, 0.32f * v },    { -10.0f, 0.60f * v },
                           { 0.0f, v },              { 6.0f, v + (1.0f - v) * 1.75f / 2.75f },
                           { kMeterTopDb, 1.0f } };
    // Non-finite levels sit at the bottom, and the rest interpolate linearly between the marks
    // around them, with v as the 0 dB position. At v 0.8, -5 dB lies halfway from 0.48 to 0.8, at
    // 0.64.
    const float d = std::isfinite (db) ? std::clamp (db, kMeterBottomDb, kMeterTopDb) : kMeterBottomDb;
    for (size_t i = 1; i < std::size (marks); ++i)
        if (d <= marks[i].db)
        {
            const auto& a = marks[i - 1];
            const auto& b = marks[i];
            return a.position + (d - a.db) / (b.db - a.db) * (b.position - a.position);
        }
    return 1.0f;
}

juce::String scaleLabelText (float db)
{
    const int whole = juce::roundToInt (db);
    if (whole == 0)
        return "0";
    return whole < 0 ? juce::String (whole) : "+" + juce::String (whole);
}

juce::String levelReadoutText (bool showPeak, float db)
{
    // The floor stands for silence, not for a level of -99 dB.
    return (showPeak ? "Peak " : "Rms ") + (db <= LevelMeterState::floorDb ? juce::String ("-inf") : fixedDecimalsText (db, 1));
}

juce::String overshootReadoutText (float db)
{
    juce::String value;
    if (db < 0.05f)
        value = fixedDecimalsText (db, 2);
    else if (std::abs (db - std::round (db)) <= 0.08f)
        value = juce::String (juce::roundToInt (db));
    else
        value = fixedDecimalsText (db, 1);
    return "+" + value + " dB";
}

float faderUnityX (int x0, int width)
{
    using namespace layout::strip;
    return (float) (x0 + faderX + thumbRadius) + (float) std::max (0, width - minimumWidth) * (float) kUnityProportion;
}

int stripWidth (int x0, int available)
{
    using namespace layout::strip;
    const int q = std::min (available, juce::roundToInt ((kCanvasCentreX - (float) x0 - (float) faderX + 3.5f) / (float) kUnityProportion + 50.0f));
    int chosen = q;
    float best = std::numeric_limits<float>::max();
    // Tries the estimate and two widths either side of it, keeping the one whose 0 dB thumb lies
    // nearest the canvas centre; on a tie the narrower width stays.
    for (int candidate = q - 2; candidate <= q + 2; ++candidate)
    {
        const int width = std::min (candidate, available);
        const float distance = std::abs (faderUnityX (x0, width) - kCanvasCentreX);
        if (distance < best)
        {
            best = distance;
            chosen = width;
        }
    }
    return std::max (0, std::min (available, chosen + 3));
}
} // namespace vantrel::meterscale
