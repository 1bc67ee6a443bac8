#include "editor/automation/AutomationPanel.h"

#include "editor/Colours.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
namespace
{
const char* const kLaneNames[] = { "Low", "Mid", "High", "Filter" };

// Each RGB component scaled and truncated, alpha kept.
juce::Colour scaled (juce::Colour colour, int numerator, int denominator)
{
    const auto scale = [numerator, denominator] (juce::uint8 c) { return (juce::uint8) (c * numerator / denominator); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
}

const juce::Colour kReadOn = scaled (juce::Colours::green, 5, 6);
const juce::Colour kWriteOn = scaled (juce::Colours::red, 5, 6);
const juce::Colour kPowerOn = juce::Colours::deepskyblue;
const juce::Colour kActionOn = scaled (colours::darkGrey, 10, 13);
const juce::Colour kTempoColour = colours::white.withAlpha ((juce::uint8) 0xeb);
const juce::Colour kBackground = colours::darkGrey.withAlpha ((juce::uint8) 0xcc);
constexpr const char* kTempoWidthSample = "888.88";
const char* const kAutomationBarTooltip =
    "Automation Panel\nClick this bar to open or close the automation panel (lane read/write/power, globals).\n"
    "MotionRec is this plug-in's motion snapshot system: performances are exchanged as compact .more files "
    "via import and export in the strip when the panel is open.";

juce::String tempoText (double bpm)
{
    return juce::String (std::isfinite (bpm) ? bpm : 0.0, 2);
}

void setToggle (juce::Button& button, bool on)
{
    button.setToggleState (on, juce::dontSendNotification);
}
} // namespace

AutomationPanel::AutomationPanel (Setup setup)
    : loopSelector (setup.processor),
      processor (setup.processor),
      looks (setup.looks),
      controls (setup.controls),
      fileFlows (setup.processor, setup.choosers, std::move (setup.motionRecFolder), *this)
{
    setInterceptsMouseClicks (false, true);

    for (int lane = 0; lane < 4; ++lane)
    {
        auto& buttons = lanes[(size_t) lane];
        const juce::String name = kLaneNames[lane];
        wireToggle (buttons.read, kReadOn, name + " Automation Read", [this] { syncAutomationUiToProcessor(); });
        wireToggle (buttons.write, kWriteOn, name + " Automation Write", [this] { syncAutomationUiToProcessor(); });
        wireToggle (buttons.power, kPowerOn, name + " Automation Power", [this] { syncAutomationUiToProcessor(); });
        buttons.power.setName ("VantrelLaneAutomationPower");
        buttons.power.setLookAndFeel (&looks.automationPowerToggle);
        wirePush (buttons.clear, lane == 3 ? "Clear filter automation (cutoff, resonance, FILT on/off)" : "Clear " + name + " automation",
                  [this, lane] { confirm (Confirm::lane, [this, lane] { clearLane (lane); }); });
    }

    wireToggle (globalRead, kReadOn, "Global Automation Read", [this]
    {
        setAllLanes (&LaneButtons::read, globalRead.getToggleState());
        syncAutomationUiToProcessor();
    });
    wireToggle (globalWrite, kWriteOn, "Global Automation Write", [this]
    {
        setAllLanes (&LaneButtons::write, globalWrite.getToggleState());
        syncAutomationUiToProcessor();
    });
    wireToggle (globalPower, kPowerOn, "Global Automation Power", [this]
    {
        const bool on = globalPower.getToggleState();
        setAllLanes (&LaneButtons::power, on);
        syncAutomationUiToProcessor();
        if (! on)
            processor.commitPlayedValuesToParameters();
    });
    globalPower.setName ("VantrelGlobalAutomationPower");
    globalPower.setLookAndFeel (&looks.automationPowerToggle);
    wirePush (clearAll, "Clear all automation lanes", [this] { confirm (Confirm::all, [this] { clearEverything(); }); });

    exportButton.setButtonText (juce::String::fromUTF8 ("\xe2\x86\x91"));
    importButton.setButtonText (juce::String::fromUTF8 ("\xe2\x86\x93"));
    wirePush (exportButton, "Export MotionRec (.more)", [this] { fileFlows.exportFile ([this] (const juce::String& name) { setCurrentFileName (name); }); });
    wirePush (importButton, "Import MotionRec (.more)", [this] { fileFlows.importFile ([this] (const juce::String& name) { setCurrentFileName (name); }); });
    addChildComponent (fileLabel);

    // Over the panel's controls; the standalone readouts go over it in turn.
    grillHitLayer.onPress = std::move (setup.onGrillPressed);
    addAndMakeVisible (grillHitLayer);

    tempoReadout.setText (tempoText (processor.getDetectedTempo()), juce::dontSendNotification);
    tempoReadout.setColour (juce::Label::textColourId, kTempoColour);
    tempoReadout.setFont (VantrelLookAndFeel::font (automationlayout::kReadoutFontHeight));
    tempoReadout.setJustificationType (juce::Justification::centredLeft);
    tempoReadout.setBorderSize ({});
    tempoReadout.setInterceptsMouseClicks (false, false); // a click on it reaches the grill
    tempoReadout.setTooltip ("Auto-detected tempo from audio (standalone).");
    addChildComponent (tempoReadout);

    loopSelector.setLookAndFeel (&looks.standaloneLoopCombo);
    loopSelector.setTooltip ("Loop length: click the readout to open the list (full names in menu). Double-click for custom minutes. "
                             "Click empty grill or BPM area to retract the automation panel.");
    addChildComponent (loopSelector);
    loopSelector.syncStandaloneLoopUiFromProcessor();

    wireAutomatedControls();
    // A new editor's toggles are all off: opening it switches MotionRec off.
    syncAutomationUiToProcessor();
}

AutomationPanel::~AutomationPanel()
{
    for (auto* button : controls.switches)
        button->removeMouseListener (&switchClicks);
    for (auto* knob : { controls.knobs[0], controls.knobs[1], controls.knobs[2], controls.knobs[3], controls.resonanceKnobs[0],
                        controls.resonanceKnobs[1] })
        knob->onDragStart = knob->onDragEnd = nullptr;
    for (auto& buttons : lanes)
        buttons.power.setLookAndFeel (nullptr);
    globalPower.setLookAndFeel (nullptr);
    loopSelector.setLookAndFeel (nullptr);
}

void AutomationPanel::wireToggle (juce::TextButton& button, juce::Colour onColour, const juce::String& tooltip, std::function<void()> clicked)
{
    button.setClickingTogglesState (true);
    wirePush (button, tooltip, std::move (clicked));
    button.setColour (juce::TextButton::buttonOnColourId, onColour);
}

void AutomationPanel::wirePush (juce::TextButton& button, const juce::String& tooltip, std::function<void()> clicked)
{
    button.setColour (juce::TextButton::buttonColourId, colours::black);
    button.setColour (juce::TextButton::buttonOnColourId, kActionOn);
    button.setColour (juce::TextButton::textColourOffId, colours::white.withAlpha ((juce::uint8) 0xcc));
    button.setColour (juce::TextButton::textColourOnId, colours::white);
    button.setTooltip (tooltip);
    button.onClick = std::move (clicked);
    addChildComponent (button);
}

template <typename Member>
void AutomationPanel::setAllLanes (Member member, bool on)
{
    for (auto& buttons : lanes)
        setToggle (buttons.*member, on);
}

//==============================================================================
// Switches

void AutomationPanel::syncAutomationUiToProcessor()
{
    const auto all = [this] (juce::TextButton LaneButtons::*member)
    {
        return std::all_of (lanes.begin(), lanes.end(), [member] (const LaneButtons& b) { return (b.*member).getToggleState(); });
    };
    setToggle (globalRead, all (&LaneButtons::read));
    setToggle (globalWrite, all (&LaneButtons::write));
    processor.setAutomationGlobalPower (globalPower.getToggleState());
    for (int lane = 0; lane < 4; ++lane)
    {
        const auto& b = lanes[(size_t) lane];
        processor.setAutomationLaneSwitches (lane, b.power.getToggleState(), b.read.getToggleState(), b.write.getToggleState());
    }
}

void AutomationPanel::confirm (Confirm what, std::function<void()> onYes)
{
    const bool lane = what == Confirm::lane;
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::QuestionIcon)
                             .withTitle (lane ? "Clear lane automation" : "Clear all automation")
                             .withMessage (lane ? "Clear recorded automation for this lane?" : "Clear recorded automation for all lanes?")
                             .withButton ("Yes")
                             .withButton ("No")
                             .withAssociatedComponent (findParentComponentOfClass<juce::AudioProcessorEditor>());
    juce::AlertWindow::showAsync (options, [safe = SafePointer<AutomationPanel> (this), onYes = std::move (onYes)] (int result)
    {
        if (safe != nullptr && result == 1)
            onYes();
    });
}

