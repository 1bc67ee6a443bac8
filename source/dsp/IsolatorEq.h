#pragma once

#include "dsp/BandGain.h"
#include "dsp/Biquad.h"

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

// Three-band isolator: two steep crossovers split each channel into low, mid and high, each band
// gets its gain, the bands are summed. A neutral EQ blends over to the dry signal, so it is exactly
// transparent. Processes up to two channels.
class IsolatorEq
{
public:
    // Zeroes the filters and places the flat blend.
    void prepare (double sampleRate, bool flat) noexcept;
    // The fixed crossovers used until the first control tick: the clamped splits, Q 0.707, no
    // overlap shift. Skipped when splits and rate are unchanged since the last such design.
    void designForPrepare (float lowMidSplit, float midHighSplit) noexcept;
    void reset() noexcept;

    void setCutCurve (float exponent) noexcept { tables.setCutCurve (exponent); }
    const BandGainTables& gainTables() const noexcept { return tables; }

    static bool isActive (bool powerSwitchOn, float powerRamp) noexcept { return powerSwitchOn || powerRamp > 1.0e-9f; }

    void updateCoefficients (const CrossoverControls& controls) noexcept;

    // While the EQ is inactive only the flat blend moves (towards 0); the audio passes unchanged.
    void advanceInactive() noexcept
    {
        flatBlend.setTargetValue (0.0f);
        flatBlend.getNextValue();
    }

    void process (float* frame, int numChannels, const EqControls& c) noexcept
    {
        const bool flat = std::abs (c.gain[0]) <= 0.01f && std::abs (c.gain[1]) <= 0.01f && std::abs (c.gain[2]) <= 0.01f
                          && c.open[0] > 0.99f && c.open[1] > 0.99f && c.open[2] > 0.99f;
        flatBlend.setTargetValue (flat ? 1.0f : 0.0f);
        const float blend = flatBlend.getNextValue();
        updateBandGains (c);

        const float left = frame[0];
        const float right = numChannels > 1 ? frame[1] : 0.0f;
        const Float4 input { left, right, left, right };

        // Lanes 0/1: low band (LP1) of each channel; lanes 2/3: high band (HP2).
        const Float4 outer = outerB.process (outerA.process (input));
        // Lanes 0/1: mid band, HP1 A, LP2 A, HP1 B, LP2 B in turn.
        const Float4 mid = midLp2B.process (midHp1B.process (midLp2A.process (midHp1A.process (input))));

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float x = frame[ch];
            const float bands = outer[ch] * c.open[0] * bandGain[0] + mid[ch] * c.open[1] * bandGain[1]
                                + outer[ch + 2] * c.open[2] * bandGain[2];
            const float eqOut = blend * x + (1.0f - blend) * bands;
            frame[ch] = x + c.power * (eqOut - x);
        }
    }

    bool hasFiniteState() const noexcept;
    // The memory of every section, for checking when the filters run.
    std::array<Float4, 12> filterState() const noexcept
    {
        return { outerA.s0, outerA.s1, outerB.s0, outerB.s1, midHp1A.s0, midHp1A.s1,
                 midLp2A.s0, midLp2A.s1, midHp1B.s0, midHp1B.s1, midLp2B.s0, midLp2B.s1 };
    }

    float flatBlendValue() const noexcept { return flatBlend.getCurrentValue(); }
    const CrossoverDesign& currentDesign() const noexcept { return design; }
    int prepareTimeDesignCount() const noexcept { return prepareDesigns; }

private:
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
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> flatBlend;

    BiquadLanes outerA, outerB;
    BiquadLanes midHp1A, midLp2A, midHp1B, midLp2B;

    float sampleRate = 44100.0f;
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
