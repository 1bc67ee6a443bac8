/*
 * Works out the host identity from the wrapper type, and asks the framework's host detection only
 * for Audio Unit wrappers.
 */
#include "platform/HostIdentity.h"

namespace vantrel
{
HostIdentity HostIdentity::detect (juce::AudioProcessor::WrapperType wrapperType)
{
    HostIdentity identity;
    identity.audioUnit = wrapperType == juce::AudioProcessor::wrapperType_AudioUnit
                         || wrapperType == juce::AudioProcessor::wrapperType_AudioUnitv3;
    // For any other wrapper, appleAudioUnitHost stays false.
    if (identity.audioUnit)
    {
        const juce::PluginHostType host;
        identity.appleAudioUnitHost = host.isGarageBand() || host.isLogic() || host.isMainStage();
    }
    return identity;
}
} // namespace vantrel
