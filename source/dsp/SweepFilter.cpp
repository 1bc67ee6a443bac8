/*
 * Maps the bipolar filter knob to a cutoff and a wet amount, and runs the two-section
 * state-variable filter over single frames or runs of up to two channels. prepare clears the
 * cached design, so the next updateCoefficients call recomputes at the new rate. Each run call
 * picks a mono or stereo loop and a moving or resting loop once. The integrator memory carries
 * across calls until reset.
 */
#include "dsp/SweepFilter.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
float sweepFilterPosition (float filter, float lowCurve, float highCurve) noexcept
{
    // Example: f = 0.5 with curve 0 gives exponent 1 and position 0.5. With curve 1 the exponent
    // is 16 and the position is 1 - 0.5^16, almost 1.
    const float x = std::min (1.0f, std::abs (filter));
    const float curve = std::clamp (filter < 0.0f ? lowCurve : highCurve, -1.0f, 1.0f);
    const float exponent = 1.0f + 15.0f * std::abs (curve);
    const float s = curve >= 0.0f ? 1.0f - std::pow (1.0f - x, exponent) : std::pow (x, exponent);
    return filter < 0.0f ? -s : s;
}

float sweepFilterCutoff (float filter, float lowCurve, float highCurve, float sampleRate) noexcept
{
    const float p = sweepFilterPosition (filter, lowCurve, highCurve);
    // At 48 kHz, p = 0 takes the low-pass branch and gives 0.475 x 48000 = 22800 Hz, and p = -1
    // gives 20 Hz. Right of centre the ceiling is min(10800, 5000) = 5000 Hz, so p = 0.5 gives 20
    // x sqrt(250), about 316 Hz.
    const float fc = p <= 0.0f ? 20.0f * std::pow (0.475f * sampleRate / 20.0f, p + 1.0f)
                               : 20.0f * std::pow (std::min (0.225f * sampleRate, 5000.0f) / 20.0f, p);
    // The cutoff is clamped to 20 Hz .. 0.49 x rate, so the tan in updateCoefficients stays below
    // its pole.
    return fc < 20.0f ? 20.0f : std::min (fc, 0.49f * sampleRate);
}

float sweepFilterWet (float filter, float filterOn) noexcept
{
    // Example: |f| = 0.135 gives u = 0.5 and a smoothstep of 0.5, before the filter-on scaling.
    const float u = std::clamp ((std::abs (filter) - 0.02f) / 0.23f, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u) * filterOn;
}

void SweepFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = static_cast<float> (newSampleRate);
    setCpuFeatures (CpuFeatures::detect());
    designed.reset();
    reset();
}

void SweepFilter::reset() noexcept
{
    memory = {};
}

void SweepFilter::updateCoefficients (float filter, float lowCurve, float highCurve, float resonance) noexcept
{
    const Design design { filter, lowCurve, highCurve, resonance };
    // The floats are compared exactly, so any change to any control recomputes.
    if (design == designed)
        return;
    designed = design;

    constexpr float pi = 3.14159265358979323846f;
    cutoffHz = sweepFilterCutoff (filter, lowCurve, highCurve, sampleRate);
    const float g = std::tan (pi * cutoffHz / sampleRate);
    // Resonance below 0.1 gives a damping of 10. Otherwise damping is the reciprocal of resonance,
    // with resonance capped at 2.82; for example, 0.707 gives about 1.414.
    const float damping = resonance < 0.1f ? 10.0f : 1.0f / std::min (resonance, 2.82f);
    const float c1 = 1.0f / (1.0f + g * (g + damping));
    const float c2 = g * c1;
    // Every lane holds the same values, so both channels and both second sections share one
    // design.
    coefficients = { splat (c1), splat (c2), splat (g * c2), splat (damping) };
}

bool SweepFilter::hasFiniteState() const noexcept
{
    for (const auto& state : filterState())
        if (! allFinite (state))
            return false;
    return true;
}

void SweepFilter::process (float* const* channels, int numChannels, int numSamples, const SweepTracks& c) noexcept
{
    // With fewer than two channels only channels[0] is processed, as mono; channels beyond the
    // second are never touched.
    if (numChannels < 2)
        processRun<false> (channels, numSamples, c);
    else if (avx2)
        processStereoAvx2 (channels, numSamples, c);
    else
        processStereo (channels, numSamples, c);
}

template <bool stereo>
inline __attribute__ ((always_inline)) void SweepFilter::processRun (float* const* channels, int numSamples, const SweepTracks& c) noexcept
{
    // Moving controls take the per-sample loop and resting ones the loop with one wet amount. A
    // resting power at or below 1e-6 leaves the samples and the memory untouched.
    if (c.moving())
        processFrames<stereo, true> (channels, numSamples, c);
    else if (c.power.first() > 1.0e-6f)
        processFrames<stereo, false> (channels, numSamples, c);
}

// Frame by frame as the one-frame path does it, with the memory in registers; while the controls
// rest, one wet amount serves the whole run.
template <bool stereo, bool moving>
inline __attribute__ ((always_inline)) void SweepFilter::processFrames (float* const* channels, int numSamples, const SweepTracks& c) noexcept
{
    float amount = 0.0f;
    bool lowPass = false;
    if constexpr (! moving)
    {
        amount = c.power.first() * sweepFilterWet (c.filter.first(), c.filterOn.first());
        lowPass = c.filter.first() < 0.0f;
    }
    // The memory and coefficients are copied into locals, and the memory is written back after the
    // loop.
    auto m = memory;
    const auto k = coefficients;
    float* left = channels[0];
    float* right = stereo ? channels[1] : nullptr;
    for (int n = 0; n < numSamples; ++n)
    {
        if constexpr (moving)
        {
            const float power = c.power[n];
            // A frame with the power at zero is skipped: its sample stays dry and the memory does
            // not advance, as in the one-frame process.
            if (! (power > 1.0e-6f))
                continue;
            amount = power * sweepFilterWet (c.filter[n], c.filterOn[n]);
            lowPass = c.filter[n] < 0.0f;
        }
        const Float4 y = processFrame (m, k, Float4 { left[n], stereo ? right[n] : 0.0f, 0.0f, 0.0f }, lowPass, amount);
        left[n] = y[0];
        if constexpr (stereo)
            right[n] = y[1];
    }
    memory = m;
}

void SweepFilter::processStereo (float* const* channels, int numSamples, const SweepTracks& c) noexcept
{
    processRun<true> (channels, numSamples, c);
}

// The same loops in VEX encoding, with fewer instructions.
VANTREL_AVX2_CODE void SweepFilter::processStereoAvx2 (float* const* channels, int numSamples, const SweepTracks& c) noexcept
{
    processRun<true> (channels, numSamples, c);
}
} // namespace vantrel
