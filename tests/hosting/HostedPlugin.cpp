/*
 * Loads the built VST3 or LV2 bundle through JUCE's plug-in hosting and gives the tests views of
 * it: its own parameters paired with their parameter table rows, the plug-in's state block
 * unpacked from whatever the host saves, and one parameter's plain value inside that block. load
 * resolves the path through bundle, keeps the format alive beside the instance it created, and
 * sets isVst3. pluginStateIn relies on isVst3 to know which wrapper to unpack. snappedValue and
 * settle are free helpers for the fidelity tests, and callers prepare the plug-in before calling
 * settle.
 */
#include "hosting/HostedPlugin.h"

#include <cmath>
#include <iostream>

namespace vantrel::test
{
namespace
{
// Asks the format for every description behind a file path or URI and instantiates only the first,
// at 48 kHz with 512-sample blocks. When nothing is found it returns null with an error naming the
// identifier; when creation fails, error holds JUCE's message.
std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                        juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);
    if (found.isEmpty())
    {
        error = "no plug-in found in " + identifier;
        return nullptr;
    }
    return format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
}
} // namespace

juce::File HostedPlugin::bundle (const juce::String& kind)
{
    // Any kind other than "VST3" counts as LV2.
    const bool vst3 = kind == "VST3";
    const juce::File built (vst3 ? VANTREL_VST3_BUNDLE : VANTREL_LV2_BUNDLE);
    // A set environment variable wins; otherwise the bundle path compiled into the tests is used.
    return juce::File (juce::SystemStats::getEnvironmentVariable (vst3 ? "VANTREL_VST3_BUNDLE" : "VANTREL_LV2_BUNDLE",
                                                                  built.getFullPathName()));
}

HostedPlugin HostedPlugin::load (const juce::String& kind)
{
    HostedPlugin hosted;
    hosted.isVst3 = kind == "VST3";
    std::cout << "loading the " << kind << " bundle " << bundle (kind).getFullPathName() << std::endl;
    if (hosted.isVst3)
    {
        hosted.format = std::make_unique<juce::VST3PluginFormat>();
        hosted.instance = instantiate (*hosted.format, bundle (kind).getFullPathName(), hosted.error);
    }
    else
    {
        auto lv2 = std::make_unique<juce::LV2PluginFormat>();
        // The LV2 format finds plug-ins by URI, so the bundle's parent directory is searched
        // first, non-recursively, because the bundle sits directly in it.
        lv2->searchPathsForPlugins (juce::FileSearchPath (bundle (kind).getParentDirectory().getFullPathName()), false);
        hosted.format = std::move (lv2);
        hosted.instance = instantiate (*hosted.format, VANTREL_LV2_URI, hosted.error);
    }
    return hosted;
}

std::vector<HostedPlugin::Parameter> HostedPlugin::ownParameters() const
{
    std::vector<Parameter> own;
    // Matches each host parameter's name, up to 100 characters, against the table. A wrapper's
    // extras match no row and are dropped. The result follows the host's order, not the table's.
    for (auto* p : instance->getParameters())
        for (const auto& info : kParameterTable)
            if (p->getName (100) == info.name)
                own.push_back ({ p, &info });
    return own;
}

juce::ValueTree HostedPlugin::savedState() const
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    return pluginStateIn (hostState);
}

juce::ValueTree HostedPlugin::pluginStateIn (const juce::MemoryBlock& hostState) const
{
    // JUCE's VST3 host keeps the component's state as base-64 text in an XML wrapper; its LV2 host
    // saves an LV2 preset in Turtle, with the plug-in's block as base-64 text under StateString.
    juce::String encoded;
    if (isVst3)
    {
        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
            if (const auto* component = xml->getChildByName ("IComponent"))
                encoded = component->getAllSubText().trim();
    }
    else
    {
        // Takes the text between the first `StateString> "` and the next quote; base-64 holds no
        // quotes. With no marker the string is empty.
        encoded = hostState.toString().fromFirstOccurrenceOf ("StateString> \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    }

    juce::MemoryBlock block;
    // Missing text or bad base-64 gives an invalid tree rather than a partial one.
    if (encoded.isEmpty() || ! block.fromBase64Encoding (encoded))
        return {};
    return juce::ValueTree::readFromData (block.getData(), block.getSize());
}

float HostedPlugin::savedPlainValue (const char* id) const
{
    const auto parameters = savedState().getChildWithName ("Parameters");
    // Gives NaN when the tree, the Parameters child, the id or its value is missing, so EXPECT_EQ
    // against any real index fails.
    return static_cast<float> (parameters.getChildWithProperty ("id", id).getProperty ("value", std::nanf ("")));
}

float snappedValue (const ParameterInfo& info, float normalised)
{
    switch (info.kind)
    {
        case ParameterKind::boolean: return normalised >= 0.5f ? 1.0f : 0.0f;
        case ParameterKind::choice:
        {
            // Rounds to the nearest step. For example, with minimum 0 and maximum 2, a normalised
            // 0.3 gives floor(0.6 + 0.5) / 2 = 0.5.
            const float steps = info.maximum - info.minimum;
            return std::floor (normalised * steps + 0.5f) / steps;
        }
        case ParameterKind::floating: break;
    }
    return normalised;
}

void settle (juce::AudioPluginInstance& plugin)
{
    // 32 frames of silence with empty MIDI are enough to run one processing pass.
    juce::AudioBuffer<float> buffer (2, 32);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}
} // namespace vantrel::test
