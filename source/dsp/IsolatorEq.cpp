/*
 * Turns the crossover controls into two split frequencies and two Qs, builds eight biquads from
 * them and runs up to two channels through low, mid and high chains summed by band gain. assign
 * packs the biquads into lanes so one {l, r, l, r} frame feeds every chain at once. process picks
 * a path: an inactive EQ only steps the flat blend, one channel or baseline stereo uses four-lane
 * halves, AVX2 stereo uses eight-lane sections. Each run copies filter memory and blend into
 * locals and keepMemory writes them back; prepare comes first, then designForPrepare or
 * updateCoefficients.
 */
#include "dsp/IsolatorEq.h"

#include <algorithm>

namespace vantrel
{
namespace
{
// Width is held to 0..100 and scaled to 0..0.35: 35 gives 0.1225, and anything negative gives 0.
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
    // Example: splits 1000 and 1020 give F2 1050; the 12 kHz cap applies only when this rule did
    // not raise F2.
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
    // Each split moves by half the difference of its neighbouring overlap amounts, in octaves.
    // Equal overlaps leave it in place, while low 100 and mid 0 give 2^0.175, so 300 Hz becomes
    // about 339 Hz.
    const float f1s = base.lowMid * std::exp2 ((aLow - aMid) / 2.0f);
    const float f2s = base.midHigh * std::exp2 ((aMid - aHigh) / 2.0f);

    // 10.8 kHz at 48 kHz, and never below 1 kHz at low rates.
    const float fmax = std::max (0.225f * sampleRate, 1000.0f);
    CrossoverDesign d;
    d.lowMid = f1s < 40.0f ? 40.0f : std::min (f1s, fmax);
    d.midHigh = f2s < 200.0f ? 200.0f : std::min (f2s, fmax);
    d.midHigh = std::max (d.midHigh, d.lowMid + 1.0f);

