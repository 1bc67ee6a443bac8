#pragma once

#include "params/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace vantrel
{
// One block's plain parameter values, indexed by Param.
struct ParameterValues
{
    std::array<float, kNumParameters> values {};

    float& operator[] (Param p) noexcept { return values[static_cast<std::size_t> (p)]; }
    float operator[] (Param p) const noexcept { return values[static_cast<std::size_t> (p)]; }

    // Bools count as on above 0.5; a choice's index is its rounded plain value.
    bool isOn (Param p) const noexcept { return (*this)[p] > 0.5f; }
};

// The raw atomic value of every parameter, looked up by ID once so the audio thread never
// searches by string.
class ParameterRefs
{
public:
    explicit ParameterRefs (juce::AudioProcessorValueTreeState& state);

    float get (Param p) const noexcept { return refs[static_cast<std::size_t> (p)]->load (std::memory_order_relaxed); }
    ParameterValues load() const noexcept;

private:
    std::array<std::atomic<float>*, kNumParameters> refs {};
};
} // namespace vantrel
