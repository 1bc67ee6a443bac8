#include "processor/VantrelAudioProcessor.h"

#include "params/ParameterLayout.h"

#include <cmath>

namespace vantrel
{
namespace
{
// Capacity before the first prepareToPlay, so that a host calling processBlock early still finds
// buffers to work in.
constexpr int kInitialBlockCapacity = 512;

const char* const kListenedParameters[] = { ids::lowGain, ids::midGain, ids::highGain, ids::filter,
                                            ids::resonance, ids::killLow, ids::killMid, ids::killHigh,
                                            ids::filterOn, ids::eqPower, ids::filterPower, ids::outputClipMode,
                                            ids::autoGainMode };

float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

int choiceIndex (float plainValue) noexcept
{
    return std::isfinite (plainValue) ? static_cast<int> (std::lround (plainValue)) : 0;
}
} // namespace

int controlIntervalFor (double sampleRate) noexcept
{
    const auto interval = static_cast<int> (std::nearbyint (sampleRate * 16.0 / 44100.0));
    return std::clamp (interval, 4, 64);
}

juce::AudioProcessor::BusesProperties VantrelAudioProcessor::stereoBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

VantrelAudioProcessor::VantrelAudioProcessor()
    : juce::AudioProcessor (stereoBuses()),
      parameterState (*this, nullptr, "Parameters", createParameterLayout()),
      parameters (parameterState)
{
    outputGainRamp.resize (static_cast<size_t> (kInitialBlockCapacity));
    inputCopy.resize (static_cast<size_t> (2 * kInitialBlockCapacity));
    preparedCapacity = kInitialBlockCapacity;

    outputGainKernel = chooseOutputGainKernel (CpuFeatures::detect());

    for (auto* id : kListenedParameters)
        parameterState.addParameterListener (id, this);

    clipModeIndex.store (choiceIndex (parameters.get (Param::outputClipMode)));
    autoGainModeIndex.store (choiceIndex (parameters.get (Param::autoGainMode)));
}

VantrelAudioProcessor::~VantrelAudioProcessor()
{
    for (auto* id : kListenedParameters)
        parameterState.removeParameterListener (id, this);
}

const juce::String VantrelAudioProcessor::getName() const { return "Vantrel"; }
bool VantrelAudioProcessor::acceptsMidi() const { return true; }
bool VantrelAudioProcessor::producesMidi() const { return false; }
bool VantrelAudioProcessor::isMidiEffect() const { return false; }
double VantrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool VantrelAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* VantrelAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

int VantrelAudioProcessor::getNumPrograms() { return 1; }
int VantrelAudioProcessor::getCurrentProgram() { return 0; }
void VantrelAudioProcessor::setCurrentProgram (int) {}
const juce::String VantrelAudioProcessor::getProgramName (int) { return {}; }
void VantrelAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VantrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VantrelAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    outputGainKernel = chooseOutputGainKernel (CpuFeatures::detect());

    const int capacity = std::max (1, maximumExpectedSamplesPerBlock);
    if (capacity > preparedCapacity)
    {
        outputGainRamp.resize (static_cast<size_t> (capacity), 0.0f);
        inputCopy.resize (static_cast<size_t> (2 * capacity), 0.0f);
        preparedCapacity = capacity;
    }

    currentSampleRate = sampleRate;

    const auto values = parameters.load();
    ramps.prepare (sampleRate, makeTargets (values, eqSettings.load()));

    controlInterval = controlIntervalFor (sampleRate);

    if (getSampleRate() > 0.0)
        computePrepareTimeCrossovers();

    setLatencySamples (0);
}

void VantrelAudioProcessor::releaseResources() {}

void VantrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    handleMidi (midiMessages);
    if (wrapperType == wrapperType_Standalone)
        detectTempo (buffer);
    determineBlockPosition (buffer.getNumSamples());

    const int numInputs = getTotalNumInputChannels();
    for (int channel = numInputs; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // A block longer than announced runs in pieces of the prepared size, so no buffer overruns.
    for (int start = 0; start < buffer.getNumSamples(); start += preparedCapacity)
        processSegment (buffer, start, std::min (preparedCapacity, buffer.getNumSamples() - start));
}

void VantrelAudioProcessor::processSegment (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    const int numChannels = std::min ({ getTotalNumInputChannels(), buffer.getNumChannels(), 2 });
    float* channels[2] = { nullptr, nullptr };
    for (int c = 0; c < numChannels; ++c)
        channels[c] = buffer.getWritePointer (c, start);

    blockValues = parameters.load();
    copyInput (buffer, start, numSamples, numChannels);

    const auto settings = eqSettings.load();
    applyAutomation (blockValues);
    ramps.setTargets (makeTargets (blockValues, settings));
    rebuildCurveTableIfNeeded (finiteOr (blockValues[Param::cutCurve], 2.0f));

    for (int n = 0; n < numSamples; ++n)
    {
        ramps.advance();
        outputGainRamp[static_cast<size_t> (n)] = ramps.outputGain.getCurrentValue();
        if (n % controlInterval == 0)
            updateControls();
        processSample (channels, numChannels, n);
    }

    applyAutoGain (channels, numChannels, numSamples);
    meterInput (numChannels, numSamples);
    applyOutputGainAndLimiting (channels, numChannels, numSamples);
    meterOutput (channels, numChannels, numSamples);
}

