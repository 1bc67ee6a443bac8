// Renders every editor page at 100 % and 200 % into PNG files, for the documentation.
// Usage: vantrel-screenshots <output folder>

#include "editor/VantrelAudioProcessorEditor.h"
#include "processor/VantrelAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct Shot
{
    const char* name;
    std::function<void (vantrel::VantrelAudioProcessorEditor&)> show;
    bool standalone = false;
};

// A processor as the plug-in host or the standalone application makes it.
std::unique_ptr<vantrel::VantrelAudioProcessor> makeProcessor (bool standalone)
{
    if (standalone)
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<vantrel::VantrelAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor->prepareToPlay (48000.0, 512);
    return processor;
}

// The panel open with a few switches on, as during a performance.
void showAutomationPanel (vantrel::VantrelAudioProcessorEditor& editor)
{
    editor.toggleAutomationPanel();
    auto& panel = editor.getAutomationPanel();
    for (auto* button : { &panel.globalPower, &panel.lanes[0].read, &panel.lanes[1].read, &panel.lanes[3].write })
        button->setToggleState (true, juce::sendNotificationSync);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vantrel-screenshots <output folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "vantrel-screenshots: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const Shot shots[] = {
        { "main", [] (auto&) {} },
        { "main-extras", [] (auto& e) { e.setShowMainResonanceUi (true); } },
        { "eq-settings", [] (auto& e) { e.toggleSettingsOpen(); e.showSettingsPage (vantrel::VantrelAudioProcessorEditor::eqSettingsPage); } },
        { "filter-settings", [] (auto& e) { e.toggleSettingsOpen(); e.showSettingsPage (vantrel::VantrelAudioProcessorEditor::filterSettingsPage); } },
        { "program-settings", [] (auto& e) { e.navigateToProgramSettingsPage(); } },
        { "automation-panel", showAutomationPanel },
        { "automation-panel-standalone", showAutomationPanel, true },
    };

    int failures = 0;
    for (int percent : { 100, 200 })
    {
        for (const auto& shot : shots)
        {
            auto processor = makeProcessor (shot.standalone);
            auto editor = std::make_unique<vantrel::VantrelAudioProcessorEditor> (*processor);
            editor->setEditorUiScalePercent (percent);
            shot.show (*editor);
            editor->timerCallback();
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
            const auto file = folder.getChildFile (juce::String (shot.name) + "-" + juce::String (percent) + ".png");
            if (! writePng (image, file))
            {
                std::cerr << "vantrel-screenshots: cannot write " << file.getFullPathName() << "\n";
                ++failures;
            }
            else
            {
                std::cout << file.getFullPathName() << "\n";
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
