#pragma once

#include "automation/MotionRecControl.h"
#include "editor/FileChooserLauncher.h"

namespace vantrel
{
// Export and import of .more files as the user meets them: a chooser opening in the MotionRec
// folder, then the file work. Failures change nothing and show nothing; a success reports the
// file's name. Replacing an existing file the chooser did not warn about needs a "Yes" first.
class MotionRecFileFlows
{
public:
    using Succeeded = std::function<void (const juce::String& fileName)>;

    // `owner` guards the choosers' late answers: they do nothing once it is gone.
    MotionRecFileFlows (MotionRecControl& processor, FileChooserLauncher& choosers, std::function<juce::String()> motionRecFolder,
                        juce::Component& owner);

    void exportFile (Succeeded succeeded);
    void importFile (Succeeded succeeded);

private:
    juce::File startFolder() const;
    void writeExport (const juce::File& chosen, const Succeeded& succeeded);

    MotionRecControl& processor;
    FileChooserLauncher& choosers;
    std::function<juce::String()> motionRecFolder;
    juce::Component& owner;
};
} // namespace vantrel
