// Vantrel's LV2 build and peer plug-ins from Debian's packages, loaded through the same LV2 host
// and timed side by side, with the ratios printed at the end of the run.

#include "bench/BenchSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>


namespace
{
using vantrel::bench::kSampleRate;

// One plug-in to time. The label, with spaces turned into underscores, names its benchmark and the
// keys of the ratios printed at the end of the run. The URI picks the LV2 plug-in.
struct PeerSetup
{
    const char* label;
    const char* uri;
    // These are applied in order by matching each parameter's display name, then setting it from
    // the value text. Any name that is not found, or any value that does not take, makes the load
    // fail.
    std::vector<std::pair<const char*, const char*>> settings; // parameter name, value text
};

const char* const vantrelUri = VANTREL_LV2_URI;

// Every stage doing work, as in the native benchmark.
const std::vector<std::pair<const char*, const char*>> vantrelChain {
    { "Low Gain", "-0.3" }, { "Mid Gain", "0.2" }, { "High Gain", "0.4" }, { "Filter", "-0.4" },
    { "Resonance", "1.2" }, { "Auto gain", "On RMS" }, { "Output gain", "0.3" }, { "Output limiting", "Soft clip" },
};

// The isolator alone: the sweep filter powered off, no auto gain, unity output gain.
const std::vector<std::pair<const char*, const char*>> vantrelEqOnly {
    { "Low Gain", "-0.3" }, { "Mid Gain", "0.2" }, { "High Gain", "0.4" }, { "Filter Power", "0" },
};

// Each entry is registered at both 64 and 512 samples per block. The two Vantrel entries load the
// same URI and differ only in their settings. An empty list runs the plug-in at its defaults.
const std::vector<PeerSetup> kSetups {
    { "Vantrel chain", vantrelUri, vantrelChain },
    { "Vantrel EQ", vantrelUri, vantrelEqOnly },
    { "LSP Crossover", "http://lsp-plug.in/plugins/lv2/crossover_stereo",
      { { "Frequency range slope 2", "LR4 (24 dB/oct)" }, { "Frequency range slope 4", "LR4 (24 dB/oct)" },
        { "Frequency range slope 6", "Off" }, { "Input FFT graph enable Left", "0" },
        { "Input FFT graph enable Right", "0" }, { "Output FFT graph enable Left", "0" },
        { "Output FFT graph enable Right", "0" } } },
    { "Calf Filter", "http://calf.sourceforge.net/plugins/Filter", { { "Mode", "24dB/oct Lowpass" } } },
    { "DPF 3 Band EQ", "http://distrho.sf.net/plugins/3BandEQ", {} },
};

// The function-local statics build the format once. The lambda searches, without recursing, the
// folder that holds the Vantrel bundle, and only on the first call. Later calls return the same
// format.
juce::LV2PluginFormat& lv2Host()
{
    static juce::LV2PluginFormat format;
    static const bool searched = [] {
        const juce::File bundle (VANTREL_LV2_BUNDLE);
        format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false);
        return true;
    }();
    juce::ignoreUnused (searched);
    return format;
}

// On failure this returns null with `error` set. That happens when the URI yields no description,
// when the host cannot create an instance, or when a setting cannot be found or applied.
std::unique_ptr<juce::AudioPluginInstance> load (const PeerSetup& setup, int blockSize, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    lv2Host().findAllTypesForFile (found, setup.uri);
    if (found.isEmpty())
    {
        error = "not installed";
        return nullptr;
    }
    // Only the first description found for the URI is used.
    auto plugin = lv2Host().createInstanceFromDescription (*found[0], kSampleRate, blockSize, error);
    if (plugin == nullptr)
        return nullptr;

    for (const auto& [name, text] : setup.settings)
    {
        auto& parameters = plugin->getParameters();
        const auto match = std::find_if (parameters.begin(), parameters.end(),
                                         [name = juce::String (name)] (auto* p) { return p->getName (100) == name; });
        if (match == parameters.end())
        {
            error = "no parameter " + juce::String (name);
            return nullptr;
        }
        auto* parameter = *match;
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        // A setting passes if its displayed text reads back unchanged, or if its normalised value
        // equals the value the text maps to. It fails only when both differ.
        if (parameter->getText (parameter->getValue(), 100) != text && parameter->getValue() != parameter->getValueForText (text))
        {
            error = "could not set " + juce::String (name) + " to " + text;
            return nullptr;
        }
    }
    // The layout is fixed at two inputs and two outputs before prepareToPlay, so the plug-in
    // prepares for that layout.
    plugin->setPlayConfigDetails (2, 2, kSampleRate, blockSize);
    plugin->prepareToPlay (kSampleRate, blockSize);
    return plugin;
}

void runPlugin (benchmark::State& state, const PeerSetup& setup)
{
    const int blockSize = static_cast<int> (state.range (0));
    juce::String error;
    auto plugin = load (setup, blockSize, error);
    if (plugin == nullptr)
    {
        state.SkipWithError ((juce::String (setup.label) + ": " + error).toRawUTF8());
        return;
    }

    // This is one second of noise. At 512 samples, runBlocks plays 93 whole blocks (47616 samples)
    // and then wraps to the start. At 64 samples it plays all 750 blocks.
    const auto source = vantrel::bench::makeNoise (48000);
    // The host writes every output bus into the buffer: LSP's crossover has 16 band outputs.
    juce::AudioBuffer<float> block (std::max ({ 2, plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels() }),
                                    blockSize);
    juce::MidiBuffer midi;
    // Before every call, each channel c of the block is refilled from noise channel c % 2. Extra
    // channels therefore see left and right alternately, and no output feeds the next call's
    // input.
    vantrel::bench::runBlocks (state, source, block, [&] { plugin->processBlock (block, midi); });
    plugin->releaseResources();
}

} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Registration comes before Initialize so that command-line filters apply to these runs. Each
    // lambda holds a reference to an element of kSetups, which outlives the run. For example, "LSP
    // Crossover" at 512 becomes "LSP_Crossover/512".
    for (const auto& setup : kSetups)
        for (int blockSize : { 64, 512 })
            benchmark::RegisterBenchmark (juce::String (setup.label).replace (" ", "_").toRawUTF8(),
                                          [&setup] (benchmark::State& state) { runPlugin (state, setup); })
                ->Arg (blockSize);

    benchmark::Initialize (&argc, argv);
    vantrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    const auto& t = reporter.nsPerFrame;
    std::cout << "\nRatios at 48 kHz, 512-sample blocks, all through the same LV2 host:\n";
    vantrel::bench::printRatio (t, "Vantrel EQ / LSP Crossover", { "Vantrel_EQ/512" }, { "LSP_Crossover/512" }, 1.0);
    vantrel::bench::printRatio (t, "Vantrel chain / (LSP Crossover + Calf Filter)", { "Vantrel_chain/512" },
                { "LSP_Crossover/512", "Calf_Filter/512" }, 1.0);
    // A target of 0 prints this ratio for information only.
    vantrel::bench::printRatio (t, "Vantrel chain / DPF 3 Band EQ", { "Vantrel_chain/512" }, { "DPF_3_Band_EQ/512" }, 0.0);
    vantrel::bench::printRatio (t, "Vantrel chain 64-sample / 512-sample blocks", { "Vantrel_chain/64" }, { "Vantrel_chain/512" }, 1.3);
    benchmark::Shutdown();
    return 0;
}
