/*
 * Runs the plug-in's audio and its host-facing state. processBlock handles MIDI control changes,
 * standalone tempo detection and the block's musical position. It then splits the block into
 * segments no longer than the prepared capacity. Each segment repairs and copies the input, loads
 * the parameters, and lets the automation lanes overwrite the played controls. It then sets the
 * ramp targets and runs the isolator EQ and sweep filter one control interval at a time, followed
 * by auto gain, output gain and clipping. Parameter listeners keep atomic caches of the clip mode,
 * the auto-gain mode and the filter power for the audio thread.
 */
#include "processor/VantrelAudioProcessor.h"

#include "editor/VantrelAudioProcessorEditorAU.h"
#include "params/ParameterGesture.h"
#include "params/ParameterLayout.h"
#include "state/PluginState.h"

#include <cmath>
#include <limits>

namespace vantrel
{
namespace
{
// Capacity before the first prepareToPlay, so that a host calling processBlock early still finds
// buffers to work in.
constexpr int kInitialBlockCapacity = 512;

// The constructor adds a listener for each of these ids and the destructor removes them, so both
// use this one list.
const char* const kListenedParameters[] = { ids::lowGain, ids::midGain, ids::highGain, ids::filter,
                                            ids::resonance, ids::killLow, ids::killMid, ids::killHigh,
                                            ids::filterOn, ids::eqPower, ids::filterPower, ids::outputClipMode,
                                            ids::autoGainMode };

// Replaces a NaN or an infinity with the fallback. Finite values pass through unchanged, including
// values out of range.
float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

// Non-finite samples become silence; the levels (and the copy, when asked for) are those of the
// repaired samples. The measuring pass finds them, so the repair costs nothing until it is needed.
// On the way out this only ever catches an overflow of absurdly large input, which a host must
// never receive as NaN.
Levels replaceNonFiniteAndMeasure (LevelScan scan, float* const* channels, int numChannels, int numSamples, float* const* copies) noexcept
{
    // The first scan also reports whether every sample was finite, so the repair and the second
    // scan run only when one was not.
    const auto scanned = scan (channels, numChannels, numSamples, copies);
    if (scanned.allFinite)
        return scanned.levels;
    // The negated comparison is true for both NaN and infinities, because any comparison with NaN
    // is false.
    for (int c = 0; c < numChannels; ++c)
        for (int n = 0; n < numSamples; ++n)
            if (! (std::abs (channels[c][n]) <= std::numeric_limits<float>::max()))
                channels[c][n] = 0.0f;
    return scan (channels, numChannels, numSamples, copies).levels;
}

int choiceIndex (float plainValue) noexcept
{
    // Rounds to the nearest step, so 1.6 gives 2. A non-finite value gives the first choice.
    return std::isfinite (plainValue) ? static_cast<int> (std::lround (plainValue)) : 0;
}

// A host may leave a switch or a choice between two of its steps. Its plain value reads as the
// step, so a restored state holding that step changes nothing in the container, and the host
// would go on showing its in-between value: put each one exactly on its restored step and tell
// the host, changed or not.
void settleDiscreteParameters (juce::AudioProcessorValueTreeState& state)
{
    for (const auto& info : kParameterTable)
    {
        // Only switches and choices are settled; continuous parameters keep whatever value the
        // host left.
        if (info.kind == ParameterKind::floating)
            continue;
        auto* parameter = state.getParameter (info.id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (state.getRawParameterValue (info.id)->load()));
    }
}
} // namespace

int controlIntervalFor (double sampleRate) noexcept
{
    // This keeps roughly 16 samples per interval at 44.1 kHz, so 48 kHz gives 17 and 96 kHz gives
    // 35. The result is clamped to 4 to 64: 8 kHz gives 4, and 192 kHz (70) is capped at 64.
    const auto interval = static_cast<int> (std::nearbyint (sampleRate * 16.0 / 44100.0));
    return std::clamp (interval, 4, kMaxControlInterval);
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
    // inputCopy holds two channels back to back, and the second channel begins at
    // preparedCapacity.
    outputGainRamp.resize (static_cast<size_t> (kInitialBlockCapacity));
    inputCopy.resize (static_cast<size_t> (2 * kInitialBlockCapacity));
    preparedCapacity = kInitialBlockCapacity;

    // Kernels are chosen in the constructor, so a block that arrives before prepareToPlay has
    // them.
    chooseKernels();

    for (auto* id : kListenedParameters)
        parameterState.addParameterListener (id, this);

    // The caches are filled from the layout's defaults before any listener call arrives.
    refreshCachedParameterState();

    // Pointers are looked up once, so handleMidi indexes them instead of searching by id on the
    // audio thread.
    for (size_t i = 0; i < kLearnable.size(); ++i)
        learnableParameters[i] = parameterState.getParameter (kLearnable[i]);
}

void VantrelAudioProcessor::refreshCachedParameterState() noexcept
{
    lastFilterPower.store (parameters.get (Param::filterPower));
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
    // Audio Unit hosts get their editor subclass, which is prepared for the host before it is
    // returned.
    if (getHostIdentity().audioUnit)
    {
        auto* editor = new VantrelAudioProcessorEditorAU (*this);
        editor->prepareForHost();
        return editor;
    }
    return new VantrelAudioProcessorEditor (*this);
}

HostIdentity VantrelAudioProcessor::getHostIdentity() const
{
    // A set override wins; otherwise the host is detected from the wrapper type.
    return hostIdentityOverride.value_or (HostIdentity::detect (wrapperType));
}

// The plug-in has a single program that cannot be switched or renamed.
int VantrelAudioProcessor::getNumPrograms() { return 1; }
int VantrelAudioProcessor::getCurrentProgram() { return 0; }
void VantrelAudioProcessor::setCurrentProgram (int) {}
const juce::String VantrelAudioProcessor::getProgramName (int) { return {}; }
void VantrelAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VantrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only stereo in and stereo out is accepted.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VantrelAudioProcessor::chooseKernels() noexcept
{
    const auto features = CpuFeatures::detect();
    outputGainKernel = chooseOutputGainKernel (features);
    levelScan = chooseLevelScan (features);
}

void VantrelAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    chooseKernels();

