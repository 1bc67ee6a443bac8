/*
 * Builds pointCount points per array, values filled with defaultValue and states with defaultState
 * per channel; readMotionRec passes a count already clamped.
 */
#include "automation/MotionRecSnapshot.h"

#include <cstddef>

namespace vantrel
{
using namespace automationChannel;

MotionRecSnapshot MotionRecSnapshot::withDefaults (int pointCount, double lengthBeats)
{
    MotionRecSnapshot s;
    s.pointCount = pointCount;
    s.lengthBeats = lengthBeats;
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        s.values[static_cast<std::size_t> (c)].assign (static_cast<std::size_t> (pointCount), defaultValue (c));
        s.states[static_cast<std::size_t> (c)].assign (static_cast<std::size_t> (pointCount), defaultState (c));
    }
    return s;
}
} // namespace vantrel
