#pragma once

#include "processor/VantrelAudioProcessor.h"

#include <memory>

namespace vantrel::test
{
// A processor as the standalone application makes it: the wrapper type is set before it is made,
// and preparing it sets the standalone flag.
inline std::unique_ptr<VantrelAudioProcessor> makeStandaloneProcessor (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<VantrelAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}
} // namespace vantrel::test
