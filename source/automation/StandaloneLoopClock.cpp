#include "automation/StandaloneLoopClock.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
CustomLoopMinutes parseCustomLoopMinutes (const juce::String& minutesText, const juce::String& maximumText,
                                          double currentMaximum) noexcept
{
    CustomLoopMinutes result;
    const double minutes = minutesText.trim().getDoubleValue();
    const double maximum = maximumText.trim().getDoubleValue();
    result.maximum = maximum > 0.5 ? maximum : currentMaximum;
    result.minutes = minutes < 0.01 ? 0.01 : std::min (minutes, std::max (result.maximum, 0.5));
    return result;
}

void StandaloneLoopClock::setBarPreset (int index) noexcept
{
    barPresetIndex.store (index);
    customLengthOn.store (false);
}

void StandaloneLoopClock::setCustomMinutes (const CustomLoopMinutes& value) noexcept
{
    maximumMinutes.store (value.maximum);
    customMinutes.store (value.minutes);
    customLengthOn.store (true);
}

double StandaloneLoopClock::loopLengthBeats (double tempo) const noexcept
{
    if (! customLengthOn.load())
        return kStandaloneBarPresets[static_cast<size_t> (std::clamp (barPresetIndex.load(), 0, 8))] * 4.0;
    const double minutes = customMinutes.load();
    const double m = minutes < 0.01 ? 0.01 : std::min (minutes, std::max (maximumMinutes.load(), 0.5));
    return std::max (tempo, 20.0) * m;
}

BlockPosition StandaloneLoopClock::advance (int numSamples, double sampleRate, double tempo) noexcept
{
    const double loopLength = loopLengthBeats (tempo);
    const double beatsPerSecond = std::clamp (tempo, 60.0, 200.0) / 60.0;
    const double start = position.load();

    if (numSamples > 0 && sampleRate > 0.0)
    {
        double next = start + beatsPerSecond * numSamples / sampleRate;
        if (loopLength > 0.0 && next >= loopLength)
            next = std::fmod (next, loopLength);
        position.store (std::max (0.0, next));
    }

    BlockPosition block;
    block.hasPosition = loopLength > 0.0;
    block.start = start;
    block.end = start + beatsPerSecond * numSamples / std::max (sampleRate, 1.0);
    block.loopStart = 0.0;
    block.loopEnd = loopLength;
    return block;
}
} // namespace vantrel
