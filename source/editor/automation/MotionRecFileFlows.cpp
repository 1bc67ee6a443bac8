/*
 * Runs the .more export and import flows through the shared file chooser launcher, starting in the
 * folder given by the settings callback. Export maps the chosen file to its target, asks before
 * overwriting a target the chooser did not warn about, then writes the processor's snapshot.
 * Import reads the chosen file and applies the snapshot through the processor. A success hands the
 * file name to the caller's callback, and a failure calls nothing.
 */
#include "editor/automation/MotionRecFileFlows.h"

#include "automation/MotionRecFile.h"
#include "editor/automation/YesNoBox.h"

namespace vantrel
{
namespace
{
constexpr const char* kExportTitle = "Export MotionRec (.more)";
constexpr const char* kImportTitle = "Import MotionRec (.more)";
constexpr const char* kPattern = "*.more";
} // namespace

MotionRecFileFlows::MotionRecFileFlows (MotionRecControl& p, FileChooserLauncher& c, std::function<juce::String()> folder,
                                        juce::Component& o)
    : processor (p), choosers (c), motionRecFolder (std::move (folder)), owner (o)
{
}

juce::File MotionRecFileFlows::startFolder() const
{
    // Without a folder callback the start folder is resolved from an empty string.
    return motionRecStartFolder (motionRecFolder != nullptr ? motionRecFolder() : juce::String());
}

void MotionRecFileFlows::exportFile (Succeeded succeeded)
{
    using Browser = juce::FileBrowserComponent;
    const FileChooserLauncher::Request request { kExportTitle, startFolder(), kPattern,
                                                 Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting };
    choosers.launch (request, [this, safe = juce::Component::SafePointer<juce::Component> (&owner), succeeded] (const juce::File& chosen)
    {
        // Nothing happens if the owner component is gone or the chooser returned no file, as when
        // it was cancelled.
        if (safe == nullptr || chosen.getFullPathName().isEmpty())
            return;
        // The chosen file, not the target, is passed on; writeExport maps it again to report the
        // target's name.
        const auto target = motionRecExportTarget (chosen);
        // The chooser warned about the name the user gave, not about the one with ".more" added.
        if (target != chosen && target.exists())
            askYesNo (owner, juce::MessageBoxIconType::WarningIcon, "File already exists",
                      "There's already a file called: " + target.getFullPathName() + "\n\nAre you sure you want to overwrite it?",
                      [this, chosen, succeeded] { writeExport (chosen, succeeded); });
        else
            writeExport (chosen, succeeded);
    });
}

void MotionRecFileFlows::writeExport (const juce::File& chosen, const Succeeded& succeeded)
{
    // The snapshot is taken when the write happens, after any overwrite question, so it holds the
    // state at that moment.
    if (exportMotionRecFile (chosen, processor.copyMotionRecSnapshot()).wasOk())
        succeeded (motionRecExportTarget (chosen).getFileName());
}

void MotionRecFileFlows::importFile (Succeeded succeeded)
{
    const FileChooserLauncher::Request request { kImportTitle, startFolder(), kPattern,
                                                 juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles };
    choosers.launch (request, [this, safe = juce::Component::SafePointer<juce::Component> (&owner), succeeded] (const juce::File& chosen)
    {
        if (safe == nullptr || chosen.getFullPathName().isEmpty())
            return;
        // The processor gets the snapshot through the callback, and the caller hears of it only
        // when the import reports ok.
        const auto result = importMotionRecFile (chosen, [this] (const MotionRecSnapshot& snapshot) { processor.applyMotionRecSnapshot (snapshot); });
        if (result.ok)
            succeeded (chosen.getFileName());
    });
}
} // namespace vantrel
