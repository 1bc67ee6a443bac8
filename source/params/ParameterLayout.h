#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// The 21 host-visible parameters, flat, in layout order, with version hint 0.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace vantrel
