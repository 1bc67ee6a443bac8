// A minute of abuse through the built VST3, as a busy session would deal it out: blocks of any
// size, automation of every parameter, MIDI controllers, NaN and infinite bursts in the input,
// state saves and restores between blocks and the editor opened and closed.

#include "hosting/HostedPlugin.h"
#include "support/AllocationGuard.h"
#include "support/MessageLoop.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
using namespace vantrel::test;

TEST (Soak, AMinuteThroughTheVst3StaysFiniteAllocatesNothingAndKeepsTheLastState)
{
    // The seed is derived from the test's name through testSeed, so one named run gives the same
    // sequence of blocks each time.
    std::mt19937 rng (testSeed ("VST3 soak"));
    // chance(p) is true with probability p, using a fresh distribution on each call.
    const auto chance = [&rng] (double p) { return std::bernoulli_distribution (p) (rng); };
    std::uniform_real_distribution<float> anyValue (0.0f, 1.0f), anySample (-1.0f, 1.0f);

    auto hosted = HostedPlugin::load ("VST3");
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;
    auto& plugin = *hosted.instance;
    constexpr double sampleRate = 48000.0;
    // Block lengths are drawn from 1 to 4096, so the plug-in sees every size up to what it was
    // prepared for, including a single frame.
    constexpr int maximumBlock = 4096;
    plugin.setPlayConfigDetails (2, 2, sampleRate, maximumBlock);
    plugin.prepareToPlay (sampleRate, maximumBlock);
    const auto parameters = hosted.ownParameters();
    ASSERT_EQ (parameters.size(), vantrel::kNumParameters);

    juce::AudioBuffer<float> audio (2, maximumBlock);
    juce::MidiBuffer midi;
    // Reserves 4096 bytes of event storage up front.
    midi.ensureSize (4096);
    // At most 16 controller events per block, which is also the number the warm-up sends.
    constexpr int kMaximumEvents = 16;

    // The host's own queues (parameter changes, events) grow to their working size first, with a
    // block of every parameter moving and the most controllers the soak sends.
    for (int c = 0; c < kMaximumEvents; ++c)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 100 + c, 64), c);
    // Sets every parameter once so that the first block carries a change for each of them.
    for (const auto& p : parameters)
        p.parameter->setValue (p.parameter->getDefaultValue());
    audio.clear();
    plugin.processBlock (audio, midi);
    juce::MemoryBlock lastSaved, lastSet;
    std::size_t allocations = 0;
    long long nonFinite = 0;
    int editorsOpened = 0, restores = 0;

    // Runs until 60 seconds at 48 kHz have been processed, 2,880,000 frames counted by actual
    // block length. blocks counts iterations and drives the editor schedule.
    for (long long done = 0, blocks = 0; done < static_cast<long long> (60.0 * sampleRate); ++blocks)
    {
        const int length = std::uniform_int_distribution<int> (1, maximumBlock) (rng);

        // Each parameter moves in roughly one block in twenty.
        for (const auto& p : parameters)
            if (chance (0.05))
                p.parameter->setValue (anyValue (rng));

        midi.clear();
        // Each further event needs another 30% draw, so most blocks carry few events and none
        // carry more than 16. Channels are 1 to 16, in JUCE's one-based numbering. Event positions
        // fall inside this block's length.
        for (int events = 0; events < kMaximumEvents && chance (0.3); ++events)
            midi.addEvent (juce::MidiMessage::controllerEvent (std::uniform_int_distribution<int> (1, 16) (rng),
                                                               std::uniform_int_distribution<int> (0, 127) (rng),
                                                               std::uniform_int_distribution<int> (0, 127) (rng)),
                           std::uniform_int_distribution<int> (0, length - 1) (rng));

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                audio.setSample (c, i, 0.5f * anySample (rng));
        // In 2% of blocks a burst of 1 to 512 frames, cut off at the block's end, places NaN, +inf
        // or -inf (chosen by i % 3) in one channel (chosen by i % 2). For example, frames 10, 11
        // and 12 get +inf in channel 0, -inf in channel 1 and NaN in channel 0.
        if (chance (0.02))
        {
            const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity() };
            const int start = std::uniform_int_distribution<int> (0, length - 1) (rng);
            const int end = std::min (length, start + std::uniform_int_distribution<int> (1, 512) (rng));
            for (int i = start; i < end; ++i)
                audio.setSample (i % 2, i, bad[static_cast<size_t> (i) % 3]);
        }

        // Refers to the first length frames of audio's channels without copying, so the processed
        // samples are read back from audio's memory.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, length);
        {
            // Only processBlock is guarded. Saving and restoring state and opening the editor may
            // allocate.
            const ScopedAllocationGuard guard;
            plugin.processBlock (block, midi);
            allocations += guard.allocations();
        }
        // Output must stay finite even in blocks whose input held NaN or infinity.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                nonFinite += std::isfinite (block.getSample (c, i)) ? 0 : 1;
        done += length;

        // Both the save and the restore happen in about one block in a hundred, so a restore may
        // set a state saved many blocks earlier. lastSet records what was set, for the final
        // check.
        if (chance (0.01))
            plugin.getStateInformation (lastSaved);
        if (chance (0.01) && ! lastSaved.isEmpty())
        {
            plugin.setStateInformation (lastSaved.getData(), static_cast<int> (lastSaved.getSize()));
            lastSet = lastSaved;
            ++restores;
        }
        // The editor opens at blocks 150, 450, 750 and so on. pumpMessages lets it run on the
        // message thread before it is destroyed.
        if (blocks % 300 == 150)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (0);
            editor->setVisible (true);
            pumpMessages (20);
            editor.reset();
            ++editorsOpened;
        }
    }

    EXPECT_EQ (nonFinite, 0) << "samples of the output that were not finite";
    EXPECT_EQ (allocations, 0u) << "allocations while processing";
    EXPECT_GT (restores, 0);
    EXPECT_GT (editorsOpened, 0);

    // The plug-in reports the last state set, and again after that report is set in turn.
    if (lastSet.isEmpty())
        plugin.getStateInformation (lastSet);
    // Comparing the unpacked plug-in block with isEquivalentTo lets the host's wrapper bytes
    // differ while the plug-in's own tree must match.
    const auto expected = hosted.pluginStateIn (lastSet);
    ASSERT_TRUE (expected.isValid());
    for (int round = 0; round < 2; ++round)
    {
        // Each round sets the state just reported, so the second round checks that a reported
        // state reproduces itself.
        plugin.setStateInformation (lastSet.getData(), static_cast<int> (lastSet.getSize()));
        plugin.getStateInformation (lastSet);
        EXPECT_TRUE (hosted.pluginStateIn (lastSet).isEquivalentTo (expected)) << "round " << round;
    }
    plugin.releaseResources();
}
} // namespace
