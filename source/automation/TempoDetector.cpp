#include "automation/TempoDetector.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel
{
void TempoDetector::reset() noexcept
{
    envelope1 = envelope2 = 0.0f;
    hopPosition = 0;
    ring.fill (0.0f);
    writeIndex = 0;
    frameCount = 0;
}

void TempoDetector::processBlock (const float* left, const float* right, int numSamples, double sampleRate) noexcept
{
    if (numSamples <= 0 || ! (sampleRate > 0.0) || left == nullptr)
        return;

    const float a = std::clamp (1.0f - std::exp (-659.7345f / static_cast<float> (sampleRate)), 0.0005f, 0.45f);
    const double secondsPerFrame = hopSize / sampleRate;
    int start = 0;
    while (start < numSamples)
    {
        const int end = std::min (numSamples, start + hopSize - hopPosition);
        // Every fourth sample counted from the frame's start, so the envelope does not depend on
        // where the blocks begin.
        for (int n = start + (4 - hopPosition % 4) % 4; n < end; n += 4)
        {
            const float x = right != nullptr ? std::abs ((left[n] + right[n]) / 2.0f) : std::abs (left[n]);
            envelope1 += a * (x - envelope1);
            envelope2 = 0.03f * envelope1 + 0.97f * envelope2;
        }
        hopPosition += end - start;
        start = end;
        if (hopPosition == hopSize)
        {
            hopPosition = 0;
            storeFrame();
            if (frameCount >= minimumFrames)
                analyse (secondsPerFrame);
        }
    }
}

void TempoDetector::storeFrame() noexcept
{
    ring[static_cast<size_t> (writeIndex)] = std::isfinite (envelope2) ? envelope2 : 0.0f;
    writeIndex = (writeIndex + 1) % ringSize;
    frameCount = std::min (frameCount + 1, ringSize);
    if (! std::isfinite (envelope1) || ! std::isfinite (envelope2))
        envelope1 = envelope2 = 0.0f;
}

TempoDetector::LagRange TempoDetector::lagRange (double d, int n) noexcept
{
    LagRange range;
    range.minimum = static_cast<int> (std::ceil (60.0 / (186.0 * d)));
    if (range.minimum < 2)
        range.minimum = 2;
    else if (range.minimum > n - 3)
        range.minimum = n - 3;
    range.maximum = std::min (static_cast<int> (std::floor (60.0 / (70.0 * d))), n - 2);
    return range;
}

namespace
{
using Float8 = float __attribute__ ((vector_size (32)));

// Sum of a[i] * b[i]: 32 running sums (four 8-lane accumulators) and a fixed reduction order, so
// the AVX2 build and the baseline build of this same code give identical results.
inline __attribute__ ((always_inline)) float dotProduct (const float* a, const float* b, int count) noexcept
{
    Float8 sums[4] = {};
    int i = 0;
    for (; i + 32 <= count; i += 32)
    {
        for (int k = 0; k < 4; ++k)
        {
            Float8 x, y;
            std::memcpy (&x, a + i + 8 * k, sizeof (x));
            std::memcpy (&y, b + i + 8 * k, sizeof (y));
            sums[k] += x * y;
        }
    }
    const Float8 pair = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    float total = ((pair[0] + pair[1]) + (pair[2] + pair[3])) + ((pair[4] + pair[5]) + (pair[6] + pair[7]));
    for (; i < count; ++i)
        total += a[i] * b[i];
    return total;
}

float dotProductBaseline (const float* a, const float* b, int count) noexcept
{
    return dotProduct (a, b, count);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx2"))) float dotProductAvx2 (const float* a, const float* b, int count) noexcept
{
    return dotProduct (a, b, count);
}
#endif

using DotProduct = float (*) (const float*, const float*, int) noexcept;

DotProduct chooseDotProduct() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    if (juce::SystemStats::hasAVX2())
        return dotProductAvx2;
#endif
    return dotProductBaseline;
}

const DotProduct dot = chooseDotProduct();

// Mean of x[i] * x[i + lag] over the overlapping frames.
float autocorrelation (const float* x, int n, int lag) noexcept
{
    const int count = n - lag;
    return dot (x, x + lag, count) / static_cast<float> (count);
}
} // namespace

void TempoDetector::analyse (double d) noexcept
{
    if (d <= 0.0)
        return;
    const int n = frameCount;
    const auto range = lagRange (d, n);
    if (range.maximum < range.minimum + 2)
        return;

    // The last n frames in time order (at most two stretches of the ring), normalised to zero mean
    // and unit deviation.
    std::array<float, ringSize> x;
    const int oldest = (writeIndex - n + ringSize) % ringSize;
    const int firstStretch = std::min (n, ringSize - oldest);
    std::copy_n (ring.begin() + oldest, firstStretch, x.begin());
    std::copy_n (ring.begin(), n - firstStretch, x.begin() + firstStretch);

    // Four running sums each, so the additions do not wait on one another.
    double sums[4] = {};
    for (int i = 0; i < n; ++i)
        sums[i & 3] += x[static_cast<size_t> (i)];
    const double mean = ((sums[0] + sums[1]) + (sums[2] + sums[3])) / n;
    double squareSums[4] = {};
    for (int i = 0; i < n; ++i)
    {
        const double deviationOfFrame = x[static_cast<size_t> (i)] - mean;
        squareSums[i & 3] += deviationOfFrame * deviationOfFrame;
    }
    const double squares = (squareSums[0] + squareSums[1]) + (squareSums[2] + squareSums[3]);
    const double variance = std::max (squares / (n < 3 ? 1.0 : n - 1.0), 1.0e-18);
    // The variance floor makes silence come out at exactly 1e-9, which must stop here too.
    const double deviation = std::sqrt (variance);
    if (deviation <= 1.0e-9)
        return;
    const auto offset = static_cast<float> (mean);
    const auto scale = static_cast<float> (1.0 / deviation);
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t> (i)] = (x[static_cast<size_t> (i)] - offset) * scale;

    // Only a peak inside the range counts: the largest value at either end is usually the slope of
    // a peak outside it (kicks an eighth note apart would read as the fastest tempo).
    std::array<float, ringSize> r;
    for (int lag = range.minimum; lag <= range.maximum; ++lag)
        r[static_cast<size_t> (lag)] = autocorrelation (x.data(), n, lag);
    const auto at = [&r] (int lag) { return r[static_cast<size_t> (lag)]; };
    int best = -1;
    for (int lag = range.minimum + 1; lag < range.maximum; ++lag)
        if (at (lag) > at (lag - 1) && at (lag) > at (lag + 1) && (best < 0 || at (lag) > at (best)))
            best = lag;
    if (best < 0)
        return;
    const double below = at (best - 1), above = at (best + 1);
    const float bestR = at (best);
    const float r0 = autocorrelation (x.data(), n, 0);
    if (r0 > 1.0e-9f && bestR / r0 < 0.12f)
        return;

    double refined = best;
    const double curvature = below - 2.0 * bestR + above;
    if (std::abs (curvature) > 1.0e-7)
        refined = best + 0.5 * (below - above) / curvature;

    const double period = d * refined;
    if (period <= 0.0)
        return;
    const double tempo = std::clamp (60.0 / period, 70.0, 179.0);
    const double next = std::clamp (0.72 * tempo + 0.28 * smoothed.load(), 72.0, 180.0);
    smoothed.store (next);
    displayed.store (next);
}
} // namespace vantrel
