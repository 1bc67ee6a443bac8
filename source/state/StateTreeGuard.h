#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// The type of the editor's node in the parameter tree: its preset list and settings.
inline constexpr const char* kSettingsPresetsNodeType = "SettingsPresets";

// The parameter tree as the plug-in state and the editor reach it. Host threads copy the tree to
// save the state and replace it to restore one, under one lock. The editor puts its
// SettingsPresets node into it from the message thread, which never waits for that lock:
// replacing the tree tells the host of every parameter it sets, and the host may wait for the
// message thread meanwhile. A node put while a host holds the tree goes in on a later message; a
// state saved before then carries it already, so it is never lost. The audio thread never comes
// here.
class StateTreeGuard : private juce::Timer
{
public:
    explicit StateTreeGuard (juce::AudioProcessorValueTreeState& parameters);
    ~StateTreeGuard() override;

    // Host threads: a whole tree, with the node the editor put last.
    juce::ValueTree copyState();
    void replaceState (const juce::ValueTree& newState);

    // Message thread.
    void putSettingsPresetsNode (juce::ValueTree node);
    // A copy of the node as the editor put it last or a restored state brought it; invalid when
    // there is none.
    juce::ValueTree copySettingsPresetsNode();

private:
    void timerCallback() override;
    // Holding treeLock: the node waiting to go in goes in.
    void putWaitingNode();

    juce::AudioProcessorValueTreeState& parameters;
    juce::CriticalSection treeLock;
    juce::SpinLock nodesLock;
    juce::ValueTree waitingNode; // message thread writes, under nodesLock; never in a tree
    juce::ValueTree lastNode;    // a copy of the node in the tree, under nodesLock; never in a tree

    JUCE_DECLARE_NON_COPYABLE (StateTreeGuard)
};
} // namespace vantrel
