/*
 * Tests how processor state is saved and restored, and the SafeTreeReader helpers. A saved state
 * is a VantrelRoot ValueTree holding a Parameters child and a MidiLearn child. The tests either
 * save it with getStateInformation or build it by hand, then load it with setStateInformation and
 * check the parameters, the SettingsPresets child and the MIDI-learn mappings. Other tests check
 * that garbage input changes nothing and that a non-finite value falls back to its default. The
 * SafeTreeReader tests check that readTreeSafely reads every value type, drops non-finite numbers,
 * and that integerProperty and intFromVar clamp and parse stored values.
 */
#include "state/PluginState.h"
#include "state/SafeTreeReader.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

juce::MemoryBlock saveState (VantrelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (VantrelAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// Writes the tree in ValueTree's binary form, which readFromData and setStateInformation read
// back.
juce::MemoryBlock toBlock (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// ch and cc are vars, so an entry can store a string or a fractional number where an integer is
// expected.
juce::ValueTree mapEntry (const juce::var& ch, const juce::var& cc, const juce::String& id)
{
    return juce::ValueTree ("Map", { { "ch", ch }, { "cc", cc }, { "id", id } });
}

// A current-layout block with the given assignments and this processor's parameters.
juce::MemoryBlock blockWithAssignments (VantrelAudioProcessor& processor, std::initializer_list<juce::ValueTree> entries)
{
    juce::ValueTree midiLearn ("MidiLearn");
    for (const auto& e : entries)
        midiLearn.appendChild (e, nullptr);
    // The same child order as a saved state: Parameters first, then MidiLearn.
    juce::ValueTree root ("VantrelRoot");
    root.appendChild (processor.parameterState.copyState(), nullptr);
    root.appendChild (midiLearn, nullptr);
    return toBlock (root);
}

// Reads the raw atomic value, which is in the parameter's own range rather than normalised to 0 to
// 1.
float plain (VantrelAudioProcessor& p, const char* id) { return p.parameterState.getRawParameterValue (id)->load(); }

TEST (PluginState, RoundTripsParametersPresetsAndAssignments)
{
    VantrelAudioProcessor original;
    setParameter (original, "lowGain", -0.4f);
    setParameter (original, "outputClipMode", 2.0f);
    setParameter (original, "filterPower", 0.0f);
    // A SettingsPresets child inside the parameter state must survive the round trip next to the
    // parameters.
    original.parameterState.state.appendChild (juce::ValueTree ("SettingsPresets", { { "presetNameCounter", 7 } }), nullptr);
    original.midiLearnMap.setMapping (1, 20, "filter");
    original.midiLearnMap.setMapping (0, 7, "outputGain");

    const auto block = saveState (original);
    const auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    EXPECT_EQ (tree.getType().toString(), "VantrelRoot");
    EXPECT_EQ (tree.getNumProperties(), 0);
    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "Parameters");
    const auto midiLearn = tree.getChild (1);
    EXPECT_EQ (midiLearn.getType().toString(), "MidiLearn");
    ASSERT_EQ (midiLearn.getNumChildren(), 2);
    // The mappings were set on channel 1 and then channel 0, so finding channel 0 first shows
    // entries are written sorted by channel.
    EXPECT_EQ (static_cast<int> (midiLearn.getChild (0).getProperty ("ch")), 0) << "ordered by channel";
    EXPECT_EQ (midiLearn.getChild (0).getProperty ("id").toString(), "outputGain");

    VantrelAudioProcessor restored;
    restore (restored, block);
    EXPECT_FLOAT_EQ (plain (restored, "lowGain"), -0.4f);
    EXPECT_EQ (restored.clipModeIndex.load(), 2);
    EXPECT_EQ (restored.parameterState.state.getChildWithName ("SettingsPresets").getProperty ("presetNameCounter"), juce::var (7));
    EXPECT_EQ (restored.midiLearnMap.findMappedParameterId (1, 20), "filter");
    EXPECT_EQ (restored.midiLearnMap.findMappedParameterId (0, 7), "outputGain");

    // filterPower came back off, so switching it on is an edge again.
    setParameter (restored, "filterPower", 1.0f);
    // filterPower restores as 0, so setting it to 1 is an off-to-on edge, which queues a clear of
    // the sweep filter.
    EXPECT_TRUE (restored.isSweepFilterClearPending());
}

TEST (PluginState, NoAssignmentsIsAnEmptyMidiLearnNode)
{
    VantrelAudioProcessor processor;
    const auto block = saveState (processor);
    const auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    EXPECT_EQ (tree.getChildWithName ("MidiLearn").getNumChildren(), 0);

    VantrelAudioProcessor other;
    other.midiLearnMap.setMapping (0, 1, "lowGain");
    // An empty MidiLearn node clears any mapping that already exists, unlike a tree with no
    // MidiLearn node at all.
    restore (other, block);
    EXPECT_EQ (other.midiLearnMap.snapshot().size, 0);
}

TEST (PluginState, AssignmentsRestoreInOrderWithClampsAndOnlyLearnableIds)
{
    VantrelAudioProcessor processor;
    restore (processor, blockWithAssignments (processor, {
                                                             mapEntry (0, 1, "lowGain"),
                                                             mapEntry (0, 2, "lowGain"),   // same parameter: the later wins
                                                             mapEntry (3, 4, "midGain"),
                                                             mapEntry (3, 4, "highGain"),  // same key: the later wins
                                                             mapEntry (20, 200, "outputGain"),
                                                             mapEntry (1, 1, "highDisplayFreq"),
                                                             mapEntry ("2", 5.7, "filter"),
                                                             juce::ValueTree ("Other", { { "ch", 0 }, { "cc", 9 }, { "id", "cutoff" } }),
                                                         }));
    // Each parameter keeps one key: lowGain moved to (0, 2), so (0, 1) is empty. (20, 200) clamps
    // to channel 15 and CC 127. highDisplayFreq is not learnable, "2" and 5.7 become (2, 5), and
    // the Other node is ignored. That leaves four mappings.
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 1), "");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 2), "lowGain");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (3, 4), "highGain");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (15, 127), "outputGain");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (2, 5), "filter");
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 9), "");
    EXPECT_EQ (processor.midiLearnMap.snapshot().size, 4);
}

