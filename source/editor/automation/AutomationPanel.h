#pragma once

#include "automation/MotionRecControl.h"
#include "editor/EditorLooks.h"
#include "editor/FileChooserLauncher.h"
#include "editor/automation/AutomationGrillHitLayer.h"
#include "editor/automation/AutomationPanelLayout.h"
#include "editor/automation/MotionRecFileFlows.h"
#include "editor/automation/MotionRecFileLabel.h"
#include "editor/automation/StandaloneLoopLengthComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The controls MotionRec plays onto and hears from: the panel mirrors playback onto them and
// hands control back to the user when one is touched while its lane reads.
struct AutomatedControlSet
{
    // lowGain, midGain, highGain, filter: the main page's knobs (channels 0-3).
    std::array<juce::Slider*, 4> knobs {};
    // Both resonance knobs (channel 4): the main page's and the Filter Settings page's.
    std::array<juce::Slider*, 2> resonanceKnobs {};
    // "LOW", "MID", "HIGH" and "FILT" (channels 0, 1, 2 and 5).
    std::array<juce::Button*, 4> switches {};
};

// The automation panel: lane and global Power, Read and Write, Clear, export and import of .more
// files with the current file's name, and in the standalone application the detected tempo and
// the loop length. It opens and retracts over the lower main page around the automation bar,
// which it draws and whose clicks it takes. It spans the canvas but takes clicks only on its
// controls. Message thread only.
class AutomationPanel : public juce::Component
{
public:
    struct Setup
    {
        MotionRecControl& processor;
        EditorLooks& looks;
        FileChooserLauncher& choosers;
        AutomatedControlSet controls;
        std::function<juce::String()> motionRecFolder; // the folder setting of Program Settings
        std::function<void()> onGrillPressed;          // the editor opens or retracts the panel
    };

    explicit AutomationPanel (Setup setup);
    ~AutomationPanel() override;

    // The editor keeps the open flag; the panel shows and lays out its controls after it.
    void setOpen (bool open);
    bool isOpen() const noexcept { return open; }

    // Pushes every toggle's state to the processor.
    void syncAutomationUiToProcessor();
    // Timer upkeep: the buttons follow the processor, playback moves the controls, and the
    // standalone readouts refresh.
    void refreshFromProcessor();

    juce::Rectangle<int> automationGrillHitBounds() const;
    // The automation bar's tooltip for the editor's tooltip owner: only while the panel is closed.
    juce::String automationBarAreaTooltip() const;
    const juce::String& getCurrentFileName() const noexcept { return currentFileName; }

    struct LaneButtons
    {
        juce::TextButton read { "R" }, write { "W" }, power, clear { "C" };
    };
    std::array<LaneButtons, 4> lanes;
    juce::TextButton globalRead { "R" }, globalWrite { "W" }, globalPower, clearAll { "C" };
    juce::TextButton exportButton, importButton;
    MotionRecFileLabel fileLabel;
    juce::Label tempoReadout;
    StandaloneLoopLengthComboBox loopSelector;
    AutomationGrillHitLayer grillHitLayer;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    enum class Confirm
    {
        lane,
        all
    };

    void wireToggle (juce::TextButton& button, juce::Colour onColour, const juce::String& tooltip, std::function<void()> clicked);
    void wirePush (juce::TextButton& button, const juce::String& tooltip, std::function<void()> clicked);
    void wireAutomatedControls();
    void confirm (Confirm what, std::function<void()> onYes);
    void clearLane (int lane);
    void clearEverything();
    void setCurrentFileName (const juce::String& name);
    void beginTouch (int channel);
    void endTouch (int channel);
    void switchClicked (int lane);
    void mirrorPlayback();
    void refreshStandaloneReadouts();
    bool showsStandaloneControls() const;
    template <typename Member>
    void setAllLanes (Member member, bool on);

    // Hears the pointer on the kill and "FILT" buttons.
    struct SwitchClicks : juce::MouseListener
    {
        explicit SwitchClicks (AutomationPanel& p) : panel (p) {}
        void mouseUp (const juce::MouseEvent&) override;
        AutomationPanel& panel;
    };

    MotionRecControl& processor;
    EditorLooks& looks;
    AutomatedControlSet controls;
    MotionRecFileFlows fileFlows;
    bool open = false;
    juce::String currentFileName;
    std::array<bool, 5> touched {}; // channels 0-4, dragged by the user right now
    SwitchClicks switchClicks { *this };
    automationlayout::Geometry geometry;
    juce::Path background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationPanel)
};
} // namespace vantrel
