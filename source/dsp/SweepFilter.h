#pragma once

#include "dsp/ControlTrack.h"
#include "dsp/CpuFeatures.h"
#include "dsp/SimdFloat4.h"

#include <array>
#include <optional>

namespace vantrel
{
// The knob-to-position law: |f| bent by the side's curve (-1..1), signed like f.
float sweepFilterPosition (float filter, float lowCurve, float highCurve) noexcept;
// Cutoff in Hz for a knob position: low-pass from 0.475 x rate down to 20 Hz left of centre,
// high-pass from 20 Hz up to min(0.225 x rate, 5 kHz) right of it.
float sweepFilterCutoff (float filter, float lowCurve, float highCurve, float sampleRate) noexcept;
// How much of the filtered signal is heard: 0 below |f| = 0.02, 1 from 0.25, smoothstep between,
// scaled by the filter-on ramp.
float sweepFilterWet (float filter, float filterOn) noexcept;

// The filter's per-sample inputs over a run of samples: position, filter-on and power ramps.
struct SweepTracks
{
    ControlTrack filter, filterOn, power;

    bool moving() const noexcept { return filter.moving || filterOn.moving || power.moving; }
};

// Bipolar DJ filter: two cascaded state-variable sections (24 dB/octave) per channel, low-pass
// output left of centre and high-pass right of it. Processes up to two channels.
class SweepFilter
{
public:
    // Clears the memory and chooses the code for the processor.
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    // AVX2 code for runs of two channels when `features` has it; every choice gives the same bits.
    void setCpuFeatures (CpuFeatures features) noexcept { avx2 = features.avx2; }

    void updateCoefficients (float filter, float lowCurve, float highCurve, float resonance) noexcept;

    // One frame. While the power ramp is at zero nothing moves.
    void process (float* frame, int numChannels, float filter, float filterOn, float power) noexcept
    {
        if (! (power > 1.0e-6f))
            return;
        const float amount = power * sweepFilterWet (filter, filterOn);
        const float left = frame[0];
        const float right = numChannels > 1 ? frame[1] : 0.0f;
        const Float4 y = processFrame (memory, coefficients, Float4 { left, right, 0.0f, 0.0f }, filter < 0.0f, amount);
        for (int ch = 0; ch < numChannels; ++ch)
            frame[ch] = y[ch];
    }

    // A run of samples of up to two channels, in place.
    void process (float* const* channels, int numChannels, int numSamples, const SweepTracks& c) noexcept;

    bool hasFiniteState() const noexcept;
    // The integrator states, for checking when the sections run.
    std::array<Float4, 4> filterState() const noexcept { return { memory.first1, memory.first2, memory.second1, memory.second2 }; }

    float cutoff() const noexcept { return cutoffHz; }

private:
    struct Coefficients
    {
        Float4 a1 = splat (0.0f), a2 = splat (0.0f), a3 = splat (0.0f), k = splat (0.707f);
    };

    struct Memory
    {
        Float4 first1 = splat (0.0f), first2 = splat (0.0f);   // section 1
        Float4 second1 = splat (0.0f), second2 = splat (0.0f); // sections 2L (lanes 0/1) and 2H (lanes 2/3)
    };

    static void step (const Coefficients& c, Float4 in, Float4& ic1, Float4& ic2, Float4& band, Float4& low) noexcept
    {
        const Float4 d = in - ic2;
        band = c.a1 * ic1 + c.a2 * d;
        low = ic2 + c.a2 * ic1 + c.a3 * d;
        ic1 = 2.0f * band - ic1;
        ic2 = 2.0f * low - ic2;
    }

    // One frame with the channels in lanes 0/1 of `in1`; returns them mixed with `amount` (filter
    // power times wet) of the filtered signal.
    static Float4 processFrame (Memory& m, const Coefficients& c, Float4 in1, bool lowPass, float amount) noexcept
    {
        // Section 1 in lanes 0/1; its low-pass output feeds section 2L and its high-pass output
        // section 2H, side by side in lanes 0/1 and 2/3.
        Float4 band1, low1;
        step (c, in1, m.first1, m.first2, band1, low1);
        const Float4 high1 = in1 - c.k * band1 - low1;

        const Float4 in2 = __builtin_shufflevector (low1, high1, 0, 1, 4, 5);
        Float4 band2, low2;
        step (c, in2, m.second1, m.second2, band2, low2);
        const Float4 high2 = in2 - c.k * band2 - low2;

        const Float4 filtered = lowPass ? low2 : __builtin_shufflevector (high2, high2, 2, 3, 0, 1);
        return in1 + amount * (filtered - in1);
    }

    template <bool stereo>
    void processRun (float* const* channels, int numSamples, const SweepTracks& c) noexcept;
    template <bool stereo, bool moving>
    void processFrames (float* const* channels, int numSamples, const SweepTracks& c) noexcept;
    void processStereo (float* const* channels, int numSamples, const SweepTracks& c) noexcept;
    void processStereoAvx2 (float* const* channels, int numSamples, const SweepTracks& c) noexcept;

    // The controls the coefficients were last computed from; unchanged controls skip the pow and
    // tan calls. Cleared by prepare, since the rate enters the design.
    struct Design
    {
        float filter, lowCurve, highCurve, resonance;
        bool operator== (const Design&) const = default;
    };
    std::optional<Design> designed;

    float sampleRate = 44100.0f;
    bool avx2 = false;
    float cutoffHz = 0.0f;
    Coefficients coefficients;
    Memory memory;
};
} // namespace vantrel
