#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// Sets a parameter from a plain value, telling the host and the listeners; one step of a gesture
// opened elsewhere. Does nothing for a missing parameter.
inline void setParameterPlain (juce::RangedAudioParameter* parameter, float plainValue)
{
    if (parameter != nullptr)
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Sets a parameter from a plain value as one complete host gesture: begin, set with
// notification, end. Does nothing for a missing parameter.
inline void setParameterAsGesture (juce::RangedAudioParameter* parameter, float plainValue)
{
    if (parameter == nullptr)
        return;
    parameter->beginChangeGesture();
    setParameterPlain (parameter, plainValue);
    parameter->endChangeGesture();
}
} // namespace vantrel
