#pragma once

#include <array>

namespace vantrel
{
inline constexpr int kAutomationMaxPoints = 24576;
inline constexpr int kAutomationPointsPerBeat = 24;
inline constexpr int kAutomationTouchHoldBlocks = 48;
inline constexpr int kAutomationChannelCount = 6;
inline constexpr int kAutomationLaneCount = 4;

// Channels 0-5: lowGain/killLow, midGain/killMid, highGain/killHigh, filter, resonance, filterOn.
// The order is also the order of the arrays in .more files.
namespace automationChannel
{
inline constexpr int low = 0, mid = 1, high = 2, filter = 3, resonance = 4, filterOn = 5;

constexpr bool hasValue (int channel) noexcept { return channel >= 0 && channel <= 4; }
constexpr bool hasState (int channel) noexcept { return (channel >= 0 && channel <= 2) || channel == 5; }
constexpr int laneOf (int channel) noexcept { return channel < 3 ? channel : 3; }
constexpr float defaultValue (int channel) noexcept { return channel == resonance ? 0.707f : 0.0f; }
constexpr float defaultState (int channel) noexcept { return channel == filterOn ? 1.0f : 0.0f; }
} // namespace automationChannel

// Lanes 0-3: Low, Mid, High, Filter.
namespace automationLane
{
inline constexpr int low = 0, mid = 1, high = 2, filter = 3;

// The switch channel of each lane, and the channels that belong to it.
constexpr int switchChannel (int lane) noexcept { return lane < 3 ? lane : automationChannel::filterOn; }
constexpr int firstChannel (int lane) noexcept { return lane < 3 ? lane : 3; }
constexpr int lastChannel (int lane) noexcept { return lane < 3 ? lane : 5; }
} // namespace automationLane

// Points used for a lane length in beats: 24 per beat, rounded half away from zero, 96 to 24576.
int automationPointCount (double lengthBeats) noexcept;

// The musical position of one block, in beats.
struct BlockPosition
{
    bool hasPosition = false;
    double start = 0.0, end = 0.0;
    double loopStart = 0.0, loopEnd = 0.0;
};

// The automated controls as the signal chain uses them for one block: the five continuous values
// (channels 0-4) and the four switch states (channels 0, 1, 2 and 5).
struct AutomatedControls
{
    std::array<float, kAutomationChannelCount> value { 0.0f, 0.0f, 0.0f, 0.0f, 0.707f, 0.0f };
    std::array<bool, kAutomationChannelCount> state { false, false, false, false, false, true };
};
} // namespace vantrel
