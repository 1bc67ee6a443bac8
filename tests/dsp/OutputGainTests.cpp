/*
 * Tests the output gain law and the output limiting kernels. It checks how the control maps to a
 * linear gain and fixed input-output values for hard clip, soft clip and no limiting. It also
 * requires the SSE4.1 and AVX2 kernels to give the scalar kernel's bits, peak, clip flag and over
 * count for every length.
 */
#include "dsp/OutputGain.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
using namespace vantrel;

float toDecibels (float gain) { return 20.0f * std::log10 (gain); }

TEST (OutputGainLaw, MapsTheControlToSilenceCutDeadZoneAndBoost)
{
    struct Case { float control; float decibels; };
    // Controls within ±0.07 give 0 dB. Past that, the boost side is linear in dB up to +20 at 1,
    // so 0.5 gives (0.43/0.93)·20 ≈ 9.247 dB. The cut side is linear down to -60 at -1, so -0.5
    // gives -(0.43/0.93)·60 ≈ -27.74 dB.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.07f, 0.0f }, Case { -0.07f, 0.0f }, Case { 1.0f, 20.0f },
                           Case { 0.5f, 9.247312f }, Case { -0.5f, -27.741935f }, Case { -0.9998f, -59.98710f } })
        EXPECT_NEAR (toDecibels (outputGainToLinear (c.control)), c.decibels, 1e-3f) << c.control;

    EXPECT_EQ (outputGainToLinear (0.05f), 1.0f);
    // Close to -1 the law drops to true silence instead of -60 dB; non-finite controls give unity,
    // and 5 clamps to the +20 dB maximum of 10.
    EXPECT_EQ (outputGainToLinear (-0.9999f), 0.0f);
    EXPECT_EQ (outputGainToLinear (-1.0f), 0.0f);
    EXPECT_EQ (outputGainToLinear (std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ (outputGainToLinear (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_FLOAT_EQ (outputGainToLinear (5.0f), 10.0f);
}

TEST (OutputLimiting, HardSoftAndOffGoldenValues)
{
    const std::vector<float> gains (3, 1.0f);
    {
        std::vector<float> s { 1.5f, -0.25f, -4.0f };
        const auto r = applyOutputGainScalar (s.data(), gains.data(), 3);
        // Hard clip clamps to ±1, counts the two samples beyond full scale as overs and reports
        // the pre-clip peak magnitude of 4.
        EXPECT_EQ (s, (std::vector<float> { 1.0f, -0.25f, -1.0f }));
        EXPECT_TRUE (r.clipped);
        EXPECT_EQ (r.overs, 2);
        EXPECT_EQ (r.peak, 4.0f);
    }
    {
        std::vector<float> s { 0.9f, 2.0f, -3.0f };
        const auto r = applyOutputGainSoftClip (s.data(), gains.data(), 3);
        EXPECT_EQ (s[0], 0.9f);
        EXPECT_FLOAT_EQ (s[1], 0.925f);
        EXPECT_FLOAT_EQ (s[2], -0.88f);
        EXPECT_TRUE (r.clipped);
        EXPECT_EQ (r.peak, 3.0f);
        EXPECT_NEAR (softClip (1.0e6f), 0.85f, 1e-6f);
        EXPECT_LT (softClip (std::pow (10.0f, 1.0f / 20.0f)), 1.0f);
    }
    {
        std::vector<float> s { 1.5f, 0.5f, 0.0f };
        const auto r = applyOutputGainUnlimited (s.data(), gains.data(), 3);
        EXPECT_EQ (s[0], 1.5f);
        // With no limiting the sample stays at 1.5 but is still flagged and measured.
        EXPECT_TRUE (r.clipped);
        EXPECT_EQ (r.peak, 1.5f);
    }
    {
        std::vector<float> s { 1.0f, -1.0f, 0.3f };
        const auto r = applyOutputGainScalar (s.data(), gains.data(), 3);
        EXPECT_FALSE (r.clipped) << "full scale itself is not an over";
    }
}

TEST (OutputLimiting, KernelsAreBitIdenticalForEveryLength)
{
    std::vector<std::pair<const char*, OutputGainKernel>> kernels { { "scalar", applyOutputGainScalar } };
    // Vector kernels join the comparison only when the CPU reports support for them.
    if (juce::SystemStats::hasSSE41())
        kernels.emplace_back ("sse4.1", applyOutputGainSSE);
    if (juce::SystemStats::hasAVX2())
        kernels.emplace_back ("avx2", applyOutputGainAVX2);

    // A fixed seed makes any failure reproducible.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> sampleDist (-2.0f, 2.0f);
    // Gains up to 3 push many samples past full scale, so the clip paths are exercised.
    std::uniform_real_distribution<float> gainDist (0.0f, 3.0f);

    // Lengths 0 through 13 cover empty input and tails around 4- and 8-wide vectors; 511 and 1023
    // add long bodies that also end in tails.
    for (int length : { 0, 1, 3, 4, 5, 7, 8, 13, 64, 511, 1023 })
    {
        std::vector<float> input (static_cast<size_t> (length)), gains (static_cast<size_t> (length));
        for (int i = 0; i < length; ++i)
        {
            input[static_cast<size_t> (i)] = sampleDist (rng);
            gains[static_cast<size_t> (i)] = gainDist (rng);
        }
        if (length > 5)
        {
            // memcmp compares exact bits, so a NaN and a negative zero check that every kernel
            // treats these values as the scalar kernel does.
            input[2] = std::numeric_limits<float>::quiet_NaN();
            input[5] = -0.0f;
        }

        auto reference = input;
        const auto expected = applyOutputGainScalar (reference.data(), gains.data(), length);
        for (const auto& [name, kernel] : kernels)
        {
            SCOPED_TRACE (std::string (name) + " length " + std::to_string (length));
            auto out = input;
            const auto r = kernel (out.data(), gains.data(), length);
            EXPECT_EQ (std::memcmp (out.data(), reference.data(), out.size() * sizeof (float)), 0);
            EXPECT_EQ (std::memcmp (&r.peak, &expected.peak, sizeof (float)), 0);
            EXPECT_EQ (r.clipped, expected.clipped);
            EXPECT_EQ (r.overs, expected.overs);
        }
    }
}
} // namespace
