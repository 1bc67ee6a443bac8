#pragma once

#include "dsp/BandGain.h"
#include "dsp/Biquad.h"
#include "dsp/ControlTrack.h"
#include "dsp/CpuFeatures.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

namespace vantrel
{
// The crossover controls as their ramps stand at a control tick.
struct CrossoverControls
{
    float lowMidSplit = 300.0f, midHighSplit = 3000.0f;
    float lowOverlap = 35.0f, midOverlap = 35.0f, highOverlap = 35.0f;
    float overlapSlope = 12.0f;

    bool operator== (const CrossoverControls&) const = default;
};

// Where the two crossovers sit and how steep they are: F1', F2' and the Qs of sections A and B.
struct CrossoverDesign
{
    float lowMid = 300.0f, midHigh = 3000.0f;
    float qA = 0.5f, qB = 0.5f;
};

CrossoverDesign designCrossovers (const CrossoverControls& controls, float sampleRate) noexcept;

// The per-sample inputs of the EQ: current ramp values.
struct EqControls
{
    std::array<float, 3> gain {};              // band gain controls, -1..1
    std::array<float, 3> open { 1, 1, 1 };     // kill ramps: 1 open, 0 killed
    std::array<float, 3> attenuation { 60, 60, 60 };
    float power = 1.0f;                        // EQ power ramp
};

// The same inputs over a run of samples.
struct EqTracks
{
    std::array<ControlTrack, 3> gain, open, attenuation;
    ControlTrack power;

    bool moving() const noexcept
    {
        for (size_t b = 0; b < 3; ++b)
            if (gain[b].moving || open[b].moving || attenuation[b].moving)
                return true;
        return power.moving;
    }

    EqControls at (int n) const noexcept
    {
        return { { gain[0][n], gain[1][n], gain[2][n] },
                 { open[0][n], open[1][n], open[2][n] },
                 { attenuation[0][n], attenuation[1][n], attenuation[2][n] },
                 power[n] };
    }
};

// Three-band isolator: two steep crossovers split each channel into low, mid and high, each band
// gets its gain, the bands are summed. A neutral EQ blends over to the dry signal, so it is exactly
// transparent. Processes up to two channels.
class IsolatorEq
{
public:
    // Zeroes the filters, places the flat blend and chooses the code for the processor.
    void prepare (double sampleRate, bool flat) noexcept;
    // AVX2 code for runs of two channels when `features` has it; every choice gives the same bits.
    void setCpuFeatures (CpuFeatures features) noexcept { avx2 = features.avx2; }
    // The fixed crossovers used until the first control tick: the clamped splits, Q 0.707, no
    // overlap shift. Skipped when splits and rate are unchanged since the last such design.
    void designForPrepare (float lowMidSplit, float midHighSplit) noexcept;
    void reset() noexcept;

    void setCutCurve (float exponent) noexcept { tables.setCutCurve (exponent); }
    const BandGainTables& gainTables() const noexcept { return tables; }

    static bool isActive (bool powerSwitchOn, float powerRamp) noexcept { return powerSwitchOn || powerRamp > 1.0e-9f; }

    void updateCoefficients (const CrossoverControls& controls) noexcept;

    // While the EQ is inactive only the flat blend moves (towards 0); the audio passes unchanged.
    void advanceInactive() noexcept { stepInactive (flatBlend); }

    // One frame, while the EQ is active.
    void process (float* frame, int numChannels, const EqControls& c) noexcept
    {
        const float left = frame[0];
        const float right = numChannels > 1 ? frame[1] : 0.0f;
        const Float4 y = stepFrame (sections, flatBlend, Float4 { left, right, left, right }, c);
        for (int ch = 0; ch < numChannels; ++ch)
            frame[ch] = y[ch];
    }

    // A run of samples of up to two channels, in place; the EQ is active at a sample when its
    // power switch is on or its power ramp is above zero.
    void process (float* const* channels, int numChannels, int numSamples, const EqTracks& c, bool powerSwitchOn) noexcept;

