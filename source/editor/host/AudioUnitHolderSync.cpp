/*
 * Keeps an Audio Unit host's holder view at the editor's nominal size, and for Apple's hosts asks
 * for layouts again while the host settles. editorShown refills the nudge budget and queues one
 * check from the message loop. ensureHolderMatchesEditorSize first puts the editor back to its
 * nominal size; once the editor matches, it either refills the budget when the parent already
 * agrees or spends one nudge. The nudging flag, which isNudging() exposes, is set only while the
 * one-unit-smaller size is in force.
 */
#include "editor/host/AudioUnitHolderSync.h"

namespace vantrel
{
namespace
{
// Milliseconds after scheduling; each delay runs one more resized(), after the immediate async
// one, so a host that lays out late is still caught, up to twelve seconds on.
constexpr int kAppleHostLayoutDelaysMs[] = { 50, 120, 300, 700, 1500, 3000, 6000, 12000 };
}

AudioUnitHolderSync::AudioUnitHolderSync (juce::Component& e, HostIdentity h, std::function<juce::Rectangle<int>()> size)
    : editor (e), host (h), nominalSize (std::move (size))
{
}

void AudioUnitHolderSync::ensureHolderMatchesEditorSize()
{
    // A call made while nudging would see the one-unit-smaller editor and set it straight back, so
    // it returns and leaves the smaller size in place until the second setSize below.
    if (! host.audioUnit || nudging)
        return;
    const auto nominal = nominalSize();
    // A wrong editor size is fixed first and the check ends there; the holder is only looked at on
    // a later call.
    if (editor.getWidth() != nominal.getWidth() || editor.getHeight() != nominal.getHeight())
    {
        editor.setSize (nominal.getWidth(), nominal.getHeight());
        return;
    }
    // A parent already at the nominal size means the holder agrees, so the budget is refilled for
    // any later disagreement.
    if (auto* parent = editor.getParentComponent(); parent != nullptr && parent->getWidth() == nominal.getWidth()
                                                    && parent->getHeight() == nominal.getHeight())
    {
        nudges = kNudges;
    }
    else if (nudges > 0)
    {
        // A one-unit nudge makes the host's holder view read the size again.
        --nudges;
        nudging = true;
        // For example, a nominal width of 400 goes to 399 and then back to 400; widths of 1 or 0
        // become 1.
        editor.setSize (std::max (nominal.getWidth(), 2) - 1, nominal.getHeight());
        nudging = false;
        editor.setSize (nominal.getWidth(), nominal.getHeight());
    }
}

void AudioUnitHolderSync::scheduleDeferredLayouts()
{
    // The host check is taken now, so for other hosts every queued call does nothing; the safe
    // pointer skips calls made after the editor is gone.
    const auto relayout = [safe = juce::Component::SafePointer<juce::Component> (&editor), apple = host.isAppleAudioUnitHost()]
    {
        if (safe != nullptr && apple)
            safe->resized();
    };
    juce::MessageManager::callAsync (relayout);
    for (int delay : kAppleHostLayoutDelaysMs)
        juce::Timer::callAfterDelay (delay, relayout);
}

void AudioUnitHolderSync::editorShown()
{
    if (! host.audioUnit)
        return;
    nudges = kNudges;
    // The sync object lives as long as the editor, which the safe pointer watches.
    juce::Timer::callAfterDelay (0, [safe = juce::Component::SafePointer<juce::Component> (&editor), this]
    {
        if (safe != nullptr)
            ensureHolderMatchesEditorSize();
    });
}
} // namespace vantrel
