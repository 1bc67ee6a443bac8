#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// Sets a parameter from a plain value as one complete host gesture: begin, set with
// notification, end. Does nothing for a missing parameter.
inline void setParameterAsGesture (juce::RangedAudioParameter* parameter, float plainValue)
{
    if (parameter == nullptr)
        return;
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    parameter->endChangeGesture();
}
} // namespace vantrel