TEST (PluginState, ABareParameterTreeKeepsTheAssignments)
{
    VantrelAudioProcessor source;
    setParameter (source, "midGain", 0.6f);
    // A bare Parameters tree without a VantrelRoot wrapper still loads the parameters.
    const auto bare = toBlock (source.parameterState.copyState());

    VantrelAudioProcessor processor;
    processor.midiLearnMap.setMapping (0, 3, "killMid");
    restore (processor, bare);
    EXPECT_FLOAT_EQ (plain (processor, "midGain"), 0.6f);
    EXPECT_EQ (processor.midiLearnMap.findMappedParameterId (0, 3), "killMid");
}

TEST (PluginState, GarbageKeepsEverything)
{
    VantrelAudioProcessor processor;
    setParameter (processor, "highGain", 0.9f);
    processor.midiLearnMap.setMapping (0, 3, "killMid");
    const auto good = saveState (processor);

    std::vector<juce::MemoryBlock> garbage;
    // The inputs are an empty block, half of a good block, fifty random blocks of 1 to 400 bytes,
    // a valid tree of the wrong type, a count larger than its data, and very deep nesting.
    garbage.emplace_back();
    garbage.emplace_back (good.getData(), good.getSize() / 2);
    std::mt19937 rng (11);
    for (int i = 0; i < 50; ++i)
    {
        juce::MemoryBlock random (static_cast<size_t> (1 + rng() % 400));
        for (size_t b = 0; b < random.getSize(); ++b)
            random[b] = static_cast<char> (rng());
        garbage.push_back (random);
    }
    garbage.push_back (toBlock (juce::ValueTree ("SomethingElse")));
    // Counts far beyond the data: a type name, then a huge property count.
    const char hugeCount[] = "VantrelRoot\0\x04\xff\xff\xff\x7f";
    // Subtracting 1 drops the terminating null that the string literal adds.
    garbage.emplace_back (hugeCount, sizeof (hugeCount) - 1);
    // Nesting far deeper than any state.
    juce::MemoryOutputStream deep;
    // Each level writes the type name T, zero properties and one child, so the tree nests 5000
    // levels deep with no end.
    for (int i = 0; i < 5000; ++i)
    {
        deep.writeString ("T");
        deep.writeCompressedInt (0);
        deep.writeCompressedInt (1);
    }
    garbage.push_back (deep.getMemoryBlock());

    for (const auto& block : garbage)
    {
        // After each bad block the earlier parameter, the mapping and the state tree must all be
        // unchanged.
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        ASSERT_FLOAT_EQ (plain (processor, "highGain"), 0.9f);
        ASSERT_EQ (processor.midiLearnMap.findMappedParameterId (0, 3), "killMid");
        ASSERT_TRUE (processor.parameterState.state.isValid());
    }
    // A null pointer with a negative size is ignored the same way.
    processor.setStateInformation (nullptr, -5);
    EXPECT_FLOAT_EQ (plain (processor, "highGain"), 0.9f);
}

