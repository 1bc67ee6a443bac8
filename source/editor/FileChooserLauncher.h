#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// Opens the platform's file and folder choosers for the editor, asynchronously. Tests replace
// `launch`, so that every flow behind a chooser runs without a desktop.
class FileChooserLauncher
{
public:
    struct Request
    {
        juce::String title;
        juce::File start;
        juce::String pattern = "*";
        int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    };
    // Called with the chosen local file, or with an empty File when the user cancelled or chose
    // something that is not a local file.
    using Picked = std::function<void (const juce::File&)>;

    std::function<void (const Request&, Picked)> launch = [this] (const Request& request, Picked picked)
    { launchNative (request, std::move (picked)); };

    // The chooser's result as a local file, or an empty File.
    static juce::File localFileOf (const juce::URL& result);

private:
    void launchNative (const Request& request, Picked picked);

    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace vantrel
