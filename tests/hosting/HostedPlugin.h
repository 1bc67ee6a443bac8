#pragma once

#include "params/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace vantrel::test
{
// The built VST3 or LV2 bundle loaded through JUCE's hosting, as a host loads it. The bundles are
// the build's own unless VANTREL_VST3_BUNDLE or VANTREL_LV2_BUNDLE name others (an installed copy).
struct HostedPlugin
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;

    static HostedPlugin load (const juce::String& kind);
    static juce::File bundle (const juce::String& kind);

    // The plug-in's own parameters, without what a wrapper adds (bypass, MIDI CC proxies), each
    // with its row of the parameter table.
    struct Parameter
    {
        juce::AudioProcessorParameter* parameter;
        const ParameterInfo* info;
    };
    std::vector<Parameter> ownParameters() const;

    // The plug-in's own state block (its VantrelRoot tree), taken out of a state the host saved
    // for it; invalid when it cannot be found.
    juce::ValueTree pluginStateIn (const juce::MemoryBlock& hostState) const;
    // The same for the state the host saves now.
    juce::ValueTree savedState() const;
    // The plain value of one parameter in savedState().
    float savedPlainValue (const char* id) const;

    bool isVst3 = false;
};

// The normalised value a switch or choice settles at for a normalised value a host sends: a switch
// is on from one half, a choice takes the nearest step. Floats keep the value.
float snappedValue (const ParameterInfo& info, float normalised);

// Runs one short block of silence, so that queued parameter changes reach the plug-in and the
// plug-in's own changes reach the host, as they do between a host's audio callbacks.
void settle (juce::AudioPluginInstance& plugin);
} // namespace vantrel::test
