#pragma once

#include "params/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace vantrel
{
// The parameters MIDI controllers may be bound to; the position is the learn index.
inline constexpr std::array<const char*, 21> kLearnable {
    ids::autoGainMode, ids::cutCurve,   ids::cutoff,    ids::curveLink, ids::eqPower,      ids::filter,      ids::filterOn,
    ids::filterPower,  ids::highCurve,  ids::highGain,  ids::killHigh,  ids::killLow,      ids::killMid,     ids::lowCurve,
    ids::lowGain,      ids::lowMidSplit, ids::midGain,  ids::midHighSplit, ids::outputClipMode, ids::outputGain, ids::resonance,
};

bool matchesLearnable (const juce::String& parameterId) noexcept;
// The learn index of a parameter ID, or -1.
int learnIndexOf (const juce::String& parameterId) noexcept;

// Which parameter each (MIDI channel, controller) drives. A fixed 16 x 128 table, so learning a
// new key on the audio thread allocates nothing. A parameter has at most one key.
class MidiLearnMap
{
public:
    struct Mapping
    {
        int channel = 0;    // 0-15
        int controller = 0; // 0-127
        int learnIndex = -1;
    };

    MidiLearnMap() noexcept;

    // Binds a learnable parameter to the key (clamped into range), dropping the parameter's
    // previous key and the key's previous parameter. Other IDs are refused.
    void setMapping (int channel, int controller, const juce::String& parameterId) noexcept;
    void setMapping (int channel, int controller, int learnIndex) noexcept;

    // The learn index bound to the key, or -1. Safe on the audio thread.
    int findMappedLearnIndex (int channel, int controller) const noexcept;
    juce::String findMappedParameterId (int channel, int controller) const;

    void clearMappings() noexcept;

    // Every binding in channel, then controller order; at most one per learnable parameter.
    struct Snapshot
    {
        std::array<Mapping, kLearnable.size()> entries {};
        int size = 0;
    };
    Snapshot snapshot() const noexcept;

private:
    static int clampChannel (int channel) noexcept { return juce::jlimit (0, 15, channel); }
    static int clampController (int controller) noexcept { return juce::jlimit (0, 127, controller); }

    mutable juce::SpinLock lock;
    std::array<std::array<signed char, 128>, 16> table {};
};
} // namespace vantrel