void AutomationPanel::clearLane (int lane)
{
    auto& b = lanes[(size_t) lane];
    for (auto* button : { &b.power, &b.read, &b.write, &globalRead, &globalWrite })
        setToggle (*button, false);
    syncAutomationUiToProcessor();
    processor.clearAutomationLane (lane);
}

void AutomationPanel::clearEverything()
{
    for (auto& b : lanes)
        for (auto* button : { &b.power, &b.read, &b.write })
            setToggle (*button, false);
    for (auto* button : { &globalPower, &globalRead, &globalWrite })
        setToggle (*button, false);
    syncAutomationUiToProcessor();
    processor.clearAllAutomation();
    setCurrentFileName ({});
}

void AutomationPanel::setCurrentFileName (const juce::String& name)
{
    currentFileName = name;
    fileLabel.setFileName (name);
    fileLabel.repaint();
}

//==============================================================================
// The main controls: touch and punch-out

void AutomationPanel::wireAutomatedControls()
{
    for (int channel = 0; channel < 4; ++channel)
    {
        auto* knob = controls.knobs[(size_t) channel];
        knob->onDragStart = [this, channel] { beginTouch (channel); };
        knob->onDragEnd = [this, channel] { endTouch (channel); };
    }
    for (auto* knob : controls.resonanceKnobs)
    {
        knob->onDragStart = [this] { beginTouch (automationChannel::resonance); };
        knob->onDragEnd = [this] { endTouch (automationChannel::resonance); };
    }
    // Only the user's clicks count: a parameter change turns these buttons through the same
    // click callback, so the panel listens to the pointer instead.
    for (auto* button : controls.switches)
        button->addMouseListener (&switchClicks, false);
}

