#pragma once

#include "dsp/ControlTrack.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace vantrel
{
// One block's ramp targets, already sanitised and clamped by the processor.
struct ControlTargets
{
    float lowGain = 0.0f, midGain = 0.0f, highGain = 0.0f;
    float killLow = 1.0f, killMid = 1.0f, killHigh = 1.0f; // 1 = band open, 0 = killed
    float eqPower = 1.0f;
    float lowMidSplit = 300.0f, midHighSplit = 3000.0f;
    float lowOverlap = 35.0f, midOverlap = 35.0f, highOverlap = 35.0f;
    float overlapSlope = 12.0f;
    float lowAttenuation = 60.0f, midAttenuation = 60.0f, highAttenuation = 60.0f;
    float filterPosition = 0.0f;
    float filterOn = 1.0f;
    float filterPower = 1.0f;
    float lowCurve = 0.0f, highCurve = 0.0f;
    float resonance = 0.707f;
    float outputGain = 1.0f; // linear
};

// The longest control interval, and so the longest run of samples the ramps step at once.
inline constexpr int kMaxControlInterval = 64;

// Every control that reaches the audio, ramped per sample by a linear smoother. The channels
// share the ramps.
class ControlRamps
{
public:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // A linear smoother that keeps the values of its last run of steps for the stages.
    class Ramp : public Smoother
    {
    public:
        // Steps `numSteps` times (at most kMaxControlInterval); true when the ramp moved. A ramp at
        // rest costs one store.
        bool advance (int numSteps) noexcept
        {
            if (! isSmoothing())
            {
                run[0] = getCurrentValue();
                moving = false;
                return false;
            }
            // A local copy stays in registers while the run is written.
            Smoother smoother = *this;
            for (int n = 0; n < numSteps; ++n)
                run[static_cast<size_t> (n)] = smoother.getNextValue();
            static_cast<Smoother&> (*this) = smoother;
            moving = true;
            return true;
        }

        ControlTrack track() const noexcept { return { run.data(), moving }; }

    private:
        std::array<float, kMaxControlInterval> run {};
        bool moving = false;
    };

    Ramp lowGain, midGain, highGain;
    Ramp killLow, killMid, killHigh;
    Ramp eqPower;
    Ramp lowMidSplit, midHighSplit;
    Ramp lowOverlap, midOverlap, highOverlap;
    Ramp overlapSlope;
    Ramp lowAttenuation, midAttenuation, highAttenuation;
    Ramp filterPosition, filterOn, filterPower;
    Ramp lowCurve, highCurve;
    Ramp resonance;
    Ramp outputGain;

    ControlRamps();

    // Sets every ramp length for the sample rate. The band gains and the filter position stay at
    // their previous targets; every other ramp jumps to its value in `current`. (The EQ's flat
    // blend and the auto gain keep their own ramps.)
    void prepare (double sampleRate, const ControlTargets& current) noexcept;

    void setTargets (const ControlTargets& targets) noexcept;

    // `numSteps` steps of every ramp, each keeping its values for the run. Values change only by
    // stepping, by a new target or through prepare, so a ramp found at rest keeps a valid run and
    // is left alone until one of those changes it.
    void advance (int numSteps) noexcept;

private:
    // Bit i: the i-th ramp (in declaration order) moves or has a run out of date, so the next
    // advance visits it.
    std::uint32_t pending = 0;
};
} // namespace vantrel
