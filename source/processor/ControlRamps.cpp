#include "processor/ControlRamps.h"

#include <cmath>

namespace vantrel
{
namespace
{
// Ramp length in steps: whole samples of the ramp time, as the framework's smoother counts them.
void setLength (ControlRamps::Ramp& ramp, double sampleRate, double seconds) noexcept
{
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
    for (auto* ramp : all())
    {
        ramp->reset (0);
        ramp->setCurrentAndTargetValue (0.0f);
    }
    refreshAll();
}

void ControlRamps::refreshAll() noexcept
{
    pending = all();
    pendingCount = pending.size();
}

void ControlRamps::prepare (double sampleRate, const ControlTargets& current) noexcept
{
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
    refreshAll();
}

void ControlRamps::setTargets (const ControlTargets& t) noexcept
{
    lowGain.setTargetValue (t.lowGain);
    midGain.setTargetValue (t.midGain);
    highGain.setTargetValue (t.highGain);
    killLow.setTargetValue (t.killLow);
    killMid.setTargetValue (t.killMid);
    killHigh.setTargetValue (t.killHigh);
    eqPower.setTargetValue (t.eqPower);
    lowMidSplit.setTargetValue (t.lowMidSplit);
    midHighSplit.setTargetValue (t.midHighSplit);
    lowOverlap.setTargetValue (t.lowOverlap);
    midOverlap.setTargetValue (t.midOverlap);
    highOverlap.setTargetValue (t.highOverlap);
    overlapSlope.setTargetValue (t.overlapSlope);
    lowAttenuation.setTargetValue (t.lowAttenuation);
    midAttenuation.setTargetValue (t.midAttenuation);
    highAttenuation.setTargetValue (t.highAttenuation);
    filterPosition.setTargetValue (t.filterPosition);
    filterOn.setTargetValue (t.filterOn);
    filterPower.setTargetValue (t.filterPower);
    lowCurve.setTargetValue (t.lowCurve);
    highCurve.setTargetValue (t.highCurve);
    resonance.setTargetValue (t.resonance);
    outputGain.setTargetValue (t.outputGain);
    refreshAll();
}

void ControlRamps::advance (int numSteps) noexcept
{
    size_t kept = 0;
    for (size_t i = 0; i < pendingCount; ++i)
        if (pending[i]->advance (numSteps))
            pending[kept++] = pending[i];
    pendingCount = kept;
}
} // namespace vantrel
