#pragma once

#include <juce_core/juce_core.h>

namespace vantrel
{
// Moves a settings file from where older versions kept it, when only the old one exists: a move,
// or a copy followed by deleting the old file when the move fails. Reports nothing; on failure the
// old file stays where it is.
void migrateLegacySettingsFile (const juce::File& older, const juce::File& newer);
} // namespace vantrel
