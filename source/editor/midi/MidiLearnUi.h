#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
class VantrelAudioProcessor;

// The editor's side of MIDI learn (standalone application only): the learn switch, the "MIDI"
// indicator above the "EQ Settings" button, and picking the control the next controller message
// will drive, either a tagged control the user clicks or an area a settings page draws.
class MidiLearnUi
{
public:
    // `canvas` holds the controls and the indicator; `indicatorAnchor` is the "EQ Settings" button.
    MidiLearnUi (VantrelAudioProcessor& processor, juce::Component& canvas, const juce::Component& indicatorAnchor);
    ~MidiLearnUi();

    bool isAvailable() const;
    void setActive (bool on);
    void clearAssignments();

    // A click inside the canvas: the nearest parent tagged with "midiLearnId" is picked.
    void pickComponent (juce::Component* clicked);
    // A click on an area a page draws (a crossover handle, a curve box): true when it picked the
    // area's parameter, and so took the click.
    bool pickParameter (const char* parameterId);

    void layoutIndicator();
    juce::Label& getIndicator() noexcept { return indicator; }

private:
    struct Clicks;
    bool isLearning() const;

    VantrelAudioProcessor& processor;
    juce::Component& canvas;
    const juce::Component& indicatorAnchor;
    juce::Label indicator { {}, "MIDI" };
    std::unique_ptr<Clicks> clicks;
};
} // namespace vantrel
