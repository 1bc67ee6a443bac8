/*
 * Derives read-only, all-users options from the standalone ones and links the resulting file as
 * the fallback of the per-user settings; the caller owns that file and must keep it alive.
 */
#include "standalone/StandaloneSettings.h"

#include "platform/PlatformFolders.h"

namespace vantrel
{
std::unique_ptr<juce::PropertiesFile> attachAllUsersSettings (juce::ApplicationProperties& properties)
{
    auto options = platform::standaloneSettingsOptions();
    options.commonToAllUsers = true;
    options.doNotSave = true;
    auto allUsers = std::make_unique<juce::PropertiesFile> (platform::allUsersSettingsFile(), options);
    properties.getUserSettings()->setFallbackPropertySet (allUsers.get());
    return allUsers;
}
} // namespace vantrel
