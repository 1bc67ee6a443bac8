/*
 * Drives VantrelAudioProcessor directly through processBlock to test MIDI learn and the learned
 * controller map. The fixture prepares the processor at 48 kHz with 64-sample blocks. send puts
 * each message at its own sample position in one silent block, and learn arms a pending parameter
 * and then sends a single controller. Tests read plain parameter values from parameterState and
 * read bindings and snapshots from midiLearnMap. One test checks that learning on the audio thread
 * allocates nothing.
 */
#include "support/AllocationGuard.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

class MidiLearn : public ::testing::Test
{
protected:
    VantrelAudioProcessor processor;

    void SetUp() override { processor.prepareToPlay (48000.0, 64); }

    // Positions 0, 1, 2 and so on keep the messages in the order given within the block.
    void send (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& m : messages)
            midi.addEvent (m, position++);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    // Channels are zero-based here and converted to JUCE's one-based numbering, so cc(0, ...) is
    // MIDI channel 1.
    static juce::MidiMessage cc (int channel, int controller, int value)
    {
        return juce::MidiMessage::controllerEvent (channel + 1, controller, value);
    }

    // Reads the plain value, in the parameter's own units, not the normalised one.
    float plain (const char* id) const { return processor.parameterState.getRawParameterValue (id)->load(); }

    void learn (const char* id, int channel, int controller, int value = 0)
    {
        processor.setMidiLearnPendingParameterId (id);
        send ({ cc (channel, controller, value) });
    }
};

TEST (MidiLearnTable, LearnableIdsInTheirOrder)
{
    // There are 21 learnable ids, and an id's learn index is its position in the table. Matching
    // is exact and case-sensitive.
    EXPECT_EQ (kLearnable.size(), 21u);
    EXPECT_EQ (learnIndexOf ("autoGainMode"), 0);
    EXPECT_EQ (learnIndexOf ("lowGain"), 14);
    EXPECT_EQ (learnIndexOf ("resonance"), 20);
    EXPECT_FALSE (matchesLearnable ("highDisplayFreq"));
    EXPECT_FALSE (matchesLearnable ("LowGain")) << "case matters";
}

// Learning a key already bound moves it to the new parameter, so the map still holds one entry.
// Learning a bound parameter on a new key drops its old key. After every learn no parameter is
// pending.
TEST_F (MidiLearn, RelearningAKeyOrAParameterMovesTheBinding)
{
    processor.setMidiLearnActive (true);
    learn ("lowGain", 0, 7);
    learn ("midGain", 0, 7);
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 7), "midGain");
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 1);

    learn ("filter", 0, 20);
    learn ("filter", 0, 21);
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 20), "");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 21), "filter");
    EXPECT_EQ (processor.getMidiLearnPendingIndex(), -1);
}

// A choice spreads 0 to 127 over its steps and rounds: 63 × 2 / 127 ≈ 0.99 gives step 1. A switch
// turns on from 64. A float covers its whole plain range, here 70 to 2000.
TEST_F (MidiLearn, ControllerValuesMapByParameterType)
{
    processor.midiLearnMap.setMapping (0, 10, "outputClipMode");
    for (const auto& [value, index] : { std::pair { 0, 0.0f }, { 63, 1.0f }, { 127, 2.0f } })
    {
        send ({ cc (0, 10, value) });
        EXPECT_EQ (plain ("outputClipMode"), index) << value;
    }

    processor.midiLearnMap.setMapping (0, 11, "killLow");
    send ({ cc (0, 11, 63) });
    EXPECT_EQ (plain ("killLow"), 0.0f);
    send ({ cc (0, 11, 64) });
    EXPECT_EQ (plain ("killLow"), 1.0f);

    processor.midiLearnMap.setMapping (3, 1, "lowMidSplit");
    send ({ cc (3, 1, 127) });
    EXPECT_EQ (plain ("lowMidSplit"), 2000.0f);
    send ({ cc (3, 1, 0) });
    EXPECT_EQ (plain ("lowMidSplit"), 70.0f);
}

// With learn mode on but nothing pending, the mapped controller still drives highGain to 1.0 and
// the unmapped one adds no entry.
TEST_F (MidiLearn, LearnModeWithoutAPendingControlKeepsAssignedControllersWorking)
{
    processor.midiLearnMap.setMapping (2, 5, "highGain");
    processor.setMidiLearnActive (true);
    send ({ cc (2, 5, 127), cc (2, 6, 127) });
    EXPECT_EQ (plain ("highGain"), 1.0f);
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 1) << "an unassigned CC learns nothing";
}

