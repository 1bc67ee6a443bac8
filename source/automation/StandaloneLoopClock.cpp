/*
 * Keeps the standalone loop settings and position in atomics: the editor picks a bar preset or
 * custom minutes, and the audio thread calls advance once per block. loopLengthBeats turns the
 * setting into beats at a tempo; advance moves the position by the block's duration and wraps it
 * at that length.
 */
#include "automation/StandaloneLoopClock.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
namespace
{
double finiteOrZero (double value) noexcept
{
    // Non-finite input becomes 0, which the rules treat as too small: minutes become 0.01 and the
    // current maximum is kept.
    return std::isfinite (value) ? value : 0.0;
}

// The dialog's rules, applied to numbers: a maximum above 0.5 replaces the old one (a non-finite
// old one counts as the default), the minutes go into 0.01 .. max(maximum, 0.5).
CustomLoopMinutes clampCustomLoopMinutes (double minutes, double maximum, double currentMaximum) noexcept
{
    CustomLoopMinutes result;
    minutes = finiteOrZero (minutes);
    maximum = finiteOrZero (maximum);
    result.maximum = maximum > 0.5 ? maximum : (std::isfinite (currentMaximum) ? currentMaximum : CustomLoopMinutes {}.maximum);
    // Minutes 600 with maximum 100 give 100; minutes 45 with maximum 0.2 and current 480 keep
    // maximum 480 and minutes 45.
    result.minutes = minutes < 0.01 ? 0.01 : std::min (minutes, std::max (result.maximum, 0.5));
    return result;
}
} // namespace

CustomLoopMinutes parseCustomLoopMinutes (const juce::String& minutesText, const juce::String& maximumText,
                                          double currentMaximum) noexcept
{
    // "nan", "inf" and "1e400" must not become a loop length.
    return clampCustomLoopMinutes (minutesText.trim().getDoubleValue(), maximumText.trim().getDoubleValue(), currentMaximum);
}

void StandaloneLoopClock::setBarPreset (int index) noexcept
{
    barPresetIndex.store (index);
    customLengthOn.store (false);
}

void StandaloneLoopClock::setCustomMinutes (const CustomLoopMinutes& value) noexcept
{
    const auto clamped = clampCustomLoopMinutes (value.minutes, value.maximum, maximumMinutes.load());
    maximumMinutes.store (clamped.maximum);
    customMinutes.store (clamped.minutes);
    customLengthOn.store (true);
}

void StandaloneLoopClock::restart() noexcept
{
    // Also clears a pending request, so an earlier requestRestart does not zero the position again
    // at the first block.
    restartPending.store (false);
    position.store (0.0);
}

double StandaloneLoopClock::loopLengthBeats (double tempo) const noexcept
{
    if (! customLengthOn.load())
        return kStandaloneBarPresets[static_cast<size_t> (std::clamp (barPresetIndex.load(), 0, 8))] * 4.0;
    const double minutes = customMinutes.load();
    // Clamped again since the public atomics can be stored directly; at 120 bpm, 30 minutes give
    // 3600 beats.
    const double m = minutes < 0.01 ? 0.01 : std::min (minutes, std::max (maximumMinutes.load(), 0.5));
    return std::max (tempo, 20.0) * m;
}

BlockPosition StandaloneLoopClock::advance (int numSamples, double sampleRate, double tempo) noexcept
{
    const double loopLength = loopLengthBeats (tempo);
    const double beatsPerSecond = std::clamp (tempo, 60.0, 200.0) / 60.0;
    // exchange consumes the request in one step, so a request raised after this point waits for
    // the next block.
    if (restartPending.exchange (false))
        position.store (0.0);
    const double start = position.load();

    if (numSamples > 0 && sampleRate > 0.0)
    {
        double next = start + beatsPerSecond * numSamples / sampleRate;
        // With a 16-beat loop at 120 bpm, start 15.99 plus 512 samples at 48 kHz gives about
        // 16.011, wrapped to about 0.011.
        if (loopLength > 0.0 && next >= loopLength)
            next = std::fmod (next, loopLength);
        position.store (std::max (0.0, next));
    }

    BlockPosition block;
    block.hasPosition = loopLength > 0.0;
    block.start = start;
    // end is not wrapped and may pass loopEnd; the divisor floor avoids dividing by zero when the
    // position was left unchanged.
    block.end = start + beatsPerSecond * numSamples / std::max (sampleRate, 1.0);
    block.loopStart = 0.0;
    block.loopEnd = loopLength;
    return block;
}
} // namespace vantrel
