#pragma once

#include "midi/MidiLearnMap.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

namespace vantrel
{
// The processor's saved state: a VantrelRoot tree holding a copy of the parameter tree (with the
// editor's SettingsPresets child) and the MIDI CC assignments, in the framework's binary tree format.
struct PluginStateContent
{
    struct Assignment
    {
        int channel = 0, controller = 0;
        juce::String parameterId;
    };

    // The parameter tree to adopt; invalid when the block carries none.
    juce::ValueTree parameters;
    // Current layout: the assignments replace the map. Older bare parameter trees leave it alone.
    bool hasAssignments = false;
    std::vector<Assignment> assignments; // in stored order, unfiltered
};

juce::MemoryBlock writePluginState (const juce::ValueTree& parameterTreeCopy, const MidiLearnMap::Snapshot& mappings);

// Nothing when the data is not a well-formed tree of either layout; such data must be ignored.
std::optional<PluginStateContent> readPluginState (const void* data, size_t size);
} // namespace vantrel
