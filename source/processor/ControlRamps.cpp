/*
 * Keeps a linear ramp for every control that reaches the audio and steps the ramps together, one
 * run of at most kMaxControlInterval samples at a time. Each call is meant to follow this order:
 * prepare sets ramp lengths and snaps most ramps, setTargets records new targets once per block,
 * and advance then fills each ramp's run. The pending bitmask records which ramps still move or
 * hold an out-of-date run, so advance skips ramps at rest.
 */
#include "processor/ControlRamps.h"

#include <bit>
#include <cmath>
#include <iterator>

namespace vantrel
{
namespace
{
// This order gives each ramp's bit in pending, and it must match the order of targets[] in
// setTargets. The 23 entries fit in the 32-bit mask.
constexpr std::array<ControlRamps::Ramp ControlRamps::*, 23> kRamps {
    &ControlRamps::lowGain,        &ControlRamps::midGain,        &ControlRamps::highGain,       &ControlRamps::killLow,
    &ControlRamps::killMid,        &ControlRamps::killHigh,       &ControlRamps::eqPower,        &ControlRamps::lowMidSplit,
    &ControlRamps::midHighSplit,   &ControlRamps::lowOverlap,     &ControlRamps::midOverlap,     &ControlRamps::highOverlap,
    &ControlRamps::overlapSlope,   &ControlRamps::lowAttenuation, &ControlRamps::midAttenuation, &ControlRamps::highAttenuation,
    &ControlRamps::filterPosition, &ControlRamps::filterOn,       &ControlRamps::filterPower,    &ControlRamps::lowCurve,
    &ControlRamps::highCurve,      &ControlRamps::resonance,      &ControlRamps::outputGain
};
// The low 23 bits are set, one for each ramp.
constexpr std::uint32_t kAllRamps = (1u << kRamps.size()) - 1;

// Ramp length in steps: whole samples of the ramp time, as the framework's smoother counts them.
void setLength (ControlRamps::Ramp& ramp, double sampleRate, double seconds) noexcept
{
    // The ramp keeps its target and is reset to a step count. It ends at rest on that target. For
    // example, 0.015 s at 44100 Hz is 661.5 samples, which floors to 661 steps.
    const auto value = ramp.getTargetValue();
    ramp.reset (static_cast<int> (std::floor (seconds * sampleRate)));
    ramp.setCurrentAndTargetValue (value);
}

void jumpTo (ControlRamps::Ramp& ramp, float value) noexcept
{
    ramp.setCurrentAndTargetValue (value);
}
} // namespace

ControlRamps::ControlRamps()
{
    // Ramps start at length zero and value zero. With every bit pending, the first advance fills
    // every run.
    for (auto ramp : kRamps)
    {
        (this->*ramp).reset (0);
        (this->*ramp).setCurrentAndTargetValue (0.0f);
    }
    pending = kAllRamps;
}

void ControlRamps::prepare (double sampleRate, const ControlTargets& current) noexcept
{
    // The band gains and filter position only get their lengths set here, so they keep their
    // earlier targets. The ramps after them also jump to current values below.
    setLength (lowGain, sampleRate, 0.015);
    setLength (midGain, sampleRate, 0.008);
    setLength (highGain, sampleRate, 0.005);
    for (auto* ramp : { &killLow, &killMid, &killHigh })
        setLength (*ramp, sampleRate, 0.018);
    setLength (eqPower, sampleRate, 0.038);
    for (auto* ramp : { &lowMidSplit, &midHighSplit, &lowOverlap, &midOverlap, &highOverlap, &overlapSlope, &lowAttenuation,
                        &midAttenuation, &highAttenuation, &outputGain })
        setLength (*ramp, sampleRate, 0.030);
    for (auto* ramp : { &filterPosition, &filterOn, &lowCurve, &highCurve })
        setLength (*ramp, sampleRate, 0.020);
    setLength (filterPower, sampleRate, 0.025);
    setLength (resonance, sampleRate, 0.015);

    jumpTo (killLow, current.killLow);
    jumpTo (killMid, current.killMid);
    jumpTo (killHigh, current.killHigh);
    jumpTo (eqPower, current.eqPower);
    jumpTo (lowMidSplit, current.lowMidSplit);
    jumpTo (midHighSplit, current.midHighSplit);
    jumpTo (lowOverlap, current.lowOverlap);
    jumpTo (midOverlap, current.midOverlap);
    jumpTo (highOverlap, current.highOverlap);
    jumpTo (overlapSlope, current.overlapSlope);
    jumpTo (lowAttenuation, current.lowAttenuation);
    jumpTo (midAttenuation, current.midAttenuation);
    jumpTo (highAttenuation, current.highAttenuation);
    jumpTo (filterOn, current.filterOn);
    jumpTo (filterPower, current.filterPower);
    jumpTo (lowCurve, current.lowCurve);
    jumpTo (highCurve, current.highCurve);
    jumpTo (resonance, current.resonance);
    jumpTo (outputGain, current.outputGain);
    // Values may have jumped, so every run is refreshed on the next advance.
    pending = kAllRamps;
}

void ControlRamps::setTargets (const ControlTargets& t) noexcept
{
    // This array must follow kRamps entry by entry. The static_assert checks only the count, not
    // the order.
    const float targets[] = { t.lowGain,        t.midGain,        t.highGain,       t.killLow,        t.killMid,
                              t.killHigh,       t.eqPower,        t.lowMidSplit,    t.midHighSplit,   t.lowOverlap,
                              t.midOverlap,     t.highOverlap,    t.overlapSlope,   t.lowAttenuation, t.midAttenuation,
                              t.highAttenuation, t.filterPosition, t.filterOn,      t.filterPower,    t.lowCurve,
                              t.highCurve,      t.resonance,      t.outputGain };
    static_assert (std::size (targets) == kRamps.size());
    for (size_t i = 0; i < kRamps.size(); ++i)
    {
        auto& ramp = this->*kRamps[i];
        const float before = ramp.getTargetValue();
        ramp.setTargetValue (targets[i]);
        // A new target starts a ramp, or with no ramp length a jump: the run is out of date.
        if (ramp.getTargetValue() != before)
            pending |= 1u << i;
    }
}

void ControlRamps::advance (int numSteps) noexcept
{
    // bits &= bits - 1 clears the lowest set bit, and countr_zero gives its index. So bits 0b1010
    // visits ramp 1 and then ramp 3.
    for (auto bits = pending; bits != 0; bits &= bits - 1)
    {
        const auto i = std::countr_zero (bits);
        // A ramp found at rest stores its value in run[0] and drops out of pending. A ramp that
        // reached its target during this run stays pending, so the next advance records its
        // resting value.
        if (! (this->*kRamps[static_cast<size_t> (i)]).advance (numSteps))
            pending &= ~(1u << i);
    }
}
} // namespace vantrel