    // A size of zero or less counts as 1. Buffers only grow, so a prepare for 256 after 512 keeps
    // 512, and preparedCapacity is the largest size announced so far, at least 512.
    const int capacity = std::max (1, maximumExpectedSamplesPerBlock);
    if (capacity > preparedCapacity)
    {
        outputGainRamp.resize (static_cast<size_t> (capacity), 0.0f);
        inputCopy.resize (static_cast<size_t> (2 * capacity), 0.0f);
        preparedCapacity = capacity;
    }

    currentSampleRate = sampleRate;

    const auto values = parameters.load();
    // The ramps take their lengths for the new rate and snap to the current parameter and EQ
    // settings.
    ramps.prepare (sampleRate, makeTargets (values, eqSettings.load()));
    sweepFilter.prepare (sampleRate);
    autoGain.prepare (sampleRate);
    controlInterval = controlIntervalFor (sampleRate);

    automationLanes.resetLength();
    // The flag is set here and is not cleared anywhere in this file, so tempo detection keeps
    // running from then on.
    if (wrapperType == wrapperType_Standalone)
        standaloneFlag.store (true);
    if (runsTempoDetection())
    {
        loopClock.restart();
        tempoDetector.reset();
    }

    // The EQ starts in its flat state when all three band gain targets are within ±0.01.
    const auto neutral = [this] (const ControlRamps::Ramp& gain) { return std::abs (gain.getTargetValue()) <= 0.01f; };
    const bool flat = neutral (ramps.lowGain) && neutral (ramps.midGain) && neutral (ramps.highGain);
    isolatorEq.prepare (sampleRate, flat);
    // getSampleRate() is the framework's stored rate, not the argument. The split design runs only
    // once that rate is positive.
    if (getSampleRate() > 0.0)
        isolatorEq.designForPrepare (finiteOr (values[Param::lowMidSplit], 300.0f), finiteOr (values[Param::midHighSplit], 3000.0f));

