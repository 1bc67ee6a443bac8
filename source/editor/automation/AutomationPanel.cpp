/*
 * Builds the automation panel: per-lane read, write, power and clear buttons for four lanes,
 * global toggles, MotionRec import and export, and, when the processor runs the standalone
 * automation clock, a tempo readout and a loop selector. Button clicks are pushed to the processor
 * by syncAutomationUiToProcessor, while refreshFromProcessor pulls the processor's lane state back
 * into the toggles and shows played-back values on the main knobs and switches. The panel hooks
 * the main knobs' drag start and end, and the main switches' pointer and Return key, to detect
 * user touches that take a playing lane back from automation. When closed, its bounds shrink to
 * the grill hit area; when open, they grow to the union of the laid-out boxes, with the grill
 * layer, tempo readout and loop selector kept as the top three children.
 */
#include "editor/automation/AutomationPanel.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/automation/YesNoBox.h"
#include "editor/looks/RotaryRing.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "text/NumberText.h"

namespace vantrel
{
namespace
{
// Indexed by lane; lane 3 is the filter lane. The names are used to build the button tooltips.
const char* const kLaneNames[] = { "Low", "Mid", "High", "Filter" };

// Each RGB component scaled and truncated, alpha kept.
juce::Colour scaled (juce::Colour colour, int numerator, int denominator)
{
    // Integer division truncates: a component of 128 scaled by 5/6 gives 640 / 6 = 106.
    const auto scale = [numerator, denominator] (juce::uint8 c) { return (juce::uint8) (c * numerator / denominator); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
}

// Read and write toggles use green and red darkened to 5/6; the action on colour is darkGrey at
// 10/13.
const juce::Colour kReadOn = scaled (juce::Colours::green, 5, 6);
const juce::Colour kWriteOn = scaled (juce::Colours::red, 5, 6);
const juce::Colour kPowerOn = juce::Colours::deepskyblue;
const juce::Colour kActionOn = scaled (colours::darkGrey, 10, 13);
const juce::Colour kTempoColour = colours::white.withAlpha ((juce::uint8) 0xeb);
const juce::Colour kBackground = colours::darkGrey.withAlpha ((juce::uint8) 0xcc);
// The minimum width the tempo readout is measured for, so a shorter tempo text does not narrow the
// layout.
constexpr const char* kTempoWidthSample = "888.88";

juce::String tempoText (double bpm)
{
    // A NaN or infinite tempo is shown as 0 instead of being passed to the formatter.
    return fixedDecimalsText (std::isfinite (bpm) ? bpm : 0.0, 2);
}

void setToggle (juce::Button& button, bool on)
{
    // Without notification, so onClick does not fire; callers that change toggles this way sync
    // the processor themselves.
    button.setToggleState (on, juce::dontSendNotification);
}

// Whether showing `value` on a knob changes what the user sees: its pointer moves by at least half
// a device pixel along the ring the rotary looks draw, or its text changes.
bool changesVisibly (juce::Slider& knob, double value)
{
    // Worked case: ring radius 20, a 4.71-radian sweep and a 0.002 change in proportion give a
    // turn of 0.0094 radians, or 0.19 px; at scale 2 that is 0.38 px, below 0.5, so the value is
    // skipped unless its text differs.
    const double current = knob.getValue();
    if (value == current)
        return false;
    const float ringRadius = RotaryRing::of (knob).radius;
    const auto rotary = knob.getRotaryParameters();
    const double turn = std::abs (knob.valueToProportionOfLength (value) - knob.valueToProportionOfLength (current))
                        * (double) (rotary.endAngleRadians - rotary.startAngleRadians);
    return ringRadius * turn * juce::Component::getApproximateScaleFactorForComponent (&knob) >= 0.5
           || knob.getTextFromValue (value) != knob.getTextFromValue (current);
}

void showPlayed (juce::Slider& knob, double value)
{
    // Without notification, so a played value does not reach slider listeners as an edit.
    if (changesVisibly (knob, value))
        knob.setValue (value, juce::dontSendNotification);
}

// The main knobs repaint only what a turn changed.
void showPlayed (FineStepSlider& knob, double value)
{
    if (changesVisibly (knob, value))
        knob.showTurnedValue (value);
}
} // namespace

AutomationPanel::AutomationPanel (Setup setup)
    : loopSelector (setup.processor),
      processor (setup.processor),
      looks (setup.looks),
      controls (setup.controls),
      fileFlows (setup.processor, setup.choosers, std::move (setup.motionRecFolder), *this)
{
    // The panel itself lets clicks through while its children still take them, so empty panel area
    // does not block the page behind.
    setInterceptsMouseClicks (false, true);

    for (int lane = 0; lane < 4; ++lane)
    {
        auto& buttons = lanes[(size_t) lane];
        const juce::String name = kLaneNames[lane];
        // Every lane toggle re-sends all lanes' switches, which also re-derives the global read
        // and write states.
        wireToggle (buttons.read, kReadOn, name + " Automation Read", [this] { syncAutomationUiToProcessor(); });
        wireToggle (buttons.write, kWriteOn, name + " Automation Write", [this] { syncAutomationUiToProcessor(); });
        wireToggle (buttons.power, kPowerOn, name + " Automation Power", [this] { syncAutomationUiToProcessor(); });
        buttons.power.setName ("VantrelLaneAutomationPower");
        buttons.power.setLookAndFeel (&looks.automationPowerToggle);
        // Lane 3's clear also covers resonance and FILT on/off, hence its own tooltip; clearLane
        // runs only after the confirmation is accepted.
        wirePush (buttons.clear, lane == 3 ? "Clear filter automation (cutoff, resonance, FILT on/off)" : "Clear " + name + " automation",
                  [this, lane] { confirm (Confirm::lane, [this, lane] { clearLane (lane); }); });
    }

    // Sets all four lanes, then syncs; the sync recomputes globalRead from the lanes, so the two
    // stay consistent.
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
        // The sync comes before the commit, so the processor has already been told that power is
        // off.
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
    // Added hidden; applyVisibility shows it when the panel opens.
    addChildComponent (fileLabel);

    // Over the panel's controls; the standalone readouts go over it in turn.
    grillHitLayer.onPress = std::move (setup.onGrillPressed);
    addAndMakeVisible (grillHitLayer);
    // Added after the grill layer, so the tempo readout and loop selector sit over it.
    setupStandaloneAutomationControls();

    wireAutomatedControls();
    // A new editor's toggles are all off: opening it switches MotionRec off.
    syncAutomationUiToProcessor();
}

AutomationPanel::~AutomationPanel()
{
    // The main knobs and switches belong to the page, not the panel, and their hooks capture this,
    // so they are removed before the panel goes away.
    for (auto* button : controls.switches)
    {
        button->removeMouseListener (&switchClicks);
        button->removeKeyListener (&switchClicks);
    }
    for (juce::Slider* knob : std::initializer_list<juce::Slider*> { controls.knobs[0], controls.knobs[1], controls.knobs[2],
                                                                    controls.knobs[3], controls.resonanceKnobs[0], controls.resonanceKnobs[1] })
        knob->onDragStart = knob->onDragEnd = nullptr;
    // Reset to the default look before the looks objects they point at can be destroyed.
    for (auto& buttons : lanes)
        buttons.power.setLookAndFeel (nullptr);
    globalPower.setLookAndFeel (nullptr);
    loopSelector.setLookAndFeel (nullptr);
}

void AutomationPanel::wireToggle (juce::TextButton& button, juce::Colour onColour, const juce::String& tooltip, std::function<void()> clicked)
{
    // wirePush sets buttonOnColourId to kActionOn, so this colour must be set after the call to
    // override it.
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
    // Hidden until applyVisibility shows it.
    addChildComponent (button);
}

void AutomationPanel::setupStandaloneAutomationControls()
{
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
    // Loads the loop selector's text from the processor's state at construction.
    loopSelector.syncStandaloneLoopUiFromProcessor();
}

// Works through a pointer to member, so one loop serves read, write or power. It sends no
// notification, so callers must sync afterwards.
template <typename Member>
void AutomationPanel::setAllLanes (Member member, bool on)
{
    for (auto& buttons : lanes)
        setToggle (buttons.*member, on);
}

bool AutomationPanel::allLanes (juce::TextButton LaneButtons::*member) const
{
    // True only when all four lanes are on: read on for lanes 0 to 2 but off for lane 3 gives
    // false.
    return std::all_of (lanes.begin(), lanes.end(), [member] (const LaneButtons& b) { return (b.*member).getToggleState(); });
}

//==============================================================================
// Switches

void AutomationPanel::syncAutomationUiToProcessor()
{
    // Global read and write are derived from the lanes, while global power is a state of its own
    // and is sent as it stands.
    setToggle (globalRead, allLanes (&LaneButtons::read));
    setToggle (globalWrite, allLanes (&LaneButtons::write));
    processor.setAutomationGlobalPower (globalPower.getToggleState());
    for (int lane = 0; lane < 4; ++lane)
    {
        const auto& b = lanes[(size_t) lane];
        // Sends all four lanes on every call, whichever button changed.
        processor.setAutomationLaneSwitches (lane, b.power.getToggleState(), b.read.getToggleState(), b.write.getToggleState());
    }
}

void AutomationPanel::confirm (Confirm what, std::function<void()> onYes)
{
    const bool lane = what == Confirm::lane;
    askYesNo (*this, juce::MessageBoxIconType::QuestionIcon, lane ? "Clear lane automation" : "Clear all automation",
              lane ? "Clear recorded automation for this lane?" : "Clear recorded automation for all lanes?", std::move (onYes));
}

void AutomationPanel::clearLane (int lane)
{
    auto& b = lanes[(size_t) lane];
    // Global read and write are cleared too, since this lane no longer has read or write on.
    for (auto* button : { &b.power, &b.read, &b.write, &globalRead, &globalWrite })
        setToggle (*button, false);
    // The sync comes before the clear, so the processor stops reading and writing the lane before
    // its data goes.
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
    // The loaded file name no longer describes the cleared automation, so the label is emptied.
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
    // Channels 0 to 3 map to knobs 0 to 3; both resonance knobs share the resonance channel.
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
    // click callback, so the panel listens to the pointer and the keyboard instead.
    for (auto* button : controls.switches)
    {
        button->addMouseListener (&switchClicks, false);
        button->addKeyListener (&switchClicks);
    }
}

void AutomationPanel::SwitchClicks::mouseUp (const juce::MouseEvent& e)
{
    // Counts as a click only when released inside the button without a drag, as a button click
    // would.
    if (! e.mouseWasDraggedSinceMouseDown() && e.eventComponent->getLocalBounds().contains (e.getPosition()))
        activated (e.eventComponent);
}

bool AutomationPanel::SwitchClicks::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    // The framework's buttons take Return as a click; the button still gets the key.
    if (key.isKeyCode (juce::KeyPress::returnKey) && origin != nullptr && origin->isEnabled())
        activated (origin);
    // Returning false passes the key on, so the button still handles it.
    return false;
}

void AutomationPanel::SwitchClicks::activated (const juce::Component* button) const
{
    const auto& switches = panel.controls.switches;
    // The index in switches is the lane number.
    for (size_t lane = 0; lane < switches.size(); ++lane)
        if (switches[lane] == button)
            panel.switchClicked ((int) lane);
}

void AutomationPanel::beginTouch (int channel)
{
    // Marks the channel so mirrorPlayback stops moving it while the user holds it.
    touched[(size_t) channel] = true;
    processor.beginAutomationTouch (channel);
    // The hand-over happens only while global read is on.
    if (! globalRead.getToggleState())
        return;
    // Touching a control while it plays back hands it to the user.
    if (channel < 3)
    {
        auto& b = lanes[(size_t) channel];
        // A lane that is writing keeps its read state; otherwise lane read goes off and the whole
        // lane stops playing.
        if (! b.write.getToggleState())
        {
            setToggle (b.read, false);
            syncAutomationUiToProcessor();
        }
    }
    else
    {
        // For the filter cutoff and resonance channels, only that channel's read is turned off;
        // the filter lane's read toggle is left alone.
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
    // Lanes 0 to 2 test their own read toggle, while the filter lane tests global read and turns
    // off only the filter-on channel's read.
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
        // The filter lane shows read on when any of channels 3, 4 or 5 is reading.
        const bool reading = lane < 3 ? state.isChannelReading (lane)
                                      : state.isChannelReading (3) || state.isChannelReading (4) || state.isChannelReading (5);
        setToggle (b.read, reading);
        setToggle (b.write, state.isLaneWriting (lane));
        setToggle (b.power, state.isLanePowered (lane));
    }
    setToggle (globalPower, state.isGlobalPowerOn());
    // Derived after the lane toggles are set, so the globals match the fresh lane states.
    setToggle (globalRead, allLanes (&LaneButtons::read));
    setToggle (globalWrite, allLanes (&LaneButtons::write));

    mirrorPlayback();
    refreshStandaloneReadouts();
}

void AutomationPanel::mirrorPlayback()
{
    const auto& state = processor.getAutomationLanes();
    // Nothing is mirrored while global power is off or no lane shows read on.
    if (! state.isGlobalPowerOn())
        return;
    const bool anyLaneReads = std::any_of (lanes.begin(), lanes.end(), [] (const LaneButtons& b) { return b.read.getToggleState(); });
    if (! anyLaneReads)
        return;

    for (int lane = 0; lane < 4; ++lane)
    {
        const int channel = automationLane::switchChannel (lane);
        // A switch follows playback only for a powered lane that is not writing and is reading.
        const bool plays = state.isLanePowered (lane) && ! state.isLaneWriting (lane)
                           && (lane < 3 ? lanes[(size_t) lane].read.getToggleState() : state.isChannelReading (channel));
        if (plays)
            setToggle (*controls.switches[(size_t) lane], processor.getAutomationPlayedState (channel));
    }

    // Parameter changes are ignored around the knob updates, so the shown values are not taken as
    // edits; no return lies between the two calls.
    processor.setIgnoreParameterChanges (true);
    for (int channel = 0; channel < 5; ++channel)
    {
        // Skips channels the user is dragging, so playback does not fight the drag.
        if (touched[(size_t) channel] || ! state.isLanePowered (automationChannel::laneOf (channel)) || ! state.isChannelReading (channel))
            continue;
        const double value = processor.getAutomationPlayedValue (channel);
        // Channels 0 to 3 drive the four main knobs; channel 4 drives both resonance knobs.
        if (channel < 4)
            showPlayed (*controls.knobs[(size_t) channel], value);
        else
            for (auto* knob : controls.resonanceKnobs)
                showPlayed (*knob, value);
    }
    processor.setIgnoreParameterChanges (false);
}

void AutomationPanel::refreshStandaloneReadouts()
{
    // The processor may be prepared, and become the standalone application's, after the panel opened.
    if (processor.isStandaloneAutomationClock() != standaloneClock)
    {
        // Flips the cached flag to match, then shows or hides the standalone controls and lays the
        // panel out again.
        standaloneClock = ! standaloneClock;
        applyVisibility();
        updateLayout();
    }
    if (! standaloneClock)
        return;
    bool textChanged = false;
    if (const auto tempo = tempoText (processor.getDetectedTempo()); tempo != tempoReadout.getText())
    {
        tempoReadout.setText (tempo, juce::dontSendNotification);
        textChanged = true;
    }
    if (open)
        textChanged = loopSelector.refreshStandaloneLoopComboLabelText() || textChanged;
    // Relays out only when the measured widths differ from those used for the last layout.
    if (textChanged && showsStandaloneControls() && standaloneTextWidths() != laidOutWidths)
        updateLayout();
}

//==============================================================================
// Visibility, layout and drawing

void AutomationPanel::setOpen (bool shouldBeOpen)
{
    open = shouldBeOpen;
    // Re-reads the clock, since the processor may have changed since the last refresh.
    standaloneClock = processor.isStandaloneAutomationClock();
    applyVisibility();
    grillHitLayer.setPanelOpen (open);
    updateLayout();
}

void AutomationPanel::applyVisibility()
{
    for (auto& b : lanes)
        for (auto* button : { &b.read, &b.write, &b.power, &b.clear })
            button->setVisible (open);
    for (auto* c : std::initializer_list<juce::Component*> { &globalRead, &globalWrite, &globalPower, &clearAll, &exportButton,
                                                             &importButton, &fileLabel })
        c->setVisible (open);
    const bool standalone = showsStandaloneControls();
    for (auto* c : std::initializer_list<juce::Component*> { &tempoReadout, &loopSelector })
    {
        c->setVisible (standalone);
        // Shown per showsStandaloneControls, but enabled only while the processor runs the
        // standalone clock.
        c->setEnabled (standaloneClock);
    }
}

juce::Rectangle<int> AutomationPanel::automationGrillHitBounds() const
{
    return automationlayout::grillHitBounds (layout::main::automationBar, layout::main::presetCombo());
}

juce::String AutomationPanel::automationBarAreaTooltip() const
{
    // Empty while the panel is open or right after a press toggled it, so the tooltip does not pop
    // over a fresh toggle.
    return open || grillHitLayer.isJustToggled() ? juce::String() : juce::String (kAutomationBarTooltip);
}

automationlayout::TextWidths AutomationPanel::standaloneTextWidths() const
{
    const auto font = VantrelLookAndFeel::font (automationlayout::kReadoutFontHeight);
    automationlayout::TextWidths widths;
    widths.loopShortText = font.getStringWidthFloat (getStandaloneLoopShortButtonText (processor.getStandaloneLoopClock()));
    // At least the sample's width: a tempo of "120.00" measures narrower, so the sample's width is
    // used.
    widths.tempo = std::max (font.getStringWidthFloat (kTempoWidthSample), font.getStringWidthFloat (tempoReadout.getText()));
    return widths;
}

void AutomationPanel::updateLayout()
{
    const auto hit = automationGrillHitBounds();
    auto area = hit;
    // Closed, the geometry is emptied and the bounds stay on the grill hit area.
    if (! open)
    {
        geometry = {};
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
        laidOutWidths = showsStandaloneControls() ? standaloneTextWidths() : automationlayout::TextWidths {};
        geometry = automationlayout::layOut (anchors, showsStandaloneControls(), laidOutWidths);
        // Open, the bounds grow to cover the lane, file and global boxes and the grill hit area.
        area = geometry.laneBox.getUnion (geometry.fileBox).getUnion (geometry.globalBox).getUnion (hit);
    }

    auto shape = automationlayout::backgroundPath (geometry);
    // The path is built in canvas coordinates and moved into the panel's own, since paint draws in
    // local space.
    shape.applyTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
    // Repaints only when the shape actually changed.
    if (shape != background)
    {
        background = std::move (shape);
        repaint();
    }
    // Set before placeControls, which subtracts the new position from canvas rectangles.
    setBounds (area);
    placeControls();
    syncAutomationGrillHitLayerZOrder();
}

void AutomationPanel::placeControls()
{
    const auto origin = getPosition();
    // An empty rectangle gives zero bounds; any other is moved from canvas to panel coordinates.
    const auto place = [origin] (juce::Component& c, juce::Rectangle<int> r) { c.setBounds (r.isEmpty() ? juce::Rectangle<int>() : r - origin); };
    for (size_t lane = 0; lane < 4; ++lane)
    {
        auto& b = lanes[lane];
        const auto& r = geometry.lanes[lane];
        place (b.read, r.read);
        place (b.write, r.write);
        place (b.power, r.power);
        place (b.clear, r.clear);
    }
    place (globalRead, geometry.globalRead);
    place (globalWrite, geometry.globalWrite);
    place (clearAll, geometry.clearAll);
    place (globalPower, geometry.globalPower);
    place (importButton, geometry.importButton);
    place (exportButton, geometry.exportButton);
    place (fileLabel, geometry.fileLabel);
    place (loopSelector, geometry.loopSelector);
    place (tempoReadout, geometry.tempoReadout);
}

void AutomationPanel::syncAutomationGrillHitLayerZOrder()
{
    const auto hit = automationGrillHitBounds();
    grillHitLayer.setBounds (hit - getPosition());
    // The bar is given relative to the hit area, because the layer's own origin is the hit area's
    // corner.
    grillHitLayer.setBar (layout::main::automationBar - hit.getPosition());
    // Reordering repaints, so it happens only when something came in between.
    const int count = getNumChildComponents();
    // Expected order is grill layer, tempo readout, loop selector as the last three children; any
    // other order triggers the reorder.
    if (getIndexOfChildComponent (&grillHitLayer) != count - 3 || getIndexOfChildComponent (&tempoReadout) != count - 2
        || getIndexOfChildComponent (&loopSelector) != count - 1)
    {
        grillHitLayer.toFront (false);
        tempoReadout.toFront (false);
        loopSelector.toFront (false);
    }
}

void AutomationPanel::paint (juce::Graphics& g)
{
    // Nothing is drawn while the background path is empty.
    if (background.isEmpty())
        return;
    g.setColour (kBackground);
    g.fillPath (background);
}
} // namespace vantrel
