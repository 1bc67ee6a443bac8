#pragma once

#include "editor/Colours.h"
#include "params/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// A section power switch as the editor reads it: on above one half, and on when missing, so a
// missing parameter never dims a section.
inline bool isSectionPowerOn (const juce::AudioProcessorValueTreeState& state, const char* powerId)
{
    const auto* value = state.getRawParameterValue (powerId);
    return value == nullptr || value->load() > 0.5f;
}

// The alpha of the filter section's drawn texts: faded while the filter is powered off.
inline float filterSectionTextAlpha (const juce::AudioProcessorValueTreeState& state)
{
    return isSectionPowerOn (state, ids::filterPower) ? 1.0f : colours::kPoweredOffAlpha;
}
} // namespace vantrel
