/*
 * Framework entry point: each call creates a new processor, and the caller owns it.
 */
#include "processor/VantrelAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vantrel::VantrelAudioProcessor();
}
