// Renders every editor page at 100 % and 200 % into PNG files, for the documentation.
// Usage: vantrel-screenshots <output folder>

#include "editor/VantrelAudioProcessorEditor.h"
#include "processor/VantrelAudioProcessor.h"
#include "support/WindowManagerAtoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct Shot
{
    const char* name;
    std::function<void (vantrel::VantrelAudioProcessorEditor&, vantrel::VantrelAudioProcessor&)> show;
    bool standalone = false;
    // What is pictured: the editor itself unless said otherwise.
    std::function<juce::Image (vantrel::VantrelAudioProcessorEditor&)> capture = nullptr;
};

juce::Image editorImage (vantrel::VantrelAudioProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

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

// The editor with the main page's preset list open over it. The list is a window of its own, so
// the picture is the two drawn where they sit on the screen.
juce::Image withOpenPresetList (vantrel::VantrelAudioProcessorEditor& editor)
{
    // Where a host would show it, with room above for the list, which opens upwards.
    editor.addToDesktop (0);
    editor.setTopLeftPosition (200, 600);
    editor.setVisible (true);
    auto& combo = editor.getPresetControls().mainCombo;
    combo.showPopup();
    auto* list = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    const auto editorArea = editor.getScreenBounds();
    if (list == nullptr)
        return editorImage (editor);
    const auto listArea = list->getScreenBounds();
    const auto area = editorArea.getUnion (listArea);
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (image);
        g.drawImageAt (editorImage (editor), editorArea.getX() - area.getX(),
                       editorArea.getY() - area.getY());
        g.drawImageAt (list->createComponentSnapshot (list->getLocalBounds(), true, list->getDesktopScaleFactor()), listArea.getX() - area.getX(),
                       listArea.getY() - area.getY());
    }
    juce::PopupMenu::dismissAllActiveMenus();
    return image;
}

// Music playing: a few blocks of a tone through the processor, and the meter settled on it.
void showStripWithTone (vantrel::VantrelAudioProcessorEditor& editor, vantrel::VantrelAudioProcessor& processor)
{
    editor.setShowMainFilterGainUi (true);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    double phase = 0.0;
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / 48000.0)
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, i, (float) (0.35 * std::sin (phase) + 0.1 * std::sin (phase * 3.01)));
        processor.processBlock (buffer, midi);
    }
    auto& strip = editor.getMainPage().filterGainStrip;
    double now = 1000.0;
    strip.clockMs = [&now] { return now += 25.0; };
    for (int tick = 0; tick < 20; ++tick)
        editor.timerCallback();
    strip.clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

// The strip playing, with the pointer resting on its meter: the meter's tooltip shows.
void showStripWithTooltip (vantrel::VantrelAudioProcessorEditor& editor, vantrel::VantrelAudioProcessor& processor)
{
    showStripWithTone (editor, processor);
    editor.setGlobalTooltipsEnabled (true);
    auto& strip = editor.getMainPage().filterGainStrip;
    auto& tips = editor.getTooltips();
    juce::uint32 now = 1000;
    tips.clockMs = [&now] { return now; };
    tips.handleHoverTooltipMouseAt (editor.getLocalArea (&strip, strip.meterBar()).getCentre());
    now += vantrel::HoverTooltipOwner::kDelayMs;
    tips.timerTick();
    tips.clockMs = [] { return juce::Time::getMillisecondCounter(); };
}

// The standalone loop's custom-minutes dialog, as a double-click on the loop selector opens it.
juce::Image customMinutesDialog (vantrel::VantrelAudioProcessorEditor& editor)
{
    auto& selector = editor.getAutomationPanel().loopSelector;
    selector.showCustomMinutesDialog();
    auto* dialog = selector.getCustomMinutesDialog();
    if (dialog == nullptr)
        return editorImage (editor);
    const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f);
    dialog->exitModalState (0);
    return image;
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
    const vantrel::test::WindowManagerAtoms windowManager;
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "vantrel-screenshots: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const Shot shots[] = {
        { "main", [] (auto&, auto&) {} },
        { "main-presets-open", [] (auto&, auto&) {}, false, withOpenPresetList },
        { "main-extras", [] (auto& e, auto&) { e.setShowMainResonanceUi (true); } },
        { "main-strip", showStripWithTone },
        { "main-tooltip", showStripWithTooltip },
        { "eq-settings", [] (auto& e, auto&) { e.toggleSettingsOpen(); e.showSettingsPage (vantrel::VantrelAudioProcessorEditor::eqSettingsPage); } },
        { "filter-settings", [] (auto& e, auto&) { e.toggleSettingsOpen(); e.showSettingsPage (vantrel::VantrelAudioProcessorEditor::filterSettingsPage); } },
        { "program-settings", [] (auto& e, auto&) { e.navigateToProgramSettingsPage(); } },
        { "automation-panel", [] (auto& e, auto&) { showAutomationPanel (e); } },
        { "automation-panel-standalone", [] (auto& e, auto&) { showAutomationPanel (e); }, true },
        { "custom-minutes-dialog", [] (auto& e, auto&) { showAutomationPanel (e); }, true, customMinutesDialog },
    };

    int failures = 0;
    for (int percent : { 100, 200 })
    {
        for (const auto& shot : shots)
        {
            auto processor = makeProcessor (shot.standalone);
            auto editor = std::make_unique<vantrel::VantrelAudioProcessorEditor> (*processor);
            editor->setEditorUiScalePercent (percent);
            // The options one shot set are saved for the next.
            editor->setShowMainResonanceUi (false);
            editor->setShowMainFilterGainUi (false);
            editor->setGlobalTooltipsEnabled (false);
            shot.show (*editor, *processor);
            editor->timerCallback();
            const auto image = (shot.capture != nullptr ? shot.capture : editorImage) (*editor);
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