    // The plug-in always reports zero latency.
    setLatencySamples (0);
}

void VantrelAudioProcessor::releaseResources() {}

void VantrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    // MIDI, tempo detection and the block position are handled once per host block, before any
    // segment is processed.
    handleMidi (midiMessages);
    if (runsTempoDetection())
        detectTempo (buffer);
    determineBlockPosition (buffer.getNumSamples());

    const int numInputs = getTotalNumInputChannels();
    // Output channels with no input are silenced, because processSegment writes at most the input
    // channels.
    for (int channel = numInputs; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // An empty block resets the meters and the overshoot peak, and does nothing else.
    if (buffer.getNumSamples() == 0)
    {
        meters.publishInput ({});
        meters.publishOutput ({});
        meters.outputOvershootPeak.store (0.0f, std::memory_order_relaxed);
        return;
    }

    // A block longer than announced runs in pieces of the prepared size, so no buffer overruns.
    for (int start = 0; start < buffer.getNumSamples(); start += preparedCapacity)
        processSegment (buffer, start, std::min (preparedCapacity, buffer.getNumSamples() - start));
}

void VantrelAudioProcessor::processSegment (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    // At most two channels are processed, and the channel pointers start at the segment's offset.
    const int numChannels = std::min ({ getTotalNumInputChannels(), buffer.getNumChannels(), 2 });
    float* channels[2] = { nullptr, nullptr };
    for (int c = 0; c < numChannels; ++c)
        channels[c] = buffer.getWritePointer (c, start);
    // NaN or infinite input would poison the filters' memory for good; it counts as silence.
    const auto inputLevels = takeInput (channels, numChannels, numSamples);

    // A plain load first: the locked exchange only when a clear is pending.
    if (sweepFilterClearPending.load (std::memory_order_relaxed) && sweepFilterClearPending.exchange (false))
        sweepFilter.reset();

    // blockValues is a member because runSignalStages reads the EQ switch from it.
    blockValues = parameters.load();

    const auto settings = eqSettings.load();
    // The automation sees only this segment's part of the block's musical span.
    applyAutomation (blockValues, segmentPosition (start, numSamples, buffer.getNumSamples()));
    ramps.setTargets (makeTargets (blockValues, settings));
    // The cut curve is clamped to 1 to 5; a non-finite value gives 2.
    isolatorEq.setCutCurve (std::clamp (finiteOr (blockValues[Param::cutCurve], 2.0f), 1.0f, 5.0f));

    runSignalStages (channels, numChannels, numSamples);

    const float* input[2] = { inputCopy.data(), inputCopy.data() + preparedCapacity };
    // Auto gain gets the input copy only when takeInput made one; otherwise it gets nullptr.
    autoGain.process (autoGainModeIndex.load(), inputCopyValid ? input : nullptr, channels, numChannels, numSamples);
    meters.publishInput (inputLevels);
    applyOutputGainAndLimiting (channels, numChannels, numSamples);
    // Output levels are measured after limiting, and any non-finite sample left is silenced first.
    meters.publishOutput (replaceNonFiniteAndMeasure (levelScan, channels, numChannels, numSamples, nullptr));

    // This runs after the segment, so a stage with broken memory restarts from silence in the next
    // segment.
    recoverFromNonFiniteState();
}

