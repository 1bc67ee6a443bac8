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

// Every stage doing work: band gains off centre, the filter in with resonance, auto gain, output
// gain and soft clipping.
inline void activateEveryStage (VantrelAudioProcessor& processor)
{
    setParameter (processor, "lowGain", -0.3f);
    setParameter (processor, "midGain", 0.2f);
    setParameter (processor, "highGain", 0.4f);
    setParameter (processor, "filter", -0.4f);
    setParameter (processor, "resonance", 1.2f);
    setParameter (processor, "autoGainMode", 1.0f);
    setParameter (processor, "outputGain", 0.3f);
    setParameter (processor, "outputClipMode", 1.0f);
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
