#include "dsp/IsolatorEq.h"

#include <algorithm>

namespace vantrel
{
namespace
{
float overlapAmount (float width) noexcept
{
    return width < 0.0f ? 0.0f : std::min (width, 100.0f) * 0.35f / 100.0f;
}

struct SplitFrequencies
{
    float lowMid, midHigh;
};

// F1 within 70..2000 Hz; F2 at least 50 Hz above it and at most 12 kHz.
SplitFrequencies baseSplits (float lowMidSplit, float midHighSplit) noexcept
{
    const float f1 = std::clamp (lowMidSplit, 70.0f, 2000.0f);
    const float f2 = midHighSplit < f1 + 50.0f ? f1 + 50.0f : std::min (midHighSplit, 12000.0f);
    return { f1, f2 };
}
} // namespace

CrossoverDesign designCrossovers (const CrossoverControls& c, float sampleRate) noexcept
{
    const float aLow = overlapAmount (c.lowOverlap);
    const float aMid = overlapAmount (c.midOverlap);
    const float aHigh = overlapAmount (c.highOverlap);

    const auto base = baseSplits (c.lowMidSplit, c.midHighSplit);
    const float f1s = base.lowMid * std::exp2 ((aLow - aMid) / 2.0f);
    const float f2s = base.midHigh * std::exp2 ((aMid - aHigh) / 2.0f);

    const float fmax = std::max (0.225f * sampleRate, 1000.0f);
    CrossoverDesign d;
    d.lowMid = f1s < 40.0f ? 40.0f : std::min (f1s, fmax);
    d.midHigh = f2s < 200.0f ? 200.0f : std::min (f2s, fmax);
    d.midHigh = std::max (d.midHigh, d.lowMid + 1.0f);

    const float s = c.overlapSlope;
    const float t = s < 6.0f ? 0.0f : (std::min (s, 24.0f) - 6.0f) / 18.0f;
    d.qA = 0.5f + 0.806563f * t;
    d.qB = 0.5f + 0.041196108f * t;
    return d;
}

void IsolatorEq::prepare (double newSampleRate, bool flat) noexcept
{
    reset();
    sampleRate = static_cast<float> (newSampleRate);
    flatBlend.reset (static_cast<int> (std::floor (0.002 * newSampleRate)));
    flatBlend.setCurrentAndTargetValue (flat ? 1.0f : 0.0f);
    designedAtTick = false;
}

void IsolatorEq::designForPrepare (float lowMidSplit, float midHighSplit) noexcept
{
    const auto base = baseSplits (lowMidSplit, midHighSplit);
    const auto rate = static_cast<double> (sampleRate);
    if (base.lowMid == preparedLowMid && base.midHigh == preparedMidHigh && rate == preparedRate)
        return;
    preparedLowMid = base.lowMid;
    preparedMidHigh = base.midHigh;
    preparedRate = rate;
    ++prepareDesigns;
    assign ({ base.lowMid, base.midHigh, 0.707f, 0.707f });
}

void IsolatorEq::reset() noexcept
{
    for (auto* section : { &outerA, &outerB, &midHp1A, &midLp2A, &midHp1B, &midLp2B })
        section->clearState();
}

void IsolatorEq::updateCoefficients (const CrossoverControls& controls) noexcept
{
    // Unchanged controls give the same coefficients; skip the tan calls.
    if (designedAtTick && controls == lastControls)
        return;
    lastControls = controls;
    designedAtTick = true;
    assign (designCrossovers (controls, sampleRate));
}

void IsolatorEq::assign (const CrossoverDesign& d) noexcept
{
    design = d;
    const auto lp1A = lowPassBiquad (d.lowMid, d.qB, sampleRate);
    const auto lp1B = lowPassBiquad (d.lowMid, d.qA, sampleRate);
    const auto hp1A = highPassBiquad (d.lowMid, d.qB, sampleRate);
    const auto hp1B = highPassBiquad (d.lowMid, d.qA, sampleRate);
    const auto lp2A = lowPassBiquad (d.midHigh, d.qB, sampleRate);
    const auto lp2B = lowPassBiquad (d.midHigh, d.qA, sampleRate);
    const auto hp2A = highPassBiquad (d.midHigh, d.qB, sampleRate);
    const auto hp2B = highPassBiquad (d.midHigh, d.qA, sampleRate);

    for (int channel = 0; channel < 2; ++channel)
    {
        outerA.setLane (channel, lp1A);
        outerB.setLane (channel, lp1B);
        outerA.setLane (channel + 2, hp2A);
        outerB.setLane (channel + 2, hp2B);
        for (int lane : { channel, channel + 2 })
        {
            midHp1A.setLane (lane, hp1A);
            midLp2A.setLane (lane, lp2A);
            midHp1B.setLane (lane, hp1B);
            midLp2B.setLane (lane, lp2B);
        }
    }
}

bool IsolatorEq::hasFiniteState() const noexcept
{
    for (const auto* section : { &outerA, &outerB, &midHp1A, &midLp2A, &midHp1B, &midLp2B })
        if (! section->hasFiniteState())
            return false;
    return true;
}
} // namespace vantrel