// Repairs, copies and measures the input in one pass; without a copy the input meter reads 0.
Levels VantrelAudioProcessor::takeInput (float* const* channels, int numChannels, int numSamples) noexcept
{
    // With no channel there is no copy, and the input meter reads zero for the segment.
    inputCopyValid = numChannels > 0 && numSamples <= preparedCapacity;
    float* copies[2] = { inputCopy.data(), inputCopy.data() + preparedCapacity };
    const auto levels = replaceNonFiniteAndMeasure (levelScan, channels, numChannels, numSamples, inputCopyValid ? copies : nullptr);
    return inputCopyValid ? levels : Levels {};
}

// The per-sample loop, one control interval at a time: the ramps step through the interval, the
// coefficients follow its first sample, then the EQ and the sweep filter run over it.
void VantrelAudioProcessor::runSignalStages (float* const* channels, int numChannels, int numSamples) noexcept
{
    // The EQ switch is read once per segment from the block's values. Only its blend, eqPower,
    // ramps.
    const bool eqSwitchOn = blockValues.isOn (Param::eqPower);
    for (int start = 0; start < numSamples; start += controlInterval)
    {
        // The last interval may be shorter: 100 samples at an interval of 16 run as six intervals
        // of 16 and one of 4.
        const int length = std::min (controlInterval, numSamples - start);
        // The ramps must step before storeOutputGains and the track reads below, because those
        // read the runs this fills.
        ramps.advance (length);
        storeOutputGains (start, length);
        updateCoefficients (eqSwitchOn);

        // A mono segment passes a null second channel.
        float* run[2] = { channels[0] + start, numChannels > 1 ? channels[1] + start : nullptr };
        const auto& r = ramps;
        isolatorEq.process (run, numChannels, length,
                            { { r.lowGain.track(), r.midGain.track(), r.highGain.track() },
                              { r.killLow.track(), r.killMid.track(), r.killHigh.track() },
                              { r.lowAttenuation.track(), r.midAttenuation.track(), r.highAttenuation.track() },
                              r.eqPower.track() },
                            eqSwitchOn);
        sweepFilter.process (run, numChannels, length, { r.filterPosition.track(), r.filterOn.track(), r.filterPower.track() });
    }
}

void VantrelAudioProcessor::storeOutputGains (int start, int length) noexcept
{
    const auto gains = ramps.outputGain.track();
    // The gains are stored per sample, indexed within the segment. applyOutputGainAndLimiting
    // reads them after every interval is done.
    float* destination = outputGainRamp.data() + start;
    if (gains.moving)
        std::copy_n (gains.values, length, destination);
    else
        std::fill_n (destination, length, gains.first());
}

// At the first sample of a control interval.
void VantrelAudioProcessor::updateCoefficients (bool eqSwitchOn) noexcept
{
    // The first value of each run is the control at the interval's first sample.
    const auto at = [] (const ControlRamps::Ramp& ramp) { return ramp.track().first(); };
    // Filter coefficients are not updated while the filter's power ramp sits at or near zero.
    if (at (ramps.filterPower) > 1.0e-6f)
        sweepFilter.updateCoefficients (at (ramps.filterPosition), at (ramps.lowCurve), at (ramps.highCurve), at (ramps.resonance));
    if (IsolatorEq::isActive (eqSwitchOn, at (ramps.eqPower)))
        isolatorEq.updateCoefficients ({ at (ramps.lowMidSplit), at (ramps.midHighSplit), at (ramps.lowOverlap),
                                         at (ramps.midOverlap), at (ramps.highOverlap), at (ramps.overlapSlope) });
}

