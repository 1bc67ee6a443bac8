/*
 * Checks what a VST3 or LV2 host sees of the plug-in: its name, latency, tail and MIDI flags, its
 * own parameters with one default and one step count, stereo-only buses, bit-exact passthrough at
 * defaults, and the editor's size. The parameterised fixture runs each test once per format. SetUp
 * loads the bundle and stops the test there if loading fails, so test bodies may use plugin
 * without checking it. Tests that process audio prepare the plug-in themselves and release it
 * afterwards.
 */
#include "hosting/HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
using vantrel::test::HostedPlugin;

class PluginHosting : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        hosted = HostedPlugin::load (GetParam());
        plugin = hosted.instance.get();
        ASSERT_NE (plugin, nullptr) << hosted.error;
    }

    bool isVst3() const { return juce::String (GetParam()) == "VST3"; }

    // Keeps only the parameter pointers from HostedPlugin's pairs, in the host's order.
    std::vector<juce::AudioProcessorParameter*> ownParameters() const
    {
        std::vector<juce::AudioProcessorParameter*> own;
        for (const auto& p : hosted.ownParameters())
            own.push_back (p.parameter);
        return own;
    }

    HostedPlugin hosted;
    juce::AudioPluginInstance* plugin = nullptr;
};

TEST_P (PluginHosting, ReportsNameLatencyAndTail)
{
    EXPECT_EQ (plugin->getName(), "Vantrel");
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    plugin->releaseResources();
}

TEST_P (PluginHosting, ShowsTheTwentyOneParameters)
{
    const auto own = ownParameters();
    // A missing parameter or an extra one the wrapper failed to filter out both change this count.
    ASSERT_EQ (own.size(), vantrel::kParameterTable.size());

    std::vector<juce::String> expected, actual;
    for (const auto& info : vantrel::kParameterTable)
        expected.emplace_back (info.name);
    for (auto* p : own)
        actual.push_back (p->getName (100));

    // JUCE's LV2 host lists ports sorted by symbol, so only VST3 keeps the layout order.
    if (! isVst3())
    {
        // Sorting both lists compares them as sets of names.
        std::sort (expected.begin(), expected.end());
        std::sort (actual.begin(), actual.end());
    }
    EXPECT_EQ (actual, expected);

    for (auto* p : own)
    {
        if (p->getName (100) == "Resonance")
        {
            // The expected value is plain 0.707 placed linearly in a range starting at 0.1 and
            // 2.72 wide, about 0.2232. It holds only while the host maps this parameter linearly.
            EXPECT_NEAR (p->getDefaultValue(), (0.707f - 0.1f) / 2.72f, 1e-4f);
        }
        if (p->getName (100) == "Output limiting")
        {
            // Three steps, so a host offers this parameter as a three-way choice rather than a
            // continuous control.
            EXPECT_EQ (p->getNumSteps(), 3);
        }
    }
}

// Stereo in and out must be accepted, and mono in and out refused.
TEST_P (PluginHosting, AcceptsStereoAndRejectsMono)
{
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (stereo));

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));
}

TEST_P (PluginHosting, PassesNoiseThroughExactlyAtDefaults)
{
    constexpr int blockSize = 256;
    plugin->setPlayConfigDetails (2, 2, 48000.0, blockSize);
    plugin->prepareToPlay (48000.0, blockSize);

    // A fixed seed makes every run feed the same noise.
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> dist (-0.9f, 0.9f);
    juce::MidiBuffer midi;
    for (int block = 0; block < 20; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, dist (rng));
        // The input is copied before processing because processBlock works in place.
        const auto input = buffer;
        plugin->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i)) << "block " << block << " channel " << c;
    }
    plugin->releaseResources();
}

TEST_P (PluginHosting, OpensItsOwnEditorAtTheCanvasSize)
{
    ASSERT_TRUE (plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    // The expected canvas is 400 by 266 pixels.
    EXPECT_EQ (editor->getWidth(), 400);
    EXPECT_EQ (editor->getHeight(), 266);
    // Shown in a window of its own and closed as a host does: the plug-in's view goes first.
    editor->addToDesktop (0);
    editor->setVisible (true);
    // Deleting the editor while it is still on the desktop is what a host does when it closes the
    // window.
    editor.reset();
}

// Runs every PluginHosting test once with "VST3" and once with "LV2".
INSTANTIATE_TEST_SUITE_P (Formats, PluginHosting, ::testing::Values ("VST3", "LV2"));
} // namespace
