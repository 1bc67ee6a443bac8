#pragma once

#include <array>

namespace vantrel
{
// Decibels of a band whose cut side has already been shaped: up to +6 dB above 0, down to the
// attenuation floor (clamped to 6..60 dB) below.
float bandGainToDecibels (float shapedGain, float attenuation) noexcept;

// The tables that turn a band gain control into a linear gain without pow per sample.
class BandGainTables
{
public:
    static constexpr int curveSize = 2049;
    static constexpr int decibelSize = 4096;

    BandGainTables() noexcept;

    // Rebuilds the cut-side curve when the exponent changed.
    void setCutCurve (float exponent) noexcept;
    float cutCurve() const noexcept { return curveExponent; }

    // |g|^cutCurve on the cut side, interpolated; the boost side passes unchanged.
    float shape (float gain) const noexcept;
    // 10^(dB/20) for -60..+6 dB, interpolated; below -60 dB the table's first entry (0.001).
    float decibelsToGain (float decibels) const noexcept;

    float linearGain (float gain, float attenuation) const noexcept
    {
        return decibelsToGain (bandGainToDecibels (shape (gain), attenuation));
    }

private:
    std::array<float, curveSize> curve {};
    float curveExponent = 0.0f;
    std::array<float, decibelSize> decibelGain {};
};
} // namespace vantrel
