#pragma once

#include "processor/VantrelAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel::test
{
// Sets a parameter the way a host does: through its normalised value, with notification.
inline void setParameter (VantrelAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameterState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Runs a buffer through the processor in blocks of the given size.
inline void processInBlocks (VantrelAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int length = std::min (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (view, midi);
    }
}
} // namespace vantrel::test
