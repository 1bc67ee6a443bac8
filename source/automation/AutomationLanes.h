#pragma once

#include "automation/AutomationChannels.h"
#include "automation/MotionRecSnapshot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

namespace vantrel
{
// The MotionRec recorder: six automation channels in four lanes, recorded and played back against
// the block's musical position. The audio thread runs `process` once per block; the message
// thread flips switches, clears lanes and exchanges snapshots; the parameter listener (any thread)
// reports control changes.
class AutomationLanes
{
public:
    AutomationLanes();

    // Message thread: switches and touch.
    // Returns whether power was on before.
    bool setGlobalPower (bool on) noexcept;
    bool isGlobalPowerOn() const noexcept { return globalPower.load(); }
    void setLaneSwitches (int lane, bool power, bool read, bool write) noexcept;
    void setChannelRead (int channel, bool read) noexcept;
    void beginTouch (int channel) noexcept;
    void endTouch (int channel) noexcept;
    bool isLanePowered (int lane) const noexcept { return lanePower[index (lane)].load(); }
    bool isLaneWriting (int lane) const noexcept { return laneWrite[index (lane)].load(); }
    bool isChannelReading (int channel) const noexcept { return channelRead[index (channel)].load(); }

    // Message thread: clearing and snapshots, under the lanes lock.
    void clearLane (int lane) noexcept;
    void clearAll() noexcept;
    MotionRecSnapshot copySnapshot() const;
    void applySnapshot (const MotionRecSnapshot& snapshot) noexcept;

    // Any thread: the parameter listener's reports.
    void noteContinuousChange (int channel) noexcept;
    void noteSwitchChange (int channel, bool on) noexcept;

    // What the signal chain used in the last block.
    float playedValue (int channel) const noexcept { return played[index (channel)].load(); }
    bool playedState (int channel) const noexcept { return playedOn[index (channel)].load(); }

    // Audio thread.
    void resetLength() noexcept;
    void setLengthBeats (double beats) noexcept;
    // One block of the recorder: `controls` come in as the parameter values and leave as what the
    // chain must use. Only while global power is on.
    void process (const BlockPosition& position, AutomatedControls& controls) noexcept;
    // Stores the block's effective controls as the played values; `powered` says whether global
    // power was on for the block.
    void publish (const AutomatedControls& controls, bool powered) noexcept;
    // What the last block processed with global power on played, unless no such block ran since
    // power was last switched on. Switching power off commits these values.
    std::optional<AutomatedControls> lastPoweredPlayback() const noexcept;

    double lengthBeats() const noexcept { return length.load(); }
    int pointCount() const noexcept { return points.load(); }
    bool isLatched (int channel) const noexcept { return latch[index (channel)].load(); }
    float valueAt (int channel, int point) const noexcept { return valueArrays[index (channel)][static_cast<size_t> (point)]; }
    float stateAt (int channel, int point) const noexcept { return stateArrays[index (channel)][static_cast<size_t> (point)]; }

private:
    static size_t index (int i) noexcept { return static_cast<size_t> (i); }
    void stamp (int channel, float value, double start, double end, double laneBeats, int n) noexcept;
    void resetChannelPlayback (int channel) noexcept;

    std::array<std::vector<float>, kAutomationChannelCount> valueArrays, stateArrays;
    // Length and point count: written by the audio thread and by snapshot imports under the lock,
    // read by the editor.
    std::atomic<double> length { 16.0 };
    std::atomic<int> points { 384 };
    mutable juce::SpinLock lanesLock;

    // Switches: written by the message thread, read by the audio thread.
    std::atomic<bool> globalPower { false };
    std::array<std::atomic<bool>, kAutomationLaneCount> lanePower {}, laneWrite {};
    std::array<std::atomic<bool>, kAutomationChannelCount> channelRead {};

    // Recording state: touch from the message thread, countdowns and fills from the parameter
    // listener, latches and last written values from the audio thread.
    std::array<std::atomic<bool>, kAutomationChannelCount> touch {}, latch {}, fillPending {}, fillValue {};
    std::array<std::atomic<int>, kAutomationChannelCount> touchCountdown {};
    std::array<std::atomic<float>, kAutomationChannelCount> lastWritten {};

    // Written by the audio thread every block, read by the editor.
    std::array<std::atomic<float>, kAutomationChannelCount> played {};
    std::array<std::atomic<bool>, kAutomationChannelCount> playedOn {};
    // The same for blocks with global power on only; the flag is cleared by the message thread
    // when power goes on and raised by the audio thread with the first powered block.
    std::array<std::atomic<float>, kAutomationChannelCount> poweredPlayed {};
    std::array<std::atomic<bool>, kAutomationChannelCount> poweredPlayedOn {};
    std::atomic<bool> poweredPlayback { false };
};
} // namespace vantrel
