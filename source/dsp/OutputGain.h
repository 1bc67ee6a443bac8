#pragma once

#include "dsp/CpuFeatures.h"

#include <limits>

namespace vantrel
{
// What a limiting pass over one channel saw: the largest product magnitude before limiting and
// whether any product went above full scale.
struct LimitResult
{
    float peak = 0.0f;
    bool clipped = false;
    int overs = 0; // samples whose product went above full scale
};

// Multiplies each sample by its gain and hard-clips the product to -1..1. All kernels give
// bit-identical results.
using OutputGainKernel = LimitResult (*) (float* samples, const float* gains, int numSamples) noexcept;

LimitResult applyOutputGainScalar (float* samples, const float* gains, int numSamples) noexcept;
LimitResult applyOutputGainSSE (float* samples, const float* gains, int numSamples) noexcept;
LimitResult applyOutputGainAVX2 (float* samples, const float* gains, int numSamples) noexcept;

// Products above full scale are folded back into 0.85..1; everything up to full scale passes.
LimitResult applyOutputGainSoftClip (float* samples, const float* gains, int numSamples) noexcept;
// Gain only; overs still count as clipped.
LimitResult applyOutputGainUnlimited (float* samples, const float* gains, int numSamples) noexcept;

float softClip (float y) noexcept;

OutputGainKernel chooseOutputGainKernel (CpuFeatures features) noexcept;

// The output gain control (-1..1) as a linear gain: silence, -60..0 dB, a dead zone around 0,
// then 0..+20 dB.
float outputGainToLinear (float control) noexcept;

// outputGainToLinear keeping its last answer: the control seldom moves, and the law costs a pow.
class OutputGainLaw
{
public:
    float operator() (float control) noexcept
    {
        if (! (control == lastControl))
        {
            lastControl = control;
            lastGain = outputGainToLinear (control);
        }
        return lastGain;
    }

private:
    float lastControl = std::numeric_limits<float>::quiet_NaN();
    float lastGain = 1.0f;
};
} // namespace vantrel
