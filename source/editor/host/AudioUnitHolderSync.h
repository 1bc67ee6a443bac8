#pragma once

#include "platform/HostIdentity.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// Keeps an Audio Unit host's holder view in step with the editor's size: the editor's size is
// pushed until the holder agrees, with a one-unit nudge that makes the holder read it again (at
// most 24 times), and Apple's hosts get deferred layouts while they settle. Does nothing for
// other wrappers. Message thread only.
class AudioUnitHolderSync
{
public:
    static constexpr int kNudges = 24;

    // `nominalSize` gives the editor's size for its current scale.
    AudioUnitHolderSync (juce::Component& editor, HostIdentity host, std::function<juce::Rectangle<int>()> nominalSize);

    void ensureHolderMatchesEditorSize();
    void scheduleDeferredLayouts();
    // The editor was shown: the nudges start afresh and one check runs from the message loop.
    void editorShown();

    bool isNudging() const noexcept { return nudging; }
    int nudgesLeft() const noexcept { return nudges; }

private:
    juce::Component& editor;
    const HostIdentity host;
    std::function<juce::Rectangle<int>()> nominalSize;
    int nudges = kNudges;
    bool nudging = false;
};
} // namespace vantrel