void AutomationPanel::SwitchClicks::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || ! e.eventComponent->getLocalBounds().contains (e.getPosition()))
        return;
    const auto& switches = panel.controls.switches;
    for (size_t lane = 0; lane < switches.size(); ++lane)
        if (switches[lane] == e.eventComponent)
            panel.switchClicked ((int) lane);
}

void AutomationPanel::beginTouch (int channel)
{
    touched[(size_t) channel] = true;
    processor.beginAutomationTouch (channel);
    if (! globalRead.getToggleState())
        return;
    // Touching a control while it plays back hands it to the user.
    if (channel < 3)
    {
        auto& b = lanes[(size_t) channel];
        if (! b.write.getToggleState())
        {
            setToggle (b.read, false);
            syncAutomationUiToProcessor();
        }
    }
    else
    {
        processor.setAutomationChannelRead (channel, false);
    }
}

void AutomationPanel::endTouch (int channel)
{
    touched[(size_t) channel] = false;
    processor.endAutomationTouch (channel);
}

void AutomationPanel::switchClicked (int lane)
{
    if (lane < 3)
    {
        if (lanes[(size_t) lane].read.getToggleState())
        {
            setToggle (lanes[(size_t) lane].read, false);
            syncAutomationUiToProcessor();
        }
    }
    else if (globalRead.getToggleState())
    {
        processor.setAutomationChannelRead (automationChannel::filterOn, false);
    }
}

//==============================================================================
// Timer upkeep

void AutomationPanel::refreshFromProcessor()
{
    const auto& state = processor.getAutomationLanes();
    for (int lane = 0; lane < 4; ++lane)
    {
        auto& b = lanes[(size_t) lane];
        const bool reading = lane < 3 ? state.isChannelReading (lane)
                                      : state.isChannelReading (3) || state.isChannelReading (4) || state.isChannelReading (5);
        setToggle (b.read, reading);
        setToggle (b.write, state.isLaneWriting (lane));
        setToggle (b.power, state.isLanePowered (lane));
    }
    setToggle (globalPower, state.isGlobalPowerOn());
    const auto all = [this] (juce::TextButton LaneButtons::*member)
    {
        return std::all_of (lanes.begin(), lanes.end(), [member] (const LaneButtons& b) { return (b.*member).getToggleState(); });
    };
    setToggle (globalRead, all (&LaneButtons::read));
    setToggle (globalWrite, all (&LaneButtons::write));

    mirrorPlayback();
    refreshStandaloneReadouts();
}

void AutomationPanel::mirrorPlayback()
{
    const auto& state = processor.getAutomationLanes();
    if (! state.isGlobalPowerOn())
        return;
    const bool anyLaneReads = std::any_of (lanes.begin(), lanes.end(), [] (const LaneButtons& b) { return b.read.getToggleState(); });
    if (! anyLaneReads)
        return;

    for (int lane = 0; lane < 4; ++lane)
    {
        const int channel = automationLane::switchChannel (lane);
        const bool plays = state.isLanePowered (lane) && ! state.isLaneWriting (lane)
                           && (lane < 3 ? lanes[(size_t) lane].read.getToggleState() : state.isChannelReading (channel));
        if (plays)
            setToggle (*controls.switches[(size_t) lane], processor.getAutomationPlayedState (channel));
    }

    processor.setIgnoreParameterChanges (true);
    for (int channel = 0; channel < 5; ++channel)
    {
        if (touched[(size_t) channel] || ! state.isLanePowered (automationChannel::laneOf (channel)) || ! state.isChannelReading (channel))
            continue;
        const double value = processor.getAutomationPlayedValue (channel);
        if (channel < 4)
            controls.knobs[(size_t) channel]->setValue (value, juce::dontSendNotification);
        else
            for (auto* knob : controls.resonanceKnobs)
                knob->setValue (value, juce::dontSendNotification);
    }
    processor.setIgnoreParameterChanges (false);
}

