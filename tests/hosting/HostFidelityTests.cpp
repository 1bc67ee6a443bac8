// What a host sees of the plug-in's parameters: values read back after a state restore, and the
// choice labels a host offers.

#include "hosting/HostedPlugin.h"
#include "support/CommandOutput.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

class HostFidelity : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        hosted = HostedPlugin::load (GetParam());
        plugin = hosted.instance.get();
        ASSERT_NE (plugin, nullptr) << hosted.error;
        plugin->setPlayConfigDetails (2, 2, 48000.0, 512);
        plugin->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    HostedPlugin hosted;
    juce::AudioPluginInstance* plugin = nullptr;
};

// For each parameter in turn, in random orders: every other parameter gets a random value, the
// state is taken, this one is moved, and the state is restored. The parameter must read back what
// it had when the state was taken; switches and choices exactly their step.
TEST_P (HostFidelity, EveryParameterReadsBackItsValueAfterARestore)
{
    std::mt19937 rng (testSeed (std::string (GetParam()) + " restore orders"));
    std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
    auto parameters = hosted.ownParameters();
    ASSERT_EQ (parameters.size(), kNumParameters);

    for (int order = 0; order < 3; ++order)
    {
        std::shuffle (parameters.begin(), parameters.end(), rng);
        for (const auto& [parameter, info] : parameters)
        {
            for (const auto& other : parameters)
                if (other.parameter != parameter)
                    other.parameter->setValue (anyValue (rng));
            settle (*plugin);

            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            const float noted = parameter->getValue();

            parameter->setValue (anyValue (rng));
            settle (*plugin);
            plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            settle (*plugin);

            const float expected = snappedValue (*info, noted);
            if (info->kind == ParameterKind::floating)
                EXPECT_NEAR (parameter->getValue(), expected, 0.1f) << info->id << " in order " << order;
            else
                EXPECT_NEAR (parameter->getValue(), expected, 1.0e-6f) << info->id << " noted at " << noted << " in order " << order;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostFidelity, ::testing::Values ("VST3", "LV2"));

// A host offers a choice's labels from the LV2 description and sends the labelled value as the
// parameter's plain value; the plug-in must then hold the choice of that label.
TEST (Lv2Description, EveryChoiceLabelSelectsItsChoice)
{
    auto hosted = HostedPlugin::load ("LV2");
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;
    auto& plugin = *hosted.instance;
    plugin.setPlayConfigDetails (2, 2, 48000.0, 512);
    plugin.prepareToPlay (48000.0, 512);

    const std::pair<const char*, std::vector<const char*>> choices[] = {
        { ids::outputClipMode, { kOutputClipModeChoices.begin(), kOutputClipModeChoices.end() } },
        { ids::autoGainMode, { kAutoGainModeChoices.begin(), kAutoGainModeChoices.end() } },
    };
    for (const auto& [id, labels] : choices)
    {
        const auto own = hosted.ownParameters();
        const auto it = std::find_if (own.begin(), own.end(), [id = id] (const auto& p) { return std::string_view (p.info->id) == id; });
        ASSERT_NE (it, own.end()) << id;
        auto* parameter = it->parameter;
        // Backwards, so that every label moves the choice away from where the last one left it.
        for (int index = static_cast<int> (labels.size()) - 1; index >= 0; --index)
        {
            const juce::String label (labels[static_cast<size_t> (index)]);
            parameter->setValue (parameter->getValueForText (label));
            settle (plugin);
            EXPECT_EQ (hosted.savedPlainValue (id), static_cast<float> (index)) << id << " labelled " << label;
            EXPECT_EQ (parameter->getText (parameter->getValue(), 100), label) << id;
        }
    }
    plugin.releaseResources();
}

// What lv2_validate (sord_validate against the installed LV2 schema files) reports for a
// bundle's description: each error with its subject, predicate and object, counted. Blank node
// names depend on the document's layout and are left out.
std::map<std::string, int> validatorErrors (const juce::File& bundle)
{
    juce::String command = "lv2_validate";
    for (const auto* name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
        command << " " << bundle.getChildFile (name).getFullPathName().quoted();
    const auto output = commandOutput ((command + " 2>&1").toStdString());

    std::map<std::string, int> errors;
    std::string current;
    const auto finish = [&] {
        if (! current.empty())
            ++errors[current];
        current.clear();
    };
    for (const auto& line : juce::StringArray::fromLines (juce::String (output)))
    {
        const auto trimmed = line.trim();
        if (line.startsWith ("error:"))
        {
            finish();
            current = trimmed.toStdString();
        }
        else if (line.startsWithChar (' ') && ! current.empty() && trimmed.isNotEmpty()
                 && ! (trimmed.startsWithChar ('b') && trimmed.substring (1).containsOnly ("0123456789")))
        {
            current += " | " + trimmed.toStdString();
        }
        else if (! line.startsWithChar (' ') && trimmed.isNotEmpty())
        {
            finish();
        }
    }
    finish();
    return errors;
}

// The corrected description may only carry the errors the generator's own already has.
TEST (Lv2Description, TheCorrectionAddsNoValidatorErrors)
{
    ASSERT_EQ (std::system ("command -v lv2_validate >/dev/null && command -v sord_validate >/dev/null"), 0)
        << "lv2_validate needs Debian's lv2-dev and sordi (scripts/install-deps installs them)";
    const auto generated = validatorErrors (juce::File (VANTREL_LV2_GENERATED_DIR));
    const auto corrected = validatorErrors (HostedPlugin::bundle ("LV2"));
    ASSERT_FALSE (generated.empty()) << "the validator ran and found the generator's known errors";
    for (const auto& [error, count] : corrected)
    {
        const auto it = generated.find (error);
        EXPECT_LE (count, it == generated.end() ? 0 : it->second) << error;
    }
}
} // namespace
