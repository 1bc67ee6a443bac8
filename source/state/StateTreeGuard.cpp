/*
 * Host threads take treeLock for whole-tree copies and replacements, while the message thread only
 * tries that lock. The editor's node is parked in waitingNode under the spin lock and moved into
 * the tree either at once or by a retrying timer. lastNode keeps a copy of what the tree holds,
 * for reads that cannot take the lock.
 */
#include "state/StateTreeGuard.h"

#include <utility>

namespace vantrel
{
namespace
{
// How soon a node that could not go in tries again.
constexpr int kRetryIntervalMs = 5;

// Keeps at most one child of the node's type.
void replaceNode (juce::ValueTree& tree, const juce::ValueTree& node)
{
    if (const auto old = tree.getChildWithName (node.getType()); old.isValid())
        tree.removeChild (old, nullptr);
    tree.appendChild (node, nullptr);
}
} // namespace

StateTreeGuard::StateTreeGuard (juce::AudioProcessorValueTreeState& p) : parameters (p) {}

StateTreeGuard::~StateTreeGuard()
{
    stopTimer();
}

juce::ValueTree StateTreeGuard::copyState()
{
    const juce::ScopedLock lock (treeLock);
    auto copy = parameters.copyState();
    juce::ValueTree waiting;
    {
        const juce::SpinLock::ScopedLockType nodes (nodesLock);
        waiting = waitingNode;
    }
    // The parked node is newer than the one in the tree, so it replaces that one in the copy; it
    // is copied again so that waitingNode itself stays out of any tree.
    if (waiting.isValid())
        replaceNode (copy, waiting.createCopy());
    return copy;
}

void StateTreeGuard::replaceState (const juce::ValueTree& newState)
{
    const juce::ScopedLock lock (treeLock);
    parameters.replaceState (newState);
    auto restored = parameters.state.getChildWithName (kSettingsPresetsNodeType).createCopy();
    const juce::SpinLock::ScopedLockType nodes (nodesLock);
    lastNode = std::move (restored);
}

void StateTreeGuard::putSettingsPresetsNode (juce::ValueTree node)
{
    {
        const juce::SpinLock::ScopedLockType nodes (nodesLock);
        waitingNode = std::move (node);
    }
    // Tries to place the node at once; if a host holds the tree, the timer retries every 5 ms.
    timerCallback();
}

juce::ValueTree StateTreeGuard::copySettingsPresetsNode()
{
    juce::ValueTree waiting;
    {
        const juce::SpinLock::ScopedLockType nodes (nodesLock);
        waiting = waitingNode;
    }
    if (waiting.isValid())
        return waiting.createCopy();
    // The lock is only tried, because a host holding it may be waiting on this thread; lastNode
    // answers in that case.
    const juce::ScopedTryLock lock (treeLock);
    if (lock.isLocked())
        return parameters.state.getChildWithName (kSettingsPresetsNodeType).createCopy();
    juce::ValueTree last;
    {
        const juce::SpinLock::ScopedLockType nodes (nodesLock);
        last = lastNode;
    }
    return last.createCopy();
}

void StateTreeGuard::timerCallback()
{
    const juce::ScopedTryLock lock (treeLock);
    if (! lock.isLocked())
    {
        if (! isTimerRunning())
            startTimer (kRetryIntervalMs);
        return;
    }
    stopTimer();
    putWaitingNode();
}

void StateTreeGuard::putWaitingNode()
{
    juce::ValueTree node;
    {
        const juce::SpinLock::ScopedLockType nodes (nodesLock);
        node = std::exchange (waitingNode, {});
    }
    if (! node.isValid())
        return;
    replaceNode (parameters.state, node);
    auto copy = node.createCopy();
    const juce::SpinLock::ScopedLockType nodes (nodesLock);
    lastNode = std::move (copy);
}
} // namespace vantrel