    bool hasFiniteState() const noexcept;
    // The memory of every section, for checking when the filters run.
    std::array<Float4, 12> filterState() const noexcept
    {
        const auto& s = sections;
        return { lowHalf (s.front.s0),  lowHalf (s.front.s1),  lowHalf (s.back.s0),  lowHalf (s.back.s1),
                 highHalf (s.front.s0), highHalf (s.front.s1), highHalf (s.back.s0), highHalf (s.back.s1),
                 s.midHp1B.s0,          s.midHp1B.s1,          s.midLp2B.s0,         s.midLp2B.s1 };
    }

    float flatBlendValue() const noexcept { return flatBlend.getCurrentValue(); }
    const CrossoverDesign& currentDesign() const noexcept { return design; }
    int prepareTimeDesignCount() const noexcept { return prepareDesigns; }

private:
    // The first two sections of every chain side by side: lanes 0/1 of `front` and `back` are
    // LP1 A and B of each channel, lanes 2/3 HP2 A and B, lanes 4..7 HP1 A and LP2 A, which the mid
    // band continues through HP1 B and LP2 B. The mid sections carry the channels in lanes 0/1 and
    // again in 2/3.
    struct Sections
    {
        BiquadLanes8 front, back;
        BiquadLanes midHp1B, midLp2B;
    };

    // The same sections in four-lane halves, for runs in code without eight-lane registers, where
    // eight-lane values would live in memory.
    struct SplitSections
    {
        explicit SplitSections (const Sections& s) noexcept
            : frontLow (lowHalves (s.front)), frontHigh (highHalves (s.front)), backLow (lowHalves (s.back)),
              backHigh (highHalves (s.back)), midHp1B (s.midHp1B), midLp2B (s.midLp2B)
        {
        }

        BiquadLanes frontLow, frontHigh, backLow, backHigh, midHp1B, midLp2B;

    private:
        static BiquadLanes lowHalves (const BiquadLanes8& l) noexcept
        {
            return { lowHalf (l.b0), lowHalf (l.b1), lowHalf (l.b2), lowHalf (l.a1), lowHalf (l.a2), lowHalf (l.s0), lowHalf (l.s1) };
        }
        static BiquadLanes highHalves (const BiquadLanes8& l) noexcept
        {
            return { highHalf (l.b0), highHalf (l.b1), highHalf (l.b2), highHalf (l.a1), highHalf (l.a2), highHalf (l.s0), highHalf (l.s1) };
        }
    };

    // The first two sections of every chain: the low and high bands' (outer) and the mid band's.
    static void processFirstTwo (Sections& s, Float4 input, Float4& outer, Float4& mid) noexcept
    {
        Float8 lanes = __builtin_shufflevector (input, input, 0, 1, 2, 3, 0, 1, 2, 3);
        s.front.processInPlace (lanes);
        s.back.processInPlace (lanes);
        outer = lowHalf (lanes);
        mid = highHalf (lanes);
    }

    static void processFirstTwo (SplitSections& s, Float4 input, Float4& outer, Float4& mid) noexcept
    {
        outer = s.backLow.process (s.frontLow.process (input));
        mid = s.backHigh.process (s.frontHigh.process (input));
    }

    // The run's memory back into the members.
    void keepMemory (const Sections& s) noexcept { sections = s; }
    void keepMemory (const SplitSections& s) noexcept;

    // What scales each band, lane by lane: kill ramp, band gain, EQ power.
    struct BandWeights
    {
        BandWeights (const EqControls& c, const std::array<float, 3>& bandGain) noexcept
            : open { splat (c.open[0]), splat (c.open[1]), splat (c.open[2]) },
              gain { splat (bandGain[0]), splat (bandGain[1]), splat (bandGain[2]) },
              power (splat (c.power))
        {
        }

        Float4 open[3], gain[3], power;
    };

    static bool isFlat (const EqControls& c) noexcept
    {
        return std::abs (c.gain[0]) <= 0.01f && std::abs (c.gain[1]) <= 0.01f && std::abs (c.gain[2]) <= 0.01f
               && c.open[0] > 0.99f && c.open[1] > 0.99f && c.open[2] > 0.99f;
    }