// A host can save a NaN it automated in: that parameter takes its default, and every other
// parameter, the presets and the MIDI assignments still load.
TEST (PluginState, ANonFiniteValueTakesItsDefaultAndEverythingElseLoads)
{
    VantrelAudioProcessor source;
    setParameter (source, "lowGain", -0.4f);
    setParameter (source, "resonance", 2.0f);
    setParameter (source, "outputClipMode", 2.0f);
    source.parameterState.state.appendChild (juce::ValueTree ("SettingsPresets", { { "presetNameCounter", 7 } }), nullptr);
    source.midiLearnMap.setMapping (1, 20, "filter");
    const auto saved = saveState (source);

    // 1.0e300 is finite as a double but outside the float range, and "nan" is a string, so both
    // are checked next to the true non-finite values.
    for (const auto& bad : { juce::var (std::numeric_limits<double>::quiet_NaN()), juce::var (std::numeric_limits<double>::infinity()),
                             juce::var (-std::numeric_limits<double>::infinity()), juce::var (1.0e300), juce::var ("nan") })
    {
        auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        tree.getChild (0).getChildWithProperty ("id", "resonance").setProperty ("value", bad, nullptr);
        // An unknown parameter's non-finite value is dropped rather than carried along.
        tree.getChild (0).appendChild (juce::ValueTree ("PARAM", { { "id", "retired" }, { "value", bad } }), nullptr);

        VantrelAudioProcessor restored;
        // Setting resonance to 0.5 first shows that 0.707 comes from its default, not from a value
        // the processor already held.
        setParameter (restored, "resonance", 0.5f);
        restore (restored, toBlock (tree));
        EXPECT_FLOAT_EQ (plain (restored, "resonance"), 0.707f) << bad.toString();
        EXPECT_FLOAT_EQ (plain (restored, "lowGain"), -0.4f) << bad.toString();
        EXPECT_EQ (restored.clipModeIndex.load(), 2);
        EXPECT_EQ (restored.parameterState.state.getChildWithName ("SettingsPresets").getProperty ("presetNameCounter"), juce::var (7));
        EXPECT_EQ (restored.midiLearnMap.findMappedParameterId (1, 20), "filter");
        // The unknown PARAM node is kept, but its bad value property is removed.
        EXPECT_FALSE (restored.parameterState.state.getChildWithProperty ("id", "retired").hasProperty ("value"));
    }
}

TEST (SafeTreeReader, AcceptsWhatTheFrameworkWritesIncludingEveryValueType)
{
    // Between them, the properties and the lines below cover int, double, bool, string, int64,
    // array and binary values, plus a child tree.
    juce::ValueTree tree ("Top", { { "i", 3 }, { "d", 2.5 }, { "b", true }, { "s", "text" }, { "l", juce::int64 (1) << 40 } });
    juce::Array<juce::var> list { 1, "two", 3.0 };
    tree.setProperty ("a", list, nullptr);
    juce::MemoryBlock binary ("abc", 3);
    tree.setProperty ("m", binary, nullptr);
    tree.appendChild (juce::ValueTree ("Child", { { "x", 1 } }), nullptr);
    const auto block = toBlock (tree);
    const auto read = readTreeSafely (block.getData(), block.getSize());
    EXPECT_TRUE (read.isEquivalentTo (tree));
}

TEST (SafeTreeReader, NonFiniteNumbersReadAsAbsent)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Only numbers count as non-finite: the string "nan" is kept, and NaN and infinity are dropped
    // in child trees as well.
    juce::ValueTree tree ("Top", { { "nan", nan }, { "inf", inf }, { "kept", 1.5 }, { "text", "nan" } });
    tree.appendChild (juce::ValueTree ("Child", { { "id", -inf }, { "x", 2 } }), nullptr);
    const auto block = toBlock (tree);
    const auto read = readTreeSafely (block.getData(), block.getSize());
    EXPECT_FALSE (read.hasProperty ("nan"));
    EXPECT_FALSE (read.hasProperty ("inf"));
    EXPECT_EQ (read["kept"], juce::var (1.5));
    EXPECT_EQ (read["text"], juce::var ("nan"));
    EXPECT_FALSE (read.getChild (0).hasProperty ("id"));
    EXPECT_EQ (read.getChild (0)["x"], juce::var (2));
}

TEST (SafeTreeReader, IntegerPropertiesClampWhateverWasStored)
{
    juce::ValueTree t ("T", { { "big", 1.0e30 }, { "text", "  42 " }, { "word", "abc" }, { "nan", std::nan ("") } });
    // 1.0e30 clamps to the int maximum, "  42 " parses with its spaces trimmed, text that is not a
    // number gives 0, and NaN or a missing property gives the fallback.
    EXPECT_EQ (integerProperty (t, "big"), std::numeric_limits<int>::max());
    EXPECT_EQ (integerProperty (t, "text"), 42);
    EXPECT_EQ (integerProperty (t, "word"), 0);
    EXPECT_EQ (integerProperty (t, "nan", -1), -1);
    EXPECT_EQ (integerProperty (t, "absent", 5), 5);
    // An exponent too large for any number gives the fallback, while "2e2" shows that ordinary
    // exponents are parsed, giving 200.
    EXPECT_EQ (intFromVar ("54.E1000000000431995254", -1), -1) << "an exponent no number has";
    EXPECT_EQ (intFromVar ("2e2", -1), 200);
}
} // namespace