    const float s = c.overlapSlope;
    // Slope 6..24 maps to t 0..1, and anything below 6 maps to 0. The default 12 gives t = 1/3, so
    // qA is about 0.769 and qB about 0.514; at t 0 both are 0.5.
    const float t = s < 6.0f ? 0.0f : (std::min (s, 24.0f) - 6.0f) / 18.0f;
    d.qA = 0.5f + 0.806563f * t;
    d.qB = 0.5f + 0.041196108f * t;
    return d;
}

// Memory is cleared before the new rate takes effect. The blend ramps over 2 ms, which is 96
// samples at 48 kHz, and starts resting at its target. designedAtTick is cleared so the next
// updateCoefficients designs for the new rate even when the controls match.
void IsolatorEq::prepare (double newSampleRate, bool flat) noexcept
{
    reset();
    sampleRate = static_cast<float> (newSampleRate);
    setCpuFeatures (CpuFeatures::detect());
    flatBlend.reset (static_cast<int> (std::floor (0.002 * newSampleRate)));
    flatBlend.setCurrentAndTargetValue (flat ? 1.0f : 0.0f);
    designedAtTick = false;
}

void IsolatorEq::designForPrepare (float lowMidSplit, float midHighSplit) noexcept
{
    const auto base = baseSplits (lowMidSplit, midHighSplit);
    const auto rate = static_cast<double> (sampleRate);
    // The stored splits start as NaN, which compares unequal to anything, so the first call always
    // designs.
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
    auto& s = sections;
    s.front.clearState();
    s.back.clearState();
    s.midHp1B.clearState();
    s.midLp2B.clearState();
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

// Low: LP1 A then LP1 B at F1, in lanes 0/1. High: HP2 A then HP2 B at F2, in lanes 2/3. Mid: HP1
// A in front lanes 4..7, LP2 A in back lanes 4..7, then midHp1B and midLp2B. The A sections take
// qB, and the B sections take qA.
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

    auto& s = sections;
    for (int channel = 0; channel < 2; ++channel)
    {
        s.front.setLane (channel, lp1A);
        s.back.setLane (channel, lp1B);
        s.front.setLane (channel + 2, hp2A);
        s.back.setLane (channel + 2, hp2B);
        // Channel 0 fills lanes 0, 2, 4 and 6, and channel 1 fills lanes 1, 3, 5 and 7, matching
        // {l, r, l, r} duplicated into eight lanes.
        for (int lane : { channel, channel + 2 })
        {
            s.front.setLane (lane + 4, hp1A);
            s.back.setLane (lane + 4, lp2A);
            s.midHp1B.setLane (lane, hp1B);
            s.midLp2B.setLane (lane, lp2B);
        }
    }
}

bool IsolatorEq::hasFiniteState() const noexcept
{
    const auto& s = sections;
    return s.front.hasFiniteState() && s.back.hasFiniteState() && s.midHp1B.hasFiniteState() && s.midLp2B.hasFiniteState();
}

void IsolatorEq::process (float* const* channels, int numChannels, int numSamples, const EqTracks& c, bool powerSwitchOn) noexcept
{
    // With controls at rest one power value covers the whole run, so an inactive EQ leaves the
    // audio untouched and walks the blend one step per sample. Moving controls are checked sample
    // by sample in processMoving.
    const bool moving = c.moving();
    if (! moving && ! isActive (powerSwitchOn, c.power.first()))
    {
        for (int n = 0; n < numSamples; ++n)
            advanceInactive();
        return;
    }
    if (numChannels < 2)
        processRun<false, SplitSections> (channels, numSamples, c, powerSwitchOn, moving);
    else if (avx2)
        processStereoAvx2 (channels, numSamples, c, powerSwitchOn, moving);
    else
        processStereo (channels, numSamples, c, powerSwitchOn, moving);
}

// At rest every track gives its first value for any n, so the controls at sample 0 stand for the
// run.
template <bool stereo, typename Layout>
inline __attribute__ ((always_inline)) void IsolatorEq::processRun (float* const* channels, int numSamples, const EqTracks& c,
                                                                     bool powerSwitchOn, bool moving) noexcept
{
    if (moving)
        processMoving<stereo, Layout> (channels, numSamples, c, powerSwitchOn);
    else
        processSteady<stereo, Layout> (channels, numSamples, c.at (0));
}

// Only the memory s0/s1 is rejoined, because a run never changes coefficients.
void IsolatorEq::keepMemory (const SplitSections& s) noexcept
{
    const auto join = [] (const BiquadLanes& low, const BiquadLanes& high, BiquadLanes8& lanes) {
        lanes.s0 = __builtin_shufflevector (low.s0, high.s0, 0, 1, 2, 3, 4, 5, 6, 7);
        lanes.s1 = __builtin_shufflevector (low.s1, high.s1, 0, 1, 2, 3, 4, 5, 6, 7);
    };
    join (s.frontLow, s.frontHigh, sections.front);
    join (s.backLow, s.backHigh, sections.back);
    sections.midHp1B = s.midHp1B;
    sections.midLp2B = s.midLp2B;
}

// Controls moving: frame by frame as the one-frame path does it, but with the memory and the flat
// blend in registers.
template <bool stereo, typename Layout>
inline __attribute__ ((always_inline)) void IsolatorEq::processMoving (float* const* channels, int numSamples, const EqTracks& c,
                                                                        bool powerSwitchOn) noexcept
{
    auto blend = flatBlend;
    Layout s (sections);
    float* left = channels[0];
    float* right = stereo ? channels[1] : nullptr;
    for (int n = 0; n < numSamples; ++n)
    {
        // An inactive sample keeps its input and moves the blend towards 0, as advanceInactive
        // does.
        if (! isActive (powerSwitchOn, c.power[n]))
        {
            stepInactive (blend);
            continue;
        }
        const float l = left[n];
        const float r = stereo ? right[n] : 0.0f;
        const Float4 y = stepFrame (s, blend, Float4 { l, r, l, r }, c.at (n));
        left[n] = y[0];
        if constexpr (stereo)
            right[n] = y[1];
    }
    keepMemory (s);
    flatBlend = blend;
}

// Controls at rest: the flat target and the band gains hold for the whole run, and the filter
// memory stays in registers.
template <bool stereo, typename Layout>
inline __attribute__ ((always_inline)) void IsolatorEq::processSteady (float* const* channels, int numSamples, const EqControls& c) noexcept
{
    // Reached only while the EQ is active and nothing moves, so the target and band gains are set
    // once.
    flatBlend.setTargetValue (isFlat (c) ? 1.0f : 0.0f);
    updateBandGains (c);
    const BandWeights weights (c, bandGain);
    // A blend still ramping, or resting at 1, needs the full mix.
    const bool plain = ! flatBlend.isSmoothing() && flatBlend.getCurrentValue() == 0.0f && c.power == 1.0f
                       && c.open[0] == 1.0f && c.open[1] == 1.0f && c.open[2] == 1.0f;
    if (plain)
        processFrames<stereo, true, Layout> (channels, numSamples, weights);
    else
        processFrames<stereo, false, Layout> (channels, numSamples, weights);
}

template <bool stereo, bool plain, typename Layout>
inline __attribute__ ((always_inline)) void IsolatorEq::processFrames (float* const* channels, int numSamples,
                                                                        const BandWeights& weights) noexcept
{
    auto blend = flatBlend;
    Layout s (sections);
    float* left = channels[0];
    float* right = stereo ? channels[1] : nullptr;
    for (int n = 0; n < numSamples; ++n)
    {
        const float l = left[n];
        const float r = stereo ? right[n] : 0.0f;
        // The plain form never advances the smoother; it is resting at 0, so skipping getNextValue
        // leaves it where it would be anyway.
        const Float4 y = processFrame<plain> (s, Float4 { l, r, l, r }, plain ? 0.0f : blend.getNextValue(), weights);
        left[n] = y[0];
        if constexpr (stereo)
            right[n] = y[1];
    }
    keepMemory (s);
    flatBlend = blend;
}

void IsolatorEq::processStereo (float* const* channels, int numSamples, const EqTracks& c, bool powerSwitchOn, bool moving) noexcept
{
    processRun<true, SplitSections> (channels, numSamples, c, powerSwitchOn, moving);
}

// The same loops in VEX encoding: three-operand forms and folded loads need far fewer
// instructions for the eight sections.
VANTREL_AVX2_CODE void IsolatorEq::processStereoAvx2 (float* const* channels, int numSamples, const EqTracks& c,
                                                      bool powerSwitchOn, bool moving) noexcept
{
    processRun<true, Sections> (channels, numSamples, c, powerSwitchOn, moving);
}
} // namespace vantrel
