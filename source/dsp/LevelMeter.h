#pragma once

#include "dsp/CpuFeatures.h"

#include <atomic>

namespace vantrel
{
struct Levels
{
    float peak = 0.0f;
    float rms = 0.0f;
};

// Peak and RMS over the channels and samples given, with the sum of squares in double precision.
// No channels or no samples give zeros.
Levels measureLevels (const float* const* channels, int numChannels, int numSamples) noexcept;

struct ScannedLevels
{
    Levels levels;
    bool allFinite = true;
};

// measureLevels, and in the same pass whether every sample was finite and, when `copies` is
// given, a copy of each channel there.
ScannedLevels scanLevels (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept;
// The same in AVX2 code, with the same results; call only where the processor has AVX2.
ScannedLevels scanLevelsAvx2 (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept;

using LevelScan = ScannedLevels (*) (const float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept;
LevelScan chooseLevelScan (CpuFeatures features) noexcept;

// The values the audio thread publishes once per block for the editor's meter. Written by the
// audio thread with relaxed stores; read by the editor's timer, which also clears outputClipped.
struct PublishedMeters
{
    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> inputRms { 0.0f };
    std::atomic<float> outputPeak { 0.0f };
    std::atomic<float> outputRms { 0.0f };
    std::atomic<float> outputOvershootPeak { 0.0f };
    std::atomic<bool> outputClipped { false };

    void publishInput (Levels levels) noexcept
    {
        inputPeak.store (levels.peak, std::memory_order_relaxed);
        inputRms.store (levels.rms, std::memory_order_relaxed);
    }

    void publishOutput (Levels levels) noexcept
    {
        outputPeak.store (levels.peak, std::memory_order_relaxed);
        outputRms.store (levels.rms, std::memory_order_relaxed);
    }
};
} // namespace vantrel