ControlTargets VantrelAudioProcessor::makeTargets (const ParameterValues& v, const EqSettings::Values& s) noexcept
{
    // A kill switch that is on closes its band, giving 0; off leaves it open at 1.
    const auto openUnlessKilled = [&v] (Param kill) { return v.isOn (kill) ? 0.0f : 1.0f; };
    // The band gains, filter position and curves are clamped to -1 to 1; a non-finite value gives
    // 0.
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
    t.lowOverlap = finiteOr (s.overlap[0], EqSettings::kDefaultOverlap);
    t.midOverlap = finiteOr (s.overlap[1], EqSettings::kDefaultOverlap);
    t.highOverlap = finiteOr (s.overlap[2], EqSettings::kDefaultOverlap);
    // The slope is an integer setting and is ramped as a float like the rest.
    t.overlapSlope = static_cast<float> (s.overlapSlope);
    t.lowAttenuation = finiteOr (s.attenuation[0], EqSettings::kDefaultAttenuation);
    t.midAttenuation = finiteOr (s.attenuation[1], EqSettings::kDefaultAttenuation);
    t.highAttenuation = finiteOr (s.attenuation[2], EqSettings::kDefaultAttenuation);
    t.filterPosition = bipolar (Param::filter);
    t.filterOn = v.isOn (Param::filterOn) ? 1.0f : 0.0f;
    t.filterPower = v.isOn (Param::filterPower) ? 1.0f : 0.0f;
    t.lowCurve = bipolar (Param::lowCurve);
    t.highCurve = bipolar (Param::highCurve);
    // Resonance is clamped to 0.1 to 2.82; a non-finite value gives 0.707.
    t.resonance = std::clamp (finiteOr (v[Param::resonance], 0.707f), 0.1f, 2.82f);
    t.outputGain = outputGainLaw (v[Param::outputGain]);
    return t;
}

void VantrelAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Both mode caches are updated before the ignoreParameterChanges check, so they follow every
    // change.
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
    if (ignoreParameterChanges.load())
        return;

    // Maps each parameter fed to the automation lanes to its lane channel. A band's gain and kill
    // switch share the same channel, and filterOn uses channel 5.
    struct Fed
    {
        const char* id;
        int channel;
        bool isSwitch;
    };
    static constexpr Fed fed[] = { { ids::lowGain, 0, false }, { ids::midGain, 1, false }, { ids::highGain, 2, false },
                                   { ids::filter, 3, false },  { ids::resonance, 4, false }, { ids::killLow, 0, true },
                                   { ids::killMid, 1, true },  { ids::killHigh, 2, true },  { ids::filterOn, 5, true } };
    for (const auto& f : fed)
    {
        if (parameterID != f.id)
            continue;
        // A switch passes its new state to the lane; a continuous control only reports that it
        // moved.
        if (f.isSwitch)
            automationLanes.noteSwitchChange (f.channel, newValue > 0.5f);
        else
            automationLanes.noteContinuousChange (f.channel);
        return;
    }

    if (parameterID == ids::filterPower)
    {
        // Only a switch from off to on requests a clear, which the next segment performs on the
        // audio thread. The last value is recorded on every change.
        if (newValue > 0.5f && ! (lastFilterPower.load() > 0.5f))
            sweepFilterClearPending.store (true);
        lastFilterPower.store (newValue);
    }
}

void applyMidiNormalizedToParameter (juce::RangedAudioParameter* parameter, float value) noexcept
{
    if (parameter == nullptr)
        return;
    // Values are clamped to 0 to 1. Float parameters take the value as it is, and booleans switch
    // at 0.5.
    value = std::clamp (value, 0.0f, 1.0f);
    float normalised = 0.0f;
    if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
    {
        normalised = value;
    }
    else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
    {
        normalised = value >= 0.5f ? 1.0f : 0.0f;
    }
    else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        const int n = choice->choices.size();
        if (n >= 2)
        {
            // For example, three choices and a value of 0.7 give 1.4, which rounds to index 1. A
            // choice with fewer than two entries is set to 0.
            const float product = value * static_cast<float> (n - 1);
            const int index = std::clamp (static_cast<int> (std::nearbyint (product)), 0, n - 1);
            normalised = choice->convertTo0to1 (static_cast<float> (index));
        }
    }
    else
    {
        // A parameter of any other type is not written at all.
        return;
    }
    // The host is notified, so the change reaches automation and the parameter listeners.
    parameter->setValueNotifyingHost (normalised);
}