void VantrelAudioProcessor::copyInput (const juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                       int numChannels) noexcept
{
    inputCopyChannels = numChannels;
    inputCopyValid = numChannels > 0 && numSamples <= preparedCapacity;
    if (! inputCopyValid)
        return;
    for (int c = 0; c < numChannels; ++c)
        std::copy_n (buffer.getReadPointer (c, start), numSamples,
                     inputCopy.data() + static_cast<size_t> (c) * static_cast<size_t> (preparedCapacity));
}

ControlTargets VantrelAudioProcessor::makeTargets (const ParameterValues& v, const EqSettings::Values& s) const noexcept
{
    const auto openUnlessKilled = [&v] (Param kill) { return v.isOn (kill) ? 0.0f : 1.0f; };
    const auto bipolar = [&v] (Param p) { return std::clamp (finiteOr (v[p], 0.0f), -1.0f, 1.0f); };

    ControlTargets t;
    t.lowGain = bipolar (Param::lowGain);
    t.midGain = bipolar (Param::midGain);
    t.highGain = bipolar (Param::highGain);
    t.killLow = openUnlessKilled (Param::killLow);
    t.killMid = openUnlessKilled (Param::killMid);
    t.killHigh = openUnlessKilled (Param::killHigh);
    t.eqPower = v.isOn (Param::eqPower) ? 1.0f : 0.0f;
    t.lowMidSplit = finiteOr (v[Param::lowMidSplit], 300.0f);
    t.midHighSplit = finiteOr (v[Param::midHighSplit], 3000.0f);
    t.lowOverlap = s.overlap[0];
    t.midOverlap = s.overlap[1];
    t.highOverlap = s.overlap[2];
    t.overlapSlope = static_cast<float> (s.overlapSlope);
    t.lowAttenuation = s.attenuation[0];
    t.midAttenuation = s.attenuation[1];
    t.highAttenuation = s.attenuation[2];
    t.filterPosition = bipolar (Param::filter);
    t.filterOn = v.isOn (Param::filterOn) ? 1.0f : 0.0f;
    t.filterPower = v.isOn (Param::filterPower) ? 1.0f : 0.0f;
    t.lowCurve = bipolar (Param::lowCurve);
    t.highCurve = bipolar (Param::highCurve);
    t.resonance = std::clamp (finiteOr (v[Param::resonance], 0.707f), 0.1f, 2.82f);
    t.outputGain = outputGainToLinear (v[Param::outputGain]);
    return t;
}

void VantrelAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == ids::outputClipMode)
    {
        clipModeIndex.store (choiceIndex (parameters.get (Param::outputClipMode)));
        return;
    }
    if (parameterID == ids::autoGainMode)
    {
        autoGainModeIndex.store (choiceIndex (parameters.get (Param::autoGainMode)));
        return;
    }
    if (parameterID == ids::filterPower)
    {
        if (newValue > 0.5f && ! (lastFilterPower.load() > 0.5f))
            sweepFilterClearPending.store (true);
        lastFilterPower.store (newValue);
    }
}

// Steps that the MIDI learn, tempo, automation, EQ, sweep filter, auto gain and metering stages
// take over.
void VantrelAudioProcessor::handleMidi (juce::MidiBuffer&) noexcept {}
void VantrelAudioProcessor::detectTempo (const juce::AudioBuffer<float>&) noexcept {}
void VantrelAudioProcessor::determineBlockPosition (int) noexcept {}
void VantrelAudioProcessor::applyAutomation (ParameterValues&) noexcept {}
void VantrelAudioProcessor::rebuildCurveTableIfNeeded (float) noexcept {}
void VantrelAudioProcessor::updateControls() noexcept {}
void VantrelAudioProcessor::processSample (float**, int, int) noexcept {}
void VantrelAudioProcessor::applyAutoGain (float**, int, int) noexcept {}
void VantrelAudioProcessor::meterInput (int, int) noexcept {}
void VantrelAudioProcessor::meterOutput (float**, int, int) noexcept {}
void VantrelAudioProcessor::computePrepareTimeCrossovers() noexcept {}

void VantrelAudioProcessor::applyOutputGainAndLimiting (float** channels, int numChannels, int numSamples) noexcept
{
    const int mode = clipModeIndex.load();
    for (int c = 0; c < numChannels; ++c)
    {
        switch (mode)
        {
            case clipMode::hard: outputGainKernel (channels[c], outputGainRamp.data(), numSamples); break;
            case clipMode::soft: applyOutputGainSoftClip (channels[c], outputGainRamp.data(), numSamples); break;
            default: applyOutputGainUnlimited (channels[c], outputGainRamp.data(), numSamples); break;
        }
    }
}

void VantrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameterState.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void VantrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameterState.state.getType()))
            parameterState.replaceState (juce::ValueTree::fromXml (*xml));
}
} // namespace vantrel
