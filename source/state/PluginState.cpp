#include "state/PluginState.h"

#include "params/ParameterTable.h"
#include "state/SafeTreeReader.h"

#include <cmath>

namespace vantrel
{
namespace
{
const juce::Identifier rootType ("VantrelRoot");
const juce::Identifier parametersType ("Parameters");
const juce::Identifier midiLearnType ("MidiLearn");
const juce::Identifier mapType ("Map");
const juce::Identifier channelProperty ("ch");
const juce::Identifier controllerProperty ("cc");
const juce::Identifier idProperty ("id");
const juce::Identifier paramType ("PARAM");
const juce::Identifier valueProperty ("value");

// A host can save a NaN it automated in. The reader leaves such numbers out, and the container
// gives a parameter without a value its default; a value that is not finite only as the float
// the container reads (text, or a double beyond float range) takes the default here.
void replaceNonFiniteValues (juce::ValueTree& parameters)
{
    for (auto child : parameters)
    {
        const auto* value = child.getPropertyPointer (valueProperty);
        if (! child.hasType (paramType) || value == nullptr || std::isfinite (static_cast<float> (static_cast<double> (*value))))
            continue;
        if (const auto* info = findParameterInfo (child.getProperty (idProperty).toString().toStdString()))
            child.setProperty (valueProperty, info->defaultValue, nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }
}
} // namespace

juce::MemoryBlock writePluginState (const juce::ValueTree& parameterTreeCopy, const MidiLearnMap::Snapshot& mappings)
{
    juce::ValueTree root (rootType);
    root.appendChild (parameterTreeCopy, nullptr);

    juce::ValueTree midiLearn (midiLearnType);
    for (int i = 0; i < mappings.size; ++i)
    {
        const auto& m = mappings.entries[static_cast<size_t> (i)];
        juce::ValueTree entry (mapType);
        entry.setProperty (channelProperty, m.channel, nullptr);
        entry.setProperty (controllerProperty, m.controller, nullptr);
        entry.setProperty (idProperty, juce::String (kLearnable[static_cast<size_t> (m.learnIndex)]), nullptr);
        midiLearn.appendChild (entry, nullptr);
    }
    root.appendChild (midiLearn, nullptr);

    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    root.writeToStream (out);
    out.flush();
    block.setSize (out.getDataSize());
    return block;
}

std::optional<PluginStateContent> readPluginState (const void* data, size_t size)
{
    const auto tree = readTreeSafely (data, size);
    if (! tree.isValid())
        return std::nullopt;

    PluginStateContent content;
    if (tree.hasType (rootType))
    {
        // A root whose first child is not a parameter tree carries no parameters to adopt.
        if (tree.getNumChildren() > 0 && tree.getChild (0).hasType (parametersType))
            content.parameters = tree.getChild (0).createCopy();
        replaceNonFiniteValues (content.parameters);
        content.hasAssignments = true;
        for (const auto& entry : tree.getChildWithName (midiLearnType))
            if (entry.hasType (mapType))
                content.assignments.push_back ({ integerProperty (entry, channelProperty),
                                                 integerProperty (entry, controllerProperty),
                                                 entry.getProperty (idProperty).toString() });
        return content;
    }
    if (tree.hasType (parametersType))
    {
        content.parameters = tree;
        replaceNonFiniteValues (content.parameters);
        return content;
    }
    return std::nullopt;
}
} // namespace vantrel
