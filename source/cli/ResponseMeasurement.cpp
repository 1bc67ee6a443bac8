#include "cli/ResponseMeasurement.h"

#include "cli/Renderer.h"
#include "params/ParameterGesture.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace vantrel::cli
{
namespace
{
// 1.37 s of impulse response: even a resonant 20 Hz low-pass has rung out by then.
constexpr int kResponseLength = 1 << 16;
// Twice the response length, zero-padded, so the bins lie close enough to interpolate between.
constexpr int kFftOrder = 17;
// Far below full scale, so that no boost drives the output stage into limiting.
constexpr float kImpulse = 1.0f / 1024.0f;
// Half a second of silence first, so that every control ramp has reached its target.
constexpr int kSettleSamples = 24000;

// One curve: the settings, then one parameter changed.
struct Variation
{
    const char* name;
    juce::uint32 colour;
    const char* parameterId = nullptr;
    float value = 0.0f;
};

const Variation kSettings { "as set", 0xff1a1a1a };
const Variation kBandCuts[] = { { "low cut", 0xffd62728, ids::lowGain, -1.0f },
                                { "mid cut", 0xff2ca02c, ids::midGain, -1.0f },
                                { "high cut", 0xff1f77b4, ids::highGain, -1.0f } };
// Low-pass positions in blues, high-pass in oranges, darker further from the centre.
const Variation kFilterPositions[] = { { "filter -1", 0xff08306b, ids::filter, -1.0f },   { "filter -0.5", 0xff2171b5, ids::filter, -0.5f },
                                       { "filter -0.25", 0xff6baed6, ids::filter, -0.25f }, { "filter 0.25", 0xfffd8d3c, ids::filter, 0.25f },
                                       { "filter 0.5", 0xffe6550d, ids::filter, 0.5f },     { "filter 1", 0xffa63603, ids::filter, 1.0f } };

std::vector<Variation> variationsFor (const RenderOptions& o)
{
    std::vector<Variation> list { kSettings };
    if (o.kills)
        for (const auto& cut : kBandCuts)
            list.push_back (cut);
    if (o.filterSweep)
        for (const auto& position : kFilterPositions)
            list.push_back (position);
    return list;
}
} // namespace

const std::vector<double>& responseFrequencies()
{
    static const std::vector<double> frequencies = [] {
        std::vector<double> f (481);
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = 20.0 * std::pow (10.0, static_cast<double> (i) / 160.0);
        return f;
    }();
    return frequencies;
}

std::vector<double> measureMagnitudeResponse (VantrelAudioProcessor& processor, int blockSize)
{
    processor.prepareToPlay (kResponseSampleRate, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (int done = 0; done < kSettleSamples; done += blockSize)
    {
        block.clear();
        processor.processBlock (block, midi);
    }

    // The transform works in place on twice its size.
    std::vector<float> spectrum (static_cast<size_t> (2 << kFftOrder), 0.0f);
    for (int done = 0; done < kResponseLength; done += blockSize)
    {
        juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 2, 0, std::min (blockSize, kResponseLength - done));
        view.clear();
        if (done == 0)
            for (int channel = 0; channel < 2; ++channel)
                view.setSample (channel, 0, kImpulse);
        processor.processBlock (view, midi);
        std::copy_n (view.getReadPointer (0), view.getNumSamples(), spectrum.begin() + done);
    }
    juce::dsp::FFT (kFftOrder).performFrequencyOnlyForwardTransform (spectrum.data(), true);

    const double binsPerHertz = (1 << kFftOrder) / kResponseSampleRate;
    std::vector<double> decibels;
    for (double frequency : responseFrequencies())
    {
        const double bin = frequency * binsPerHertz;
        const auto below = static_cast<size_t> (bin);
        const double magnitude = spectrum[below] + (spectrum[below + 1] - spectrum[below]) * (bin - static_cast<double> (below));
        decibels.push_back (std::max (20.0 * std::log10 (std::max (magnitude / kImpulse, 1.0e-300)), kResponseFloorDecibels));
    }
    return decibels;
}

ResponseResult measureResponses (const RenderOptions& o)
{
    ResponseResult result;
    const auto variations = variationsFor (o);
    const juce::StringArray presets = o.presets.isEmpty() ? juce::StringArray { juce::String() } : o.presets;
    for (const auto& preset : presets)
    {
        ResponsePanel panel { preset, {} };
        auto settings = o;
        settings.presets = preset.isEmpty() ? juce::StringArray() : juce::StringArray { preset };
        for (const auto& variation : variations)
        {
            VantrelAudioProcessor processor;
            if (const auto code = configureProcessor (processor, settings, result.error); code != success)
            {
                result.code = code;
                return result;
            }
            if (variation.parameterId != nullptr)
                setParameterAsGesture (processor.parameterState.getParameter (variation.parameterId), variation.value);
            // Auto gain follows the level over time; a response is only meaningful without it.
            if (processor.autoGainModeIndex.load() != 0)
            {
                setParameterAsGesture (processor.parameterState.getParameter (ids::autoGainMode), 0.0f);
                result.autoGainLeftOut = true;
            }
            panel.curves.push_back ({ variation.name, variation.colour, measureMagnitudeResponse (processor, o.blockSize) });
        }
        result.panels.push_back (std::move (panel));
    }
    return result;
}
} // namespace vantrel::cli
