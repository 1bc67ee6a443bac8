/*
 * Measures peak, RMS and finiteness over a block of channels in one pass, optionally copying each
 * channel along the way. scan is shared by two layouts of the double-precision sums: SplitSums for
 * baseline code and WideSums for AVX2 code. Both add their lanes in the same order, so the two
 * give the same results. chooseLevelScan picks the function from CpuFeatures, and measureLevels is
 * the baseline pass without copying.
 */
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
using Double2 = double __attribute__ ((vector_size (16)));
using Double4 = double __attribute__ ((vector_size (32)));

// Four running sums of squares in double precision: one register in AVX code.
struct WideSums
{
    Double4 sum {};

    void add (Float4 x) noexcept
    {
        const Double4 wide = __builtin_convertvector (x, Double4);
        sum += wide * wide;
    }
    double& first() noexcept { return sum[0]; }
    // Pairs lanes 0+1 and 2+3, as SplitSums::total does, so the two layouts round alike.
    double total() const noexcept { return (sum[0] + sum[1]) + (sum[2] + sum[3]); }
};

// The same sums in two halves, for code without four-lane doubles, where they would live in memory.
struct SplitSums
{
    Double2 low {}, high {};

    void add (Float4 x) noexcept
    {
        const Double2 lowWide = __builtin_convertvector (__builtin_shufflevector (x, x, 0, 1), Double2);
        const Double2 highWide = __builtin_convertvector (__builtin_shufflevector (x, x, 2, 3), Double2);
        low += lowWide * lowWide;
        high += highWide * highWide;
    }
    double& first() noexcept { return low[0]; }
    double total() const noexcept { return (low[0] + low[1]) + (high[0] + high[1]); }
};

template <bool copying, typename Sums>
inline __attribute__ ((always_inline)) ScannedLevels scan (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    // Empty input returns zero levels with allFinite true, and never divides by a zero count.
    if (numChannels <= 0 || numSamples <= 0)
        return {};
    // Four running sums and peaks, sample n in lane n mod 4 and a channel's last few samples in
    // lane 0, so the loop is not one long dependency chain.
    Float4 peak = splat (0.0f);
    Sums sums;
    // Each lane starts with all bits set and is cleared once any of its samples fails the test.
    Int4 finite = ~Int4 {};
    const float largest = std::numeric_limits<float>::max();
    for (int c = 0; c < numChannels; ++c)
    {
        const float* samples = channels[c];
        int n = 0;
        for (; n + 4 <= numSamples; n += 4)
        {
            Float4 x;
            // memcpy loads four samples at a time, so the channel pointers need no particular
            // alignment.
            std::memcpy (&x, samples + n, sizeof (Float4));
            if constexpr (copying)
                std::memcpy (copies[c] + n, &x, sizeof (Float4));
            const Float4 magnitude = magnitudes (x);
            // Infinity and NaN both fail the comparison with the largest finite float, so either
            // one clears the lane. A NaN also never becomes the peak, because the greater-than
            // test is false for it.
            finite &= magnitude <= largest;
            peak = magnitude > peak ? magnitude : peak;
            sums.add (x);
        }
        // Leftover samples go into lane 0: with 10 samples, 8 take the four-lane loop and 2 take
        // this one.
        for (; n < numSamples; ++n)
        {
            const float x = samples[n];
            if constexpr (copying)
                copies[c][n] = x;
            const float magnitude = std::abs (x);
            finite[0] &= magnitude <= largest ? ~0 : 0;
            peak[0] = magnitude > peak[0] ? magnitude : peak[0];
            sums.first() += static_cast<double> (x) * static_cast<double> (x);
        }
    }
    // RMS pools every channel: two channels of 512 samples divide the sum by 1024.
    const auto count = static_cast<double> (numChannels) * static_cast<double> (numSamples);
    const double sumOfSquares = sums.total();
    const float top = std::max (std::max (peak[0], peak[1]), std::max (peak[2], peak[3]));
    const bool allFinite = (finite[0] & finite[1] & finite[2] & finite[3]) != 0;
    return { { top, static_cast<float> (std::sqrt (sumOfSquares / count)) }, allFinite };
}

template <typename Sums>
inline __attribute__ ((always_inline)) ScannedLevels scanCopyingOrNot (const float* const* channels, int numChannels, int numSamples,
                                                                        float* const* copies) noexcept
{
    // A null copies pointer selects the instantiation that never writes a copy.
    return copies != nullptr ? scan<true, Sums> (channels, numChannels, numSamples, copies)
                             : scan<false, Sums> (channels, numChannels, numSamples, nullptr);
}
} // namespace

ScannedLevels scanLevels (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    return scanCopyingOrNot<SplitSums> (channels, numChannels, numSamples, copies);
}

// The same pass in VEX encoding, the four double sums in one register.
VANTREL_AVX2_CODE ScannedLevels scanLevelsAvx2 (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    return scanCopyingOrNot<WideSums> (channels, numChannels, numSamples, copies);
}

LevelScan chooseLevelScan (CpuFeatures features) noexcept
{
    // Returns a plain function pointer, which a caller can keep and call without checking the
    // features again.
    return features.avx2 ? scanLevelsAvx2 : scanLevels;
}

Levels measureLevels (const float* const* channels, int numChannels, int numSamples) noexcept
{
    return scanLevels (channels, numChannels, numSamples, nullptr).levels;
}
} // namespace vantrel
