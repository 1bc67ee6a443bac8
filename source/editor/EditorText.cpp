/*
 * Converts editor values to and from text: the output gain readout and its typed entry, frequency
 * and number entries, crossover and display-ceiling clamps, and the curve amount scaling.
 * outputGainText and outputGainFromText use the same dead zone and dB ranges as
 * outputGainToLinear. Outside the dead zone, a displayed dB value typed back therefore gives the
 * same control position.
 */
#include "editor/EditorText.h"

#include "text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace vantrel::editortext
{
namespace
{
constexpr double kDeadZone = 0.07;
constexpr double kSpan = 1.0 - kDeadZone;
const juce::String infinity = juce::String::fromUTF8 ("\xe2\x88\x9e");
} // namespace

juce::String outputGainText (double v)
{
    // The whole dead zone shows `infinity`, and the bottom end shows it with a minus in front.
    if (std::abs (v) <= kDeadZone)
        return infinity;
    if (v <= -0.9999)
        return "-" + infinity;
    if (v < -kDeadZone)
        return fixedDecimalsText ((v + 1.0) / kSpan * 60.0 - 60.0, 1) + " dB";
    const double d = (v - kDeadZone) / kSpan * 20.0;
    // Example: 0.535 gives +10.0 dB; values of 0.01 dB or less get no plus sign.
    return (d > 0.01 ? "+" : "") + fixedDecimalsText (d, 1) + " dB";
}

double outputGainFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    // The minus form and "-inf", in any case, give the bottom of the control.
    if (trimmed == "-" + infinity || trimmed.equalsIgnoreCase ("-inf"))
        return -1.0;
    if (trimmed == infinity)
        return 0.0;
    const auto number = trimmed.replace ("dB", "", true).trim();
    if (number.isEmpty())
        return 0.0;
    const double x = number.getDoubleValue();
    // Entries smaller than 0.2 dB in size snap to centre.
    if (! std::isfinite (x) || std::abs (x) < 0.2)
        return 0.0;
    if (x < 0.0)
        return std::max (-1.0, (x + 60.0) / 60.0 * kSpan - 1.0);
    // Example: 10 gives 0.5 x 0.93 + 0.07 = 0.535, capped at 1.
    return std::min (1.0, x / 20.0 * kSpan + kDeadZone);
}

double parseFrequencyEntry (const juce::String& text)
{
    // Signs, spaces and units are dropped, so "2.5 kHz" keeps "2.5k" and reads 2500, and "-100"
    // reads 100.
    auto kept = text.trim().toLowerCase().retainCharacters ("0123456789.k");
    double factor = 1.0;
    if (kept.endsWithChar ('k'))
    {
        kept = kept.dropLastCharacters (1);
        factor = 1000.0;
    }
    if (kept.isEmpty())
        return 0.0;
    const double value = kept.getDoubleValue() * factor;
    return std::isfinite (value) ? value : 0.0;
}

double parseNumberEntry (const juce::String& text)
{
    const double value = text.trim().getDoubleValue();
    return std::isfinite (value) ? value : 0.0;
}

double clampLowMidSplit (double typed, std::optional<double> midHighSplit)
{
    // Without the other split the bounds are fixed. The 70 Hz floor is applied last, so it wins
    // over a lower ceiling.
    const double upper = midHighSplit.has_value() ? *midHighSplit - kMinimumCrossoverGap : 11950.0;
    return std::max (70.0, std::min (typed, upper));
}

double clampMidHighSplit (double typed, std::optional<double> lowMidSplit)
{
    const double lower = lowMidSplit.has_value() ? *lowMidSplit + kMinimumCrossoverGap : 120.0;
    return typed < lower ? lower : std::min (typed, 12000.0);
}

double clampHighDisplayFreq (double typed)
{
    return typed < 8000.0 ? 8000.0 : std::min (typed, 24000.0);
}

float curveParameterFromAmount (float amount)
{
    // The amount is clamped to -1..1 before scaling, and the product is clamped again.
    return std::clamp (kCurveParameterPerAmount * std::clamp (amount, -1.0f, 1.0f), -1.0f, 1.0f);
}

float curveAmountFromParameter (float parameterValue)
{
    if (! std::isfinite (parameterValue))
        return 0.0f;
    return std::clamp (parameterValue / kCurveParameterPerAmount, -1.0f, 1.0f);
}

juce::String attenuationLabelText (double floorDb)
{
    // The label is always written negative: 24 and -24 both give "-24.0".
    return "-" + juce::String (std::abs (floorDb), 1);
}

double parseAttenuationEntry (const juce::String& text)
{
    // Example: "-12 dB" gives 12, and anything unreadable reads 0 and clamps to 6.
    return std::clamp (std::abs (parseNumberEntry (text.replace ("dB", "", true))), 6.0, 60.0);
}

juce::String frequencyLabelText (double hz) { return juce::String (juce::roundToInt (hz)); }
juce::String settingLabelText (double value) { return fixedDecimalsText (value, 1); }
juce::String curveAmountLabelText (double amount) { return fixedDecimalsText (amount, 2); }
} // namespace vantrel::editortext
