/*
 * Stops at the first step that is not needed or that fails, so an existing new file is never
 * overwritten and the old file is deleted only after a copy succeeds.
 */
#include "standalone/SettingsMigration.h"

namespace vantrel
{
void migrateLegacySettingsFile (const juce::File& older, const juce::File& newer)
{
    if (! older.existsAsFile() || newer.existsAsFile())
        return;
    if (! newer.getParentDirectory().createDirectory())
        return;
    if (older.moveFileTo (newer))
        return;
    if (older.copyFileTo (newer))
        older.deleteFile();
}
} // namespace vantrel