// The learning controller's value of 127 is also applied, so outputGain reaches 1.0.
TEST_F (MidiLearn, TheLearningControllerSetsItsValue)
{
    processor.setMidiLearnActive (true);
    learn ("outputGain", 4, 70, 127);
    EXPECT_EQ (plain ("outputGain"), 1.0f);
    EXPECT_TRUE (processor.isMidiLearnActive()) << "learn mode stays on for the next control";
}

// Switching learn mode off clears the pending parameter, so a controller sent after switching it
// back on learns nothing and leaves filter at 0.
TEST_F (MidiLearn, SwitchingLearnOffCancelsThePendingLearn)
{
    processor.setMidiLearnActive (true);
    processor.setMidiLearnPendingParameterId ("filter");
    processor.setMidiLearnActive (false);
    processor.setMidiLearnActive (true);
    send ({ cc (0, 30, 100) });
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 0);
    EXPECT_EQ (plain ("filter"), 0.0f);
}

// Without learn mode a pending id learns nothing. A non-learnable id is never made pending, and
// setMapping refuses it.
TEST_F (MidiLearn, LearningNeedsLearnModeAndALearnableControl)
{
    processor.setMidiLearnPendingParameterId ("lowGain");
    send ({ cc (0, 9, 127) });
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 0) << "learn mode off";

    processor.setMidiLearnActive (true);
    processor.setMidiLearnPendingParameterId ("highDisplayFreq");
    EXPECT_EQ (processor.getMidiLearnPendingIndex(), -1);
    processor.midiLearnMap.setMapping (0, 1, "highDisplayFreq");
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 0);
}

// Only controller messages count. Notes, pitch bend and aftertouch leave values and the pending
// parameter as they were.
TEST_F (MidiLearn, NotesAndPitchBendChangeNothing)
{
    processor.midiLearnMap.setMapping (0, 64, "lowGain");
    processor.setMidiLearnActive (true);
    processor.setMidiLearnPendingParameterId ("midGain");
    send ({ juce::MidiMessage::noteOn (1, 64, 1.0f), juce::MidiMessage::pitchWheel (1, 16000),
            juce::MidiMessage::noteOff (1, 64), juce::MidiMessage::aftertouchChange (1, 64, 100) });
    EXPECT_EQ (plain ("lowGain"), 0.0f);
    EXPECT_EQ (plain ("midGain"), 0.0f);
    EXPECT_EQ (processor.getMidiLearnPendingIndex(), learnIndexOf ("midGain"));
}

// Out-of-range keys are clamped: (20, 200) becomes (15, 127) and (-3, 2) becomes (0, 2). The
// snapshot then reads (0, 2), (0, 5), (15, 127).
TEST_F (MidiLearn, KeysAreClampedAndOrderedByChannelThenController)
{
    processor.midiLearnMap.setMapping (20, 200, "lowGain");
    processor.midiLearnMap.setMapping (0, 5, "midGain");
    processor.midiLearnMap.setMapping (-3, 2, "highGain");
    const auto s = processor.midiLearnMap.snapshot();
    ASSERT_EQ (s.size, 3);
    EXPECT_EQ (s.entries[0].controller, 2);
    EXPECT_EQ (s.entries[1].controller, 5);
    EXPECT_EQ (s.entries[2].channel, 15);
    EXPECT_EQ (s.entries[2].controller, 127);
    processor.midiLearnMap.clearMappings();
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 0);
}

// The buffers are built before the guard, so only processBlock is counted. The first controller,
// channel 5 controller 99, takes the pending resonance.
TEST_F (MidiLearn, LearningOnTheAudioThreadAllocatesNothing)
{
    processor.setMidiLearnActive (true);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (cc (5, 99, 100), 0);
    midi.addEvent (cc (5, 98, 10), 1);
    processor.setMidiLearnPendingParameterId ("resonance");

    ScopedAllocationGuard guard;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (guard.allocations(), 0u);
    EXPECT_EQ (processor.midiLearnMap.findMappedLearnIndex (5, 99), learnIndexOf ("resonance"));
}
} // namespace