bool AutomationPanel::showsStandaloneControls() const
{
    return open && processor.isStandaloneAutomationClock();
}

void AutomationPanel::refreshStandaloneReadouts()
{
    if (! processor.isStandaloneAutomationClock())
        return;
    loopSelector.setEnabled (true);
    bool relayout = false;
    const auto tempo = tempoText (processor.getDetectedTempo());
    if (tempo != tempoReadout.getText())
    {
        tempoReadout.setText (tempo, juce::dontSendNotification);
        relayout = true;
    }
    if (open)
        relayout = loopSelector.refreshStandaloneLoopComboLabelText() || relayout;
    if (relayout && open)
        resized();
}

//==============================================================================
// Layout and drawing

void AutomationPanel::setOpen (bool shouldBeOpen)
{
    open = shouldBeOpen;
    for (auto& b : lanes)
        for (auto* button : { &b.read, &b.write, &b.power, &b.clear })
            button->setVisible (open);
    for (auto* c : std::initializer_list<juce::Component*> { &globalRead, &globalWrite, &globalPower, &clearAll, &exportButton,
                                                             &importButton, &fileLabel })
        c->setVisible (open);
    const bool standalone = showsStandaloneControls();
    tempoReadout.setVisible (standalone);
    loopSelector.setVisible (standalone);
    loopSelector.setEnabled (standalone);
    grillHitLayer.setPanelOpen (open);
    resized();
    repaint();
}

juce::String AutomationPanel::automationBarAreaTooltip() const
{
    return open ? juce::String() : juce::String (kAutomationBarTooltip);
}

juce::Rectangle<int> AutomationPanel::automationGrillHitBounds() const
{
    return automationlayout::grillHitBounds (layout::main::automationBar, layout::main::presetCombo());
}

void AutomationPanel::resized()
{
    grillHitLayer.setBar (layout::main::automationBar);
    grillHitLayer.setBounds (automationGrillHitBounds());

    if (! open)
    {
        geometry = {};
        background.clear();
    }
    else
    {
        automationlayout::Anchors anchors;
        anchors.bar = layout::main::automationBar;
        for (size_t i = 0; i < 3; ++i)
            anchors.killCentreX[i] = controls.switches[i]->getBounds().getCentreX();
        anchors.filterKnob = controls.knobs[3]->getBounds();
        anchors.filterOnButton = controls.switches[3]->getBounds();
        anchors.presetCombo = layout::main::presetCombo();

        const auto font = VantrelLookAndFeel::font (automationlayout::kReadoutFontHeight);
        automationlayout::TextWidths widths;
        widths.loopShortText = font.getStringWidthFloat (getStandaloneLoopShortButtonText (processor.getStandaloneLoopClock()));
        widths.tempo = std::max (font.getStringWidthFloat (kTempoWidthSample), font.getStringWidthFloat (tempoReadout.getText()));
        geometry = automationlayout::layOut (anchors, showsStandaloneControls(), widths);
        background = automationlayout::backgroundPath (geometry);
    }

    for (size_t lane = 0; lane < 4; ++lane)
    {
        auto& b = lanes[lane];
        const auto& r = geometry.lanes[lane];
        b.read.setBounds (r.read);
        b.write.setBounds (r.write);
        b.power.setBounds (r.power);
        b.clear.setBounds (r.clear);
    }
    globalRead.setBounds (geometry.globalRead);
    globalWrite.setBounds (geometry.globalWrite);
    clearAll.setBounds (geometry.clearAll);
    globalPower.setBounds (geometry.globalPower);
    importButton.setBounds (geometry.importButton);
    exportButton.setBounds (geometry.exportButton);
    fileLabel.setBounds (geometry.fileLabel);
    loopSelector.setBounds (geometry.loopSelector);
    tempoReadout.setBounds (geometry.tempoReadout);
}

void AutomationPanel::paint (juce::Graphics& g)
{
    if (background.isEmpty())
        return;
    g.setColour (kBackground);
    g.fillPath (background);
}
} // namespace vantrel
