#pragma once

#include "automation/AutomationLanes.h"
#include "automation/MotionRecControl.h"
#include "automation/StandaloneLoopClock.h"
#include "automation/TempoDetector.h"
#include "dsp/AutoGain.h"
#include "dsp/IsolatorEq.h"
#include "dsp/LevelMeter.h"
#include "dsp/OutputGain.h"
#include "dsp/SweepFilter.h"
#include "midi/MidiLearnMap.h"
#include "params/EqSettings.h"
#include "params/ParameterRefs.h"
#include "platform/HostIdentity.h"
#include "processor/ControlRamps.h"
#include "state/StateTreeGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <optional>
#include <vector>

namespace vantrel
{
// Sets a parameter from a MIDI controller value (0..1): floats take it as their normalised value,
// switches turn on from one half, choices take the nearest index. Notifies the host.
void applyMidiNormalizedToParameter (juce::RangedAudioParameter* parameter, float value) noexcept;

// Round-half-even of sampleRate * 16 / 44100, clamped to 4..64: the number of samples between
// filter coefficient updates.
int controlIntervalFor (double sampleRate) noexcept;

class VantrelAudioProcessor : public juce::AudioProcessor,
                              public MotionRecControl,
                              private juce::AudioProcessorValueTreeState::Listener
{
public:
    VantrelAudioProcessor();
    ~VantrelAudioProcessor() override;

    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;

    bool hasEditor() const override;
    // An Audio Unit wrapper gets the editor variant that manages the host's holder view.
    juce::AudioProcessorEditor* createEditor() override;

    // The wrapper and host as the framework reports them, unless a shell that knows better has
    // described itself. Message thread.
    HostIdentity getHostIdentity() const;
    void overrideHostIdentity (std::optional<HostIdentity> identity) { hostIdentityOverride = identity; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorValueTreeState parameterState;
    EqSettings eqSettings;

    // Hosts save and restore the state on any thread while the editor puts its SettingsPresets
    // node into the parameter tree on the message thread: all of them go through here.
    StateTreeGuard stateTree { parameterState };

    // Written by parameterChanged on whichever thread changed the choice; read by the audio
    // thread once per block and by the editor's timer.
    std::atomic<int> clipModeIndex { 0 };
    std::atomic<int> autoGainModeIndex { 0 };

    // Levels of the last block and the clip flag, for the editor's meter.
    PublishedMeters meters;
    // Samples the output stage found above full scale since construction (audio thread writes).
    std::atomic<std::uint64_t> clippedSampleCount { 0 };

    double getCurrentSampleRate() const noexcept { return currentSampleRate; }
    int getControlInterval() const noexcept { return controlInterval; }
    int getPreparedBlockCapacity() const noexcept { return preparedCapacity; }
    OutputGainKernel getOutputGainKernel() const noexcept { return outputGainKernel; }
    const ControlRamps& getRamps() const noexcept { return ramps; }
    const IsolatorEq& getIsolatorEq() const noexcept { return isolatorEq; }
    const SweepFilter& getSweepFilter() const noexcept { return sweepFilter; }
    const AutoGain& getAutoGain() const noexcept { return autoGain; }

    // MotionRec, called on the message thread by the editor.
    void setAutomationGlobalPower (bool on) override;
    void setAutomationLaneSwitches (int lane, bool power, bool read, bool write) override { automationLanes.setLaneSwitches (lane, power, read, write); }
    void setAutomationChannelRead (int channel, bool read) override { automationLanes.setChannelRead (channel, read); }
    void beginAutomationTouch (int channel) override { automationLanes.beginTouch (channel); }
    void endAutomationTouch (int channel) override { automationLanes.endTouch (channel); }
    float getAutomationPlayedValue (int channel) const override { return automationLanes.playedValue (channel); }
    bool getAutomationPlayedState (int channel) const override { return automationLanes.playedState (channel); }
    void setIgnoreParameterChanges (bool ignore) override { ignoreParameterChanges.store (ignore); }
    void clearAutomationLane (int lane) override { automationLanes.clearLane (lane); }
    void clearAllAutomation() override { automationLanes.clearAll(); }
    MotionRecSnapshot copyMotionRecSnapshot() const override { return automationLanes.copySnapshot(); }
    void applyMotionRecSnapshot (const MotionRecSnapshot& snapshot) override { automationLanes.applySnapshot (snapshot); }
    // Writes what the last powered block played into the parameters, as host gestures.
    void commitPlayedValuesToParameters() override;
    const AutomationLanes& getAutomationLanes() const noexcept override { return automationLanes; }

    // The standalone loop clock and tempo.
    void setStandaloneLoopBarPreset (int index) override { loopClock.setBarPreset (index); }
    void setStandaloneLoopCustomEnabled (bool on) override { loopClock.setCustomEnabled (on); }
    void setStandaloneLoopCustomMinutes (const CustomLoopMinutes& value) override { loopClock.setCustomMinutes (value); }
    const StandaloneLoopClock& getStandaloneLoopClock() const noexcept override { return loopClock; }
    double getDetectedTempo() const noexcept override { return tempoDetector.displayedTempo(); }
    bool isStandaloneFlagSet() const noexcept { return standaloneFlag.load(); }
    // True when the lanes run on the standalone loop clock rather than a host's position.
    bool isStandaloneAutomationClock() const noexcept override { return standaloneFlag.load() && isOutsidePluginWrapper(); }

    // MIDI learn. The map is applied on the audio thread; learn mode and the pending control are
    // set by the editor on the message thread.
    MidiLearnMap midiLearnMap;
    void setMidiLearnActive (bool on) noexcept;
    bool isMidiLearnActive() const noexcept { return midiLearnActive.load(); }
    void setMidiLearnPendingParameterId (const juce::String& parameterId) noexcept { pendingLearnIndex.store (learnIndexOf (parameterId)); }
    int getMidiLearnPendingIndex() const noexcept { return pendingLearnIndex.load(); }

    // Raised when filterPower switches on; the audio thread clears the sweep filter's memory at
    // the start of its next block.
    bool isSweepFilterClearPending() const noexcept { return sweepFilterClearPending.load(); }

private:
    static BusesProperties stereoBuses();
    // The vectorised code for this processor's features.
    void chooseKernels() noexcept;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Steps of one block, in order. Blocks longer than the prepared size run as several segments.
    void handleMidi (juce::MidiBuffer& midiMessages) noexcept;
    void detectTempo (const juce::AudioBuffer<float>& buffer) noexcept;
    void determineBlockPosition (int numSamples) noexcept;
    BlockPosition segmentPosition (int start, int numSamples, int blockLength) const noexcept;
    bool isOutsidePluginWrapper() const noexcept;
    void processSegment (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    bool runsTempoDetection() const noexcept;
    Levels takeInput (float* const* channels, int numChannels, int numSamples) noexcept;
    ControlTargets makeTargets (const ParameterValues& values, const EqSettings::Values& settings) noexcept;
    void applyAutomation (ParameterValues& values, const BlockPosition& position) noexcept;
    void runSignalStages (float* const* channels, int numChannels, int numSamples) noexcept;
    void storeOutputGains (int start, int length) noexcept;
    void updateCoefficients (bool eqSwitchOn) noexcept;
    void applyOutputGainAndLimiting (float* const* channels, int numChannels, int numSamples) noexcept;
    void recoverFromNonFiniteState() noexcept;

    ParameterRefs parameters;
    ControlRamps ramps;

    // Audio-thread state below; prepareToPlay runs while no block is in progress.
    double currentSampleRate = 44100.0;
    int controlInterval = 16;
    int preparedCapacity = 0;
    std::vector<float> outputGainRamp;
    std::vector<float> inputCopy; // two channels of preparedCapacity frames
    bool inputCopyValid = false;
    OutputGainKernel outputGainKernel = applyOutputGainScalar;
    LevelScan levelScan = scanLevels;
    OutputGainLaw outputGainLaw;
    ParameterValues blockValues;

    IsolatorEq isolatorEq;
    SweepFilter sweepFilter;
    AutoGain autoGain;

    AutomationLanes automationLanes;
    StandaloneLoopClock loopClock;
    TempoDetector tempoDetector;
    BlockPosition blockPosition; // audio thread: the whole block's span
    int blockLength = 0;
    // Set by prepareToPlay inside the standalone wrapper, never cleared; read by the editor.
    std::atomic<bool> standaloneFlag { false };
    // Raised by the editor while it mirrors playback onto its controls.
    std::atomic<bool> ignoreParameterChanges { false };

    // Written by the editor, read (and the pending index consumed) by the audio thread.
    std::atomic<bool> midiLearnActive { false };
    std::atomic<int> pendingLearnIndex { -1 };
    // The learnable parameters by learn index, looked up once.
    std::array<juce::RangedAudioParameter*, kLearnable.size()> learnableParameters {};

    void refreshCachedParameterState() noexcept;

    std::optional<HostIdentity> hostIdentityOverride; // message thread

    // Written by parameterChanged (any thread), consumed by the audio thread.
    std::atomic<float> lastFilterPower { 1.0f };
    std::atomic<bool> sweepFilterClearPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelAudioProcessor)
};
} // namespace vantrel
