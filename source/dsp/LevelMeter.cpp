#include "dsp/LevelMeter.h"

#include "dsp/SimdFloat4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel
{
namespace
{
using Double4 = double __attribute__ ((vector_size (32)));

template <bool copying>
inline __attribute__ ((always_inline)) ScannedLevels scan (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return {};
    // Four running sums and peaks, sample n in lane n mod 4 and a channel's last few samples in
    // lane 0, so the loop is not one long dependency chain.
    Float4 peak = splat (0.0f);
    Double4 sum {};
    Int4 finite = ~Int4 {};
    const float largest = std::numeric_limits<float>::max();
    for (int c = 0; c < numChannels; ++c)
    {
        const float* samples = channels[c];
        int n = 0;
        for (; n + 4 <= numSamples; n += 4)
        {
            Float4 x;
            std::memcpy (&x, samples + n, sizeof (Float4));
            if constexpr (copying)
                std::memcpy (copies[c] + n, &x, sizeof (Float4));
            const Float4 magnitude = magnitudes (x);
            finite &= magnitude <= largest;
            peak = magnitude > peak ? magnitude : peak;
            const Double4 wide = __builtin_convertvector (x, Double4);
            sum += wide * wide;
        }
        for (; n < numSamples; ++n)
        {
            const float x = samples[n];
            if constexpr (copying)
                copies[c][n] = x;
            const float magnitude = std::abs (x);
            finite[0] &= magnitude <= largest ? ~0 : 0;
            peak[0] = magnitude > peak[0] ? magnitude : peak[0];
            sum[0] += static_cast<double> (x) * static_cast<double> (x);
        }
    }
    const auto count = static_cast<double> (numChannels) * static_cast<double> (numSamples);
    const double sumOfSquares = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    const float top = std::max (std::max (peak[0], peak[1]), std::max (peak[2], peak[3]));
    const bool allFinite = (finite[0] & finite[1] & finite[2] & finite[3]) != 0;
    return { { top, static_cast<float> (std::sqrt (sumOfSquares / count)) }, allFinite };
}

inline __attribute__ ((always_inline)) ScannedLevels scanCopyingOrNot (const float* const* channels, int numChannels, int numSamples,
                                                                        float* const* copies) noexcept
{
    return copies != nullptr ? scan<true> (channels, numChannels, numSamples, copies)
                             : scan<false> (channels, numChannels, numSamples, nullptr);
}
} // namespace

ScannedLevels scanLevels (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    return scanCopyingOrNot (channels, numChannels, numSamples, copies);
}

// The same pass in VEX encoding, the four double sums in one register.
VANTREL_AVX2_CODE ScannedLevels scanLevelsAvx2 (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    return scanCopyingOrNot (channels, numChannels, numSamples, copies);
}

LevelScan chooseLevelScan (CpuFeatures features) noexcept
{
    return features.avx2 ? scanLevelsAvx2 : scanLevels;
}

Levels measureLevels (const float* const* channels, int numChannels, int numSamples) noexcept
{
    return scanLevels (channels, numChannels, numSamples, nullptr).levels;
}
} // namespace vantrel
