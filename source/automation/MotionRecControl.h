#pragma once

#include "automation/AutomationLanes.h"
#include "automation/StandaloneLoopClock.h"

namespace vantrel
{
// What the editor's automation panel may do with the processor's MotionRec: switch lanes, touch
// channels, read what played, clear, exchange snapshots, and set the standalone loop. All calls
// come from the message thread.
class MotionRecControl
{
public:
    virtual ~MotionRecControl() = default;

    virtual void setAutomationGlobalPower (bool on) = 0;
    virtual void setAutomationLaneSwitches (int lane, bool power, bool read, bool write) = 0;
    virtual void setAutomationChannelRead (int channel, bool read) = 0;
    virtual void beginAutomationTouch (int channel) = 0;
    virtual void endAutomationTouch (int channel) = 0;
    // The switches as the audio thread sees them.
    virtual const AutomationLanes& getAutomationLanes() const = 0;
    virtual float getAutomationPlayedValue (int channel) const = 0;
    virtual bool getAutomationPlayedState (int channel) const = 0;
    // Raised while the editor mirrors playback onto its controls.
    virtual void setIgnoreParameterChanges (bool ignore) = 0;
    virtual void clearAutomationLane (int lane) = 0;
    virtual void clearAllAutomation() = 0;
    virtual MotionRecSnapshot copyMotionRecSnapshot() const = 0;
    virtual void applyMotionRecSnapshot (const MotionRecSnapshot& snapshot) = 0;
    virtual void commitPlayedValuesToParameters() = 0;

    virtual void setStandaloneLoopBarPreset (int index) = 0;
    virtual void setStandaloneLoopCustomEnabled (bool on) = 0;
    virtual void setStandaloneLoopCustomMinutes (const CustomLoopMinutes& value) = 0;
    virtual const StandaloneLoopClock& getStandaloneLoopClock() const = 0;
    virtual double getDetectedTempo() const = 0;
    // True when the lanes run on the standalone loop clock: the panel then shows tempo and loop.
    virtual bool isStandaloneAutomationClock() const = 0;
};
} // namespace vantrel
