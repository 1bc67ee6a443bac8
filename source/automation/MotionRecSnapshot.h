#pragma once

#include "automation/AutomationChannels.h"

#include <array>
#include <vector>

namespace vantrel
{
// The lanes as exchanged with .more files: m points of all twelve arrays and the lane length.
struct MotionRecSnapshot
{
    int pointCount = 0;
    double lengthBeats = 16.0;
    std::array<std::vector<float>, kAutomationChannelCount> values;
    std::array<std::vector<float>, kAutomationChannelCount> states;

    // m points per array, each filled with its channel's default.
    static MotionRecSnapshot withDefaults (int pointCount, double lengthBeats);
};
} // namespace vantrel
