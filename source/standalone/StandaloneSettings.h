#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace vantrel
{
// Opens the all-users settings file (platform::allUsersSettingsFile) read-only and makes it the
// fallback of the per-user settings that `properties` holds, in place of the framework's own
// choice, which on Linux lies under /var. The returned file must outlive the properties' use.
std::unique_ptr<juce::PropertiesFile> attachAllUsersSettings (juce::ApplicationProperties& properties);
} // namespace vantrel