void VantrelAudioProcessor::setMidiLearnActive (bool on) noexcept
{
    midiLearnActive.store (on);
    // Switching learning off also drops any parameter still waiting for a controller.
    if (! on)
        pendingLearnIndex.store (-1);
}

// Control changes learn or drive their bound parameters; every other message is left alone.
void VantrelAudioProcessor::handleMidi (juce::MidiBuffer& midiMessages) noexcept
{
    for (const auto metadata : midiMessages)
    {
        // Only control change messages pass: a status of 0xB0 to 0xBF with all three bytes
        // present.
        if (metadata.numBytes < 3 || (metadata.data[0] & 0xf0) != 0xb0)
            continue;
        const int channel = metadata.data[0] & 0x0f;
        const int controller = metadata.data[1];
        // Controller values 0 to 127 map to 0 to 1, so 64 gives about 0.504.
        const float value = static_cast<float> (metadata.data[2]) / 127.0f;

        if (midiLearnActive.load() && pendingLearnIndex.load() >= 0)
        {
            // The exchange clears the pending index, so only the first control change in a buffer
            // is bound. That change also sets the parameter at once.
            const int index = pendingLearnIndex.exchange (-1);
            if (index < 0 || index >= static_cast<int> (kLearnable.size()))
                continue;
            midiLearnMap.setMapping (channel, controller, index);
            applyMidiNormalizedToParameter (learnableParameters[static_cast<size_t> (index)], value);
            // The host is told that non-parameter state changed, because the learn map is part of
            // the saved state.
            updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
            continue;
        }

        // With no learn pending, a mapped controller drives its parameter; an unmapped one is
        // ignored.
        if (const int index = midiLearnMap.findMappedLearnIndex (channel, controller); index >= 0)
            applyMidiNormalizedToParameter (learnableParameters[static_cast<size_t> (index)], value);
    }
}

bool VantrelAudioProcessor::isOutsidePluginWrapper() const noexcept
{
    return wrapperType == wrapperType_Standalone || wrapperType == wrapperType_Undefined;
}

bool VantrelAudioProcessor::runsTempoDetection() const noexcept
{
    return standaloneFlag.load() || wrapperType == wrapperType_Standalone;
}

void VantrelAudioProcessor::detectTempo (const juce::AudioBuffer<float>& buffer) noexcept
{
    if (getTotalNumInputChannels() <= 0 || buffer.getNumChannels() <= 0)
        return;
    // The right channel is passed only when at least two input channels exist; otherwise the
    // detector gets null.
    const float* right = std::min (getTotalNumInputChannels(), buffer.getNumChannels()) > 1 ? buffer.getReadPointer (1) : nullptr;
    tempoDetector.processBlock (buffer.getReadPointer (0), right, buffer.getNumSamples(), currentSampleRate);
}

void VantrelAudioProcessor::determineBlockPosition (int numSamples) noexcept
{
    blockLength = numSamples;
    // The position starts empty each block, so any early return below leaves the block without a
    // position.
    blockPosition = {};

    // With automation powered in a standalone run, the position comes from the internal loop
    // clock. The loop length is clamped to 4 to 1024 beats.
    if (automationLanes.isGlobalPowerOn() && standaloneFlag.load() && isOutsidePluginWrapper())
    {
        const double tempo = tempoDetector.smoothedTempo();
        blockPosition = loopClock.advance (numSamples, currentSampleRate, tempo);
        automationLanes.setLengthBeats (std::clamp (loopClock.loopLengthBeats (tempo), 4.0, 1024.0));
        return;
    }
    // Standalone runs without automation power get no position, not even from a play head.
    if (standaloneFlag.load() || wrapperType == wrapperType_Standalone)
        return;

    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return;
    const auto info = hostPlayHead->getPosition();
    if (! info.hasValue())
        return;
    // A host reporting a non-finite position or tempo reports no position at all.
    const auto ppq = info->getPpqPosition();
    if (! ppq.hasValue() || ! std::isfinite (*ppq))
        return;
    const auto bpm = info->getBpm();
    // A missing tempo still gives a position, with an empty span; only a non-finite tempo discards
    // the position.
    if (bpm.hasValue() && ! std::isfinite (*bpm))
        return;

    blockPosition.hasPosition = true;
    blockPosition.start = *ppq;
    blockPosition.end = *ppq;
    if (bpm.hasValue())
        blockPosition.end = *ppq + numSamples * std::max (*bpm, 1.0) / (60.0 * std::max (currentSampleRate, 1.0));
    // Loop points are taken only when both ends are finite.
    if (const auto loop = info->getLoopPoints(); loop.hasValue() && std::isfinite (loop->ppqStart) && std::isfinite (loop->ppqEnd))
    {
        blockPosition.loopStart = loop->ppqStart;
        blockPosition.loopEnd = loop->ppqEnd;
    }
}

