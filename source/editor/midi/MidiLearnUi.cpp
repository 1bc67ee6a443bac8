/*
 * Lets the user pick a control for MIDI learn by clicking it, and shows an indicator label while
 * learning is on. A Clicks listener on the canvas forwards each mouse-down to pickComponent.
 * pickComponent finds the nearest midiLearnId property and sets it as the processor's pending
 * parameter. Learning state lives in the processor, and this class only reads and writes it.
 * layoutIndicator must be called after a change to show or hide the label.
 */
#include "editor/midi/MidiLearnUi.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "midi/MidiLearnMap.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
// Sees every mouse-down inside the canvas, so that a click on a control can pick it for MIDI learn
// while the control still gets the click.
struct MidiLearnUi::Clicks : juce::MouseListener
{
    explicit Clicks (MidiLearnUi& o) : owner (o) {}
    void mouseDown (const juce::MouseEvent& e) override { owner.pickComponent (e.eventComponent); }
    MidiLearnUi& owner;
};

MidiLearnUi::MidiLearnUi (VantrelAudioProcessor& p, juce::Component& c, const juce::Component& anchor)
    : processor (p), canvas (c), indicatorAnchor (anchor), clicks (std::make_unique<Clicks> (*this))
{
    indicator.setFont (VantrelLookAndFeel::font (10.0f, true));
    indicator.setColour (juce::Label::textColourId, colours::midiIndicator);
    indicator.setJustificationType (juce::Justification::centred);
    // The indicator lets clicks pass through to the controls beneath it.
    indicator.setInterceptsMouseClicks (false, false);
    // Added hidden; layoutIndicator shows it.
    canvas.addChildComponent (indicator);
    // The true flag delivers mouse-downs from every nested child. The destructor removes the
    // listener before clicks is destroyed.
    canvas.addMouseListener (clicks.get(), true);
}

MidiLearnUi::~MidiLearnUi()
{
    canvas.removeMouseListener (clicks.get());
}

bool MidiLearnUi::isAvailable() const
{
    // Learning is offered only while the processor runs its standalone automation clock.
    return processor.isStandaloneAutomationClock();
}

bool MidiLearnUi::isLearning() const
{
    return isAvailable() && processor.isMidiLearnActive();
}

void MidiLearnUi::setActive (bool on)
{
    processor.setMidiLearnActive (on);
    if (! on)
        processor.setMidiLearnPendingParameterId ({});
    layoutIndicator();
}

void MidiLearnUi::clearAssignments()
{
    processor.midiLearnMap.clearMappings();
    // Mappings are not parameters, so the host is told only that non-parameter state changed.
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
}

void MidiLearnUi::pickComponent (juce::Component* clicked)
{
    if (! isLearning())
        return;
    // Walks from the clicked component up to, but not including, the canvas.
    for (auto* c = clicked; c != nullptr && c != &canvas; c = c->getParentComponent())
    {
        const auto& id = c->getProperties()["midiLearnId"];
        if (id.isString())
        {
            if (matchesLearnable (id.toString()))
                processor.setMidiLearnPendingParameterId (id.toString());
            // The nearest component with an id decides: an id that is not learnable ends the
            // search without checking its parents.
            return;
        }
    }
}

bool MidiLearnUi::pickParameter (const char* parameterId)
{
    // Returns whether the id was taken. It returns false when not learning, for a null id, or for
    // an id that is not learnable.
    if (! isLearning() || parameterId == nullptr || ! matchesLearnable (parameterId))
        return false;
    processor.setMidiLearnPendingParameterId (parameterId);
    return true;
}

void MidiLearnUi::layoutIndicator()
{
    const bool shown = isLearning();
    const auto anchor = indicatorAnchor.getBounds();
    indicator.setVisible (shown);
    if (! shown || anchor.isEmpty())
    {
        indicator.setBounds ({});
        return;
    }
    // Places the indicator the configured offset above the anchor, or at the top edge when the
    // anchor is less than 15 from it.
    const int top = anchor.getY() < 15 ? 0 : anchor.getY() - layout::program::midiIndicatorOffset;
    indicator.setBounds (anchor.getX(), top, anchor.getWidth(), layout::program::midiIndicatorHeight);
    // Brought to the front without taking focus, so sibling controls don't cover it.
    indicator.toFront (false);
}
} // namespace vantrel
