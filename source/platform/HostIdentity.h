#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// Who runs the plug-in, as far as the editor's window handling cares: whether the wrapper is an
// Audio Unit, and whether the host is one of Apple's own (GarageBand, Logic, MainStage), whose
// holder views need the editor's size pushed to them and the canvas pinned to the top-left.
struct HostIdentity
{
    bool audioUnit = false;
    bool appleAudioUnitHost = false;

    // From the processor's wrapper type and the framework's host detection.
    static HostIdentity detect (juce::AudioProcessor::WrapperType wrapperType);

    bool isAppleAudioUnitHost() const noexcept { return audioUnit && appleAudioUnitHost; }
};
} // namespace vantrel
