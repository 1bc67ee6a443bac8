/*
 * Applies a per-sample gain to one channel in place and limits the result. It reports the largest
 * magnitude before limiting and how many products went above full scale. Hard clipping comes in
 * scalar, SSE4.1 and AVX2 builds of one loop, and chooseOutputGainKernel picks one from the
 * detected CPU features. Soft clipping and gain-only passes share a portable four-lane loop that
 * takes the per-lane and per-sample treatment as callables. outputGainToLinear maps the -1..1 gain
 * control to a linear factor.
 */
#include "dsp/OutputGain.h"

#include "dsp/SimdFloat4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
    #include <immintrin.h>
    // Only x86 targets get the intrinsic kernels; elsewhere the SSE and AVX2 entry points fall
    // back to the scalar loop.
    #define VANTREL_X86 1
#else
    #define VANTREL_X86 0
#endif

namespace vantrel
{
namespace
{
// The scalar step mirrors the SSE min/max operand order exactly, so that NaN and signed zeros
// come out the same in every kernel.
inline void scalarStep (float& sample, float gain, LimitResult& r) noexcept
{
    // Example: sample 0.8 with gain 1.5 gives 1.2, which counts one over, raises the peak to 1.2
    // and writes 1.0. A NaN product fails every comparison, so it writes +1, leaves the peak as it
    // was and is not counted.
    const float product = sample * gain;
    const float magnitude = std::fabs (product);
    r.overs += magnitude > 1.0f ? 1 : 0;
    r.clipped = r.overs > 0;
    r.peak = magnitude > r.peak ? magnitude : r.peak;
    const float upper = product < 1.0f ? product : 1.0f;
    sample = upper > -1.0f ? upper : -1.0f;
}

// Gain, overs and peak four samples at a time in plain lane-wise arithmetic, then one at a time.
// `limit4` and `limit1` turn products into what is written, lane for lane the same.
template <typename Limit4, typename Limit1>
LimitResult limitByFours (float* samples, const float* gains, int numSamples, Limit4&& limit4, Limit1&& limit1) noexcept
{
    // Running peaks and over counts are kept per lane and folded into one result after the vector
    // loop; the peak starts at 0, so an empty run reports 0.
    Float4 peak = splat (0.0f);
    Int4 overs {};
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        Float4 sample, gain;
        // The memcpy loads and stores mean the buffers need no 16-byte alignment.
        std::memcpy (&sample, samples + i, sizeof (Float4));
        std::memcpy (&gain, gains + i, sizeof (Float4));
        const Float4 y = sample * gain;
        const Float4 magnitude = magnitudes (y);
        const Int4 over = magnitude > 1.0f;
        // Comparison masks are -1 in true lanes, so subtracting the mask adds one per over.
        overs -= over;
        peak = magnitude > peak ? magnitude : peak;
        const Float4 out = limit4 (y, magnitude, over);
        std::memcpy (samples + i, &out, sizeof (Float4));
    }

    LimitResult r;
    r.overs = overs[0] + overs[1] + overs[2] + overs[3];
    for (int lane = 0; lane < 4; ++lane)
        r.peak = peak[lane] > r.peak ? peak[lane] : r.peak;
    // The 0..3 samples left after the groups of four go through limit1 one at a time.
    for (; i < numSamples; ++i)
    {
        const float y = samples[i] * gains[i];
        const float magnitude = std::fabs (y);
        r.overs += magnitude > 1.0f ? 1 : 0;
        r.peak = magnitude > r.peak ? magnitude : r.peak;
        samples[i] = limit1 (y);
    }
    r.clipped = r.overs > 0;
    return r;
}

#if VANTREL_X86
// Baseline SSE only; inlined into the kernels below, which are compiled for SSE4.1 and AVX2.
inline __attribute__ ((always_inline)) LimitResult fourLaneLoop (float* samples, const float* gains, int numSamples) noexcept
{
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 minusOne = _mm_set1_ps (-1.0f);
    const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 peak = _mm_setzero_ps();
    int overs = 0;
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 product = _mm_mul_ps (_mm_loadu_ps (samples + i), _mm_loadu_ps (gains + i));
        const __m128 magnitude = _mm_and_ps (product, absMask);
        // movemask packs the four compare results into bits 0..3, and popcount turns them into
        // this group's number of overs.
        overs += __builtin_popcount (static_cast<unsigned> (_mm_movemask_ps (_mm_cmpgt_ps (magnitude, one))));
        // Magnitude is the first operand and peak the second, so a NaN magnitude leaves the peak
        // unchanged, as in scalarStep.
        peak = _mm_max_ps (magnitude, peak);
        _mm_storeu_ps (samples + i, _mm_max_ps (_mm_min_ps (product, one), minusOne));
    }