    // One frame through the crossovers and band gains; lanes 0/1 of the result are the channels.
    // `plain`: every band open, full power and the flat blend resting at 0. Multiplying by one then
    // changes nothing, and the dry term only adds a zero whose sign never reaches the result, so
    // the short form gives the same bits.
    template <bool plain = false, typename Layout>
    static Float4 processFrame (Layout& s, Float4 input, float blend, const BandWeights& w) noexcept
    {
        Float4 outer, midIn;
        processFirstTwo (s, input, outer, midIn);
        // HP1 A, LP2 A, HP1 B, LP2 B in turn.
        const Float4 mid = s.midLp2B.process (s.midHp1B.process (midIn));
        const Float4 high = __builtin_shufflevector (outer, outer, 2, 3, 0, 1);
        if constexpr (plain)
        {
            const Float4 bands = outer * w.gain[0] + mid * w.gain[1] + high * w.gain[2];
            return input + (bands - input);
        }
        else
        {
            const Float4 bands = outer * w.open[0] * w.gain[0] + mid * w.open[1] * w.gain[1] + high * w.open[2] * w.gain[2];
            const Float4 eqOut = blend * input + (1.0f - blend) * bands;
            return input + w.power * (eqOut - input);
        }
    }

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    static void stepInactive (Smoother& blend) noexcept
    {
        blend.setTargetValue (0.0f);
        blend.getNextValue();
    }

    // One active frame with the given memory and flat blend: the members, or copies held in
    // registers for a run.
    template <typename Layout>
    Float4 stepFrame (Layout& s, Smoother& blend, Float4 input, const EqControls& c) noexcept
    {
        blend.setTargetValue (isFlat (c) ? 1.0f : 0.0f);
        const float b = blend.getNextValue();
        updateBandGains (c);
        return processFrame (s, input, b, BandWeights (c, bandGain));
    }

    template <bool stereo, typename Layout>
    void processRun (float* const* channels, int numSamples, const EqTracks& c, bool powerSwitchOn, bool moving) noexcept;
    template <bool stereo, typename Layout>
    void processMoving (float* const* channels, int numSamples, const EqTracks& c, bool powerSwitchOn) noexcept;
    template <bool stereo, typename Layout>
    void processSteady (float* const* channels, int numSamples, const EqControls& c) noexcept;
    template <bool stereo, bool plain, typename Layout>
    void processFrames (float* const* channels, int numSamples, const BandWeights& weights) noexcept;
    void processStereo (float* const* channels, int numSamples, const EqTracks& c, bool powerSwitchOn, bool moving) noexcept;
    void processStereoAvx2 (float* const* channels, int numSamples, const EqTracks& c, bool powerSwitchOn, bool moving) noexcept;

    void updateBandGains (const EqControls& c) noexcept
    {
        for (size_t b = 0; b < 3; ++b)
        {
            if (c.gain[b] == gainInput[b] && c.attenuation[b] == attenuationInput[b] && tables.cutCurve() == curveInput)
                continue;
            gainInput[b] = c.gain[b];
            attenuationInput[b] = c.attenuation[b];
            bandGain[b] = tables.linearGain (c.gain[b], c.attenuation[b]);
        }
        curveInput = tables.cutCurve();
    }

    void assign (const CrossoverDesign& d) noexcept;

    BandGainTables tables;
    Smoother flatBlend;

    Sections sections;

    float sampleRate = 44100.0f;
    bool avx2 = false;
    CrossoverDesign design;
    CrossoverControls lastControls;
    bool designedAtTick = false;

    float preparedLowMid = std::nanf (""), preparedMidHigh = std::nanf ("");
    double preparedRate = 0.0;
    int prepareDesigns = 0;

    // Cache of the last band gains, recomputed only when their inputs move.
    std::array<float, 3> gainInput { std::nanf (""), std::nanf (""), std::nanf ("") };
    std::array<float, 3> attenuationInput {};
    float curveInput = 0.0f;
    std::array<float, 3> bandGain { 1, 1, 1 };
};
} // namespace vantrel
