/*
 * Launches the platform chooser asynchronously and hands the callback the picked local file, or an
 * empty File when the result is empty or not local.
 */
#include "editor/FileChooserLauncher.h"

namespace vantrel
{
juce::File FileChooserLauncher::localFileOf (const juce::URL& result)
{
    if (result.isEmpty() || ! result.isLocalFile())
        return {};
    return result.getLocalFile();
}

void FileChooserLauncher::launchNative (const Request& request, Picked picked)
{
    // Kept as a member so the chooser outlives this call until its asynchronous callback runs.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.start, request.pattern);
    chooser->launchAsync (request.flags, [picked = std::move (picked)] (const juce::FileChooser& finished)
    { picked (localFileOf (finished.getURLResult())); });
}
} // namespace vantrel
