/*
 * Turns a band gain control into a linear gain using two lookup tables built once in the
 * constructor. shape bends the cut side by |g|^exponent from one table, bandGainToDecibels maps
 * the shaped value to dB, and decibelsToGain interpolates 10^(dB/20) from the other.
 */
#include "dsp/BandGain.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
// For example, a shaped gain of -0.5 with a 40 dB attenuation gives -20 dB, and +1 gives +6 dB.
float bandGainToDecibels (float shapedGain, float attenuation) noexcept
{
    if (shapedGain > 0.0f)
        return 6.0f * shapedGain;
    const float floor = attenuation < 6.0f ? 6.0f : std::min (attenuation, 60.0f);
    return shapedGain * floor;
}

BandGainTables::BandGainTables() noexcept
{
    setCutCurve (2.0f);
    for (int i = 0; i < decibelSize; ++i)
    {
        // 4096 entries span -60..+6 dB, about 0.016 dB apart.
        const double decibels = (static_cast<double> (i) / 4095.0) * 66.0 - 60.0;
        decibelGain[static_cast<size_t> (i)] = static_cast<float> (std::pow (10.0, decibels / 20.0));
    }
}

void BandGainTables::setCutCurve (float exponent) noexcept
{
    // curveExponent starts at 0, so the constructor's call with 2 always builds the table.
    if (exponent == curveExponent)
        return;
    for (int i = 0; i < curveSize - 1; ++i)
        curve[static_cast<size_t> (i)] = std::pow (static_cast<float> (i) * (1.0f / 2048.0f), exponent);
    // The last entry is set exactly to 1 so a full cut reaches the attenuation floor without
    // rounding error from pow.
    curve[curveSize - 1] = 1.0f;
    curveExponent = exponent;
}

float BandGainTables::shape (float gain) const noexcept
{
    if (gain >= 0.0f)
        return gain;
    const float p = std::min (1.0f, -gain) * 2048.0f;
    const int i = static_cast<int> (p);
    if (i >= curveSize - 1)
        return -curve[curveSize - 1];
    const auto a = curve[static_cast<size_t> (i)];
    const auto b = curve[static_cast<size_t> (i + 1)];
    return -(a + (b - a) * (p - static_cast<float> (i)));
}

float BandGainTables::decibelsToGain (float decibels) const noexcept
{
    const float p = decibels < -60.0f ? 0.0f : (std::min (decibels, 6.0f) + 60.0f) / 66.0f * 4095.0f;
    const int i = static_cast<int> (p);
    if (i >= decibelSize - 1)
        return decibelGain[decibelSize - 1];
    const auto a = decibelGain[static_cast<size_t> (i)];
    const auto b = decibelGain[static_cast<size_t> (i + 1)];
    return a + (b - a) * (p - static_cast<float> (i));
}
} // namespace vantrel