    alignas (16) float lanes[4];
    _mm_store_ps (lanes, peak);
    LimitResult r;
    r.overs = overs;
    r.clipped = overs > 0;
    for (float lane : lanes)
        r.peak = lane > r.peak ? lane : r.peak;

    for (; i < numSamples; ++i)
        scalarStep (samples[i], gains[i], r);
    return r;
}
#endif
} // namespace

LimitResult applyOutputGainScalar (float* samples, const float* gains, int numSamples) noexcept
{
    LimitResult r;
    for (int i = 0; i < numSamples; ++i)
        scalarStep (samples[i], gains[i], r);
    return r;
}

#if VANTREL_X86
// Both x86 kernels run fourLaneLoop; only the target attribute they compile it under differs.
__attribute__ ((target ("sse4.1"))) LimitResult applyOutputGainSSE (float* samples, const float* gains, int numSamples) noexcept
{
    return fourLaneLoop (samples, gains, numSamples);
}

__attribute__ ((target ("avx2"))) LimitResult applyOutputGainAVX2 (float* samples, const float* gains, int numSamples) noexcept
{
    return fourLaneLoop (samples, gains, numSamples);
}
#else
LimitResult applyOutputGainSSE (float* samples, const float* gains, int numSamples) noexcept
{
    return applyOutputGainScalar (samples, gains, numSamples);
}

LimitResult applyOutputGainAVX2 (float* samples, const float* gains, int numSamples) noexcept
{
    return applyOutputGainScalar (samples, gains, numSamples);
}
#endif

float softClip (float y) noexcept
{
    const float magnitude = std::fabs (y);
    // Magnitudes up to 1 pass unchanged. NaN passes too, because the negated comparison lets it
    // through.
    if (! (magnitude > 1.0f))
        return y;
    // Above 1, the excess d folds back to 1 - 0.15 d²/(1 + d²), which falls toward 0.85 as d
    // grows. So y = 2 gives d = 1 and 0.925, and y = -1.5 gives -0.97.
    const float d = magnitude - 1.0f;
    const float folded = 1.0f - 0.15f * d * d / (1.0f + d * d);
    return y < 0.0f ? -folded : folded;
}

LimitResult applyOutputGainSoftClip (float* samples, const float* gains, int numSamples) noexcept
{
    // This is the lane-wise form of softClip; the mask `over` keeps lanes at or below full scale
    // unchanged.
    const auto fold = [] (Float4 y, Float4 magnitude, Int4 over) {
        const Float4 d = magnitude - 1.0f;
        const Float4 folded = 1.0f - 0.15f * d * d / (1.0f + d * d);
        return over ? (y < 0.0f ? -folded : folded) : y;
    };
    return limitByFours (samples, gains, numSamples, fold, softClip);
}

LimitResult applyOutputGainUnlimited (float* samples, const float* gains, int numSamples) noexcept
{
    // Every product is left as it is, while the counting in limitByFours still reports overs and
    // clipped.
    return limitByFours (samples, gains, numSamples, [] (Float4 y, Float4, Int4) { return y; }, [] (float y) { return y; });
}

OutputGainKernel chooseOutputGainKernel (CpuFeatures features) noexcept
{
    // AVX2 is preferred, then SSE4.1, then the scalar loop.
    if (features.avx2)
        return applyOutputGainAVX2;
    if (features.sse41)
        return applyOutputGainSSE;
    return applyOutputGainScalar;
}

float outputGainToLinear (float control) noexcept
{
    // Non-finite controls read as centre, which gives unity gain.
    const float v = std::isfinite (control) ? std::clamp (control, -1.0f, 1.0f) : 0.0f;
    if (std::fabs (v) <= 0.07f)
        return 1.0f;

    float decibels = 0.0f;
    if (v > 0.07f)
    {
        // Example: 0.535 gives (0.465 / 0.93) x 20 = +10 dB, about 3.16; 1 gives +20 dB, which is
        // 10.
        decibels = ((v - 0.07f) / 0.93f) * 20.0f;
    }
    else
    {
        // Controls at or below -0.9999 give exact silence.
        if (v <= -0.9999f)
            return 0.0f;
        // Example: -0.535 gives (0.465 / 0.93) x 60 - 60 = -30 dB, about 0.0316. Just below -0.07
        // the law reaches 0 dB, so it meets the dead zone without a step.
        decibels = ((v + 1.0f) / 0.93f) * 60.0f - 60.0f;
    }
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}
} // namespace vantrel