// The share of the block's span that one piece of an oversized block covers.
BlockPosition VantrelAudioProcessor::segmentPosition (int start, int numSamples, int length) const noexcept
{
    // A block run whole, or one without a position, keeps the block's position as it is.
    if (! blockPosition.hasPosition || length <= 0 || (start == 0 && numSamples == length))
        return blockPosition;
    BlockPosition piece = blockPosition;
    // For example, a block spanning beats 0 to 1 over 1000 samples gives its 250-sample piece at
    // 500 a span of 0.5 to 0.75. The loop points are copied unchanged.
    const double beatsPerSample = (blockPosition.end - blockPosition.start) / length;
    piece.start = blockPosition.start + start * beatsPerSample;
    piece.end = piece.start + numSamples * beatsPerSample;
    return piece;
}

void VantrelAudioProcessor::applyAutomation (ParameterValues& v, const BlockPosition& position) noexcept
{
    AutomatedControls controls;
    // Slots 0 to 4 hold the continuous controls and slot 5 holds filterOn, matching the channels
    // in parameterChanged. Slots fed by no parameter start at zero or false.
    controls.value = { v[Param::lowGain], v[Param::midGain], v[Param::highGain], v[Param::filter], v[Param::resonance], 0.0f };
    controls.state = { v.isOn (Param::killLow), v.isOn (Param::killMid), v.isOn (Param::killHigh), false, false,
                       v.isOn (Param::filterOn) };

    // Read once: the message thread may switch power between the two steps.
    const bool powered = automationLanes.isGlobalPowerOn();
    if (powered)
        automationLanes.process (position, controls);
    // Controls are published even when power is off, and the publish call is told whether they
    // were played.
    automationLanes.publish (controls, powered);

    // The played values overwrite the block's parameters, so makeTargets ramps towards them.
    v[Param::lowGain] = controls.value[0];
    v[Param::midGain] = controls.value[1];
    v[Param::highGain] = controls.value[2];
    v[Param::filter] = controls.value[3];
    v[Param::resonance] = controls.value[4];
    v[Param::killLow] = controls.state[0] ? 1.0f : 0.0f;
    v[Param::killMid] = controls.state[1] ? 1.0f : 0.0f;
    v[Param::killHigh] = controls.state[2] ? 1.0f : 0.0f;
    v[Param::filterOn] = controls.state[5] ? 1.0f : 0.0f;
}

void VantrelAudioProcessor::setAutomationGlobalPower (bool on)
{
    // Only a switch from off to on restarts the loop; the editor repeats the state on every click.
    const bool wasOn = automationLanes.setGlobalPower (on);
    if (on && ! wasOn && (standaloneFlag.load() || wrapperType == wrapperType_Standalone))
        loopClock.requestRestart();
}

