#pragma once

#include "automation/MotionRecControl.h"
#include "editor/EditorLooks.h"
#include "editor/FileChooserLauncher.h"
#include "editor/controls/FineStepSlider.h"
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
    std::array<FineStepSlider*, 4> knobs {};
    // Both resonance knobs (channel 4): the main page's and the Filter Settings page's.
    std::array<juce::Slider*, 2> resonanceKnobs {};
    // "LOW", "MID", "HIGH" and "FILT" (channels 0, 1, 2 and 5).
    std::array<juce::Button*, 4> switches {};
};

// The automation panel: lane and global Power, Read and Write, Clear, export and import of .more
// files with the current file's name, and in the standalone application the detected tempo and
// the loop length. It opens and retracts over the lower main page around the automation bar,
// which it draws and whose clicks it takes. Its bounds are the boxes it shows (only the bar while
// retracted), so the rest of the canvas never paints or hit-tests through it. Message thread only.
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
    // Places the panel and its controls on the canvas, after the main page's controls it hangs from.
    void updateLayout();

    // Pushes every toggle's state to the processor.
    void syncAutomationUiToProcessor();
    // Timer upkeep: the buttons follow the processor, playback moves the controls, and the
    // standalone controls follow the loop clock.
    void refreshFromProcessor();

    juce::Rectangle<int> automationGrillHitBounds() const;
    const juce::String& getCurrentFileName() const noexcept { return currentFileName; }
    // The automation bar's tooltip for the editor's tooltip owner, who shows it over
    // automationGrillHitBounds(): only while the panel is closed, and not between a press that
    // toggled the panel and the next pointer move. Empty when it is not to be shown.
    juce::String automationBarAreaTooltip() const;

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

private:
    enum class Confirm
    {
        lane,
        all
    };

    void wireToggle (juce::TextButton& button, juce::Colour onColour, const juce::String& tooltip, std::function<void()> clicked);
    void wirePush (juce::TextButton& button, const juce::String& tooltip, std::function<void()> clicked);
    void setupStandaloneAutomationControls();
    void wireAutomatedControls();
    // The grill hit layer over the bar and in front of the panel; the standalone readouts in
    // front of it.
    void syncAutomationGrillHitLayerZOrder();
    void confirm (Confirm what, std::function<void()> onYes);
    void clearLane (int lane);
    void clearEverything();
    void setCurrentFileName (const juce::String& name);
    void beginTouch (int channel);
    void endTouch (int channel);
    void switchClicked (int lane);
    void mirrorPlayback();
    void refreshStandaloneReadouts();
    bool showsStandaloneControls() const noexcept { return open && standaloneClock; }
    void applyVisibility();
    automationlayout::TextWidths standaloneTextWidths() const;
    void placeControls();
    bool allLanes (juce::TextButton LaneButtons::*member) const;
    template <typename Member>
    void setAllLanes (Member member, bool on);

    // Hears the user on the kill and "FILT" buttons: a click, or Return while one has the focus.
    struct SwitchClicks : juce::MouseListener, juce::KeyListener
    {
        explicit SwitchClicks (AutomationPanel& p) : panel (p) {}
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;
        void activated (const juce::Component* button) const;
        AutomationPanel& panel;
    };

    MotionRecControl& processor;
    EditorLooks& looks;
    AutomatedControlSet controls;
    MotionRecFileFlows fileFlows;
    bool open = false;
    bool standaloneClock = false; // the processor's loop clock as last seen
    juce::String currentFileName;
    std::array<bool, 5> touched {}; // channels 0-4, dragged by the user right now
    SwitchClicks switchClicks { *this };
    automationlayout::Geometry geometry; // in canvas units
    automationlayout::TextWidths laidOutWidths; // what the standalone controls were sized by
    juce::Path background;               // in the panel's own coordinates

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationPanel)
};
} // namespace vantrel