void VantrelAudioProcessor::commitPlayedValuesToParameters()
{
    // A block run after power went off plays the parameters themselves: commit what the last
    // powered block played, and nothing when none ran.
    const auto played = automationLanes.lastPoweredPlayback();
    if (! played.has_value())
        return;
    // Each value is written through setParameterAsGesture on the parameter found by its id.
    const auto write = [this] (const char* id, float plainValue) { setParameterAsGesture (parameterState.getParameter (id), plainValue); };
    const auto& v = played->value;
    const auto& on = played->state;
    write (ids::lowGain, v[0]);
    write (ids::midGain, v[1]);
    write (ids::highGain, v[2]);
    write (ids::filter, v[3]);
    write (ids::resonance, v[4]);
    write (ids::killLow, on[0] ? 1.0f : 0.0f);
    write (ids::killMid, on[1] ? 1.0f : 0.0f);
    write (ids::killHigh, on[2] ? 1.0f : 0.0f);
    write (ids::filterOn, on[5] ? 1.0f : 0.0f);
}

void VantrelAudioProcessor::applyOutputGainAndLimiting (float* const* channels, int numChannels, int numSamples) noexcept
{
    // The mode is read once per segment, and any index other than hard or soft runs without
    // limiting.
    const int mode = clipModeIndex.load();
    LimitResult block;
    for (int c = 0; c < numChannels; ++c)
    {
        LimitResult r;
        switch (mode)
        {
            case clipMode::hard: r = outputGainKernel (channels[c], outputGainRamp.data(), numSamples); break;
            case clipMode::soft: r = applyOutputGainSoftClip (channels[c], outputGainRamp.data(), numSamples); break;
            default: r = applyOutputGainUnlimited (channels[c], outputGainRamp.data(), numSamples); break;
        }
        // The block's peak is the largest over its channels, and the overs are added up across
        // channels.
        block.peak = std::max (block.peak, r.peak);
        block.clipped = block.clipped || r.clipped;
        block.overs += r.overs;
    }
    // The audio thread is the only writer, so no locked add is needed.
    clippedSampleCount.store (clippedSampleCount.load (std::memory_order_relaxed) + static_cast<std::uint64_t> (block.overs),
                              std::memory_order_relaxed);
    meters.outputOvershootPeak.store (block.peak, std::memory_order_relaxed);
    if (block.clipped)
        meters.outputClipped.store (true, std::memory_order_relaxed);
}

// Large but finite input can still overflow a filter; a stage whose memory went non-finite starts
// again from silence instead of staying silent or noisy for good.
void VantrelAudioProcessor::recoverFromNonFiniteState() noexcept
{
    if (! isolatorEq.hasFiniteState())
        isolatorEq.reset();
    if (! sweepFilter.hasFiniteState())
        sweepFilter.reset();
    if (! autoGain.hasFiniteState())
        autoGain.reset();
}

void VantrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The saved state is a copy of the state tree together with a snapshot of the MIDI learn map.
    destData = writePluginState (stateTree.copyState(), midiLearnMap.snapshot());
}

void VantrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Data that is not a well-formed state is ignored: the current state is worth more than defaults.
    const auto content = readPluginState (data, static_cast<size_t> (std::max (0, sizeInBytes)));
    if (! content.has_value())
        return;

    // Parameters are replaced only when the state carries a valid parameter node, and discrete
    // ones are then settled on their steps.
    if (content->parameters.isValid())
    {
        stateTree.replaceState (content->parameters);
        settleDiscreteParameters (parameterState);
    }

    // The learn map is replaced only when the state carries assignments; entries whose parameter
    // id is not learnable are dropped.
    if (content->hasAssignments)
    {
        midiLearnMap.clearMappings();
        for (const auto& a : content->assignments)
            if (matchesLearnable (a.parameterId))
                midiLearnMap.setMapping (a.channel, a.controller, a.parameterId);
    }
    // The caches are re-read from the restored values, whichever parts of the state were applied.
    refreshCachedParameterState();
}
} // namespace vantrel
