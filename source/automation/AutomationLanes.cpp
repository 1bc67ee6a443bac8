/*
 * Records and plays back automation in per-channel arrays sized to kAutomationMaxPoints. Only the
 * first `points` entries are in use for the current lane length, at 24 points per beat. process,
 * on the audio thread, derives the lane length from the stored length and the host loop, and
 * counts down touch holds. It then stamps parameter values across the block's beat span into
 * writing lanes and applies pending switch fills. Next it reads the point at the block start into
 * reading channels, and lets live recording override that read-back. publish keeps what was used
 * for the editor and for committing on power-off. Message-thread edits and snapshots share
 * lanesLock with process, while switches, touches and countdowns are separate atomics read without
 * the lock.
 */
#include "automation/AutomationLanes.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
using namespace automationChannel;

int automationPointCount (double lengthBeats) noexcept
{
    // Worked values: 16 beats gives 384 points, 2 beats gives 48 which is raised to 96, and 1024
    // beats gives exactly the 24576 maximum.
    const auto n = std::lround (lengthBeats * kAutomationPointsPerBeat);
    return static_cast<int> (std::clamp<long> (n, 96, kAutomationMaxPoints));
}

namespace
{
// The point a position in beats falls on, in a lane of laneBeats beats and n points.
int pointIndex (double beats, double laneBeats, int n) noexcept
{
    // fmod keeps the sign of beats, so a negative position is wrapped by adding laneBeats; for
    // example, −1 beat in a 16-beat lane becomes 15, which is point 360.
    double p = std::fmod (beats, laneBeats);
    if (p < 0.0)
        p += laneBeats;
    // Adding laneBeats to a tiny negative remainder can round up to exactly laneBeats. That case
    // is mapped to point 0, the wrapped position.
    const auto i = p < laneBeats ? static_cast<int> (std::floor (p * kAutomationPointsPerBeat)) : 0;
    return std::clamp (i, 0, n - 1);
}

// Infinite lengths clamp like any other; only a NaN, which has no side, falls back to 16 beats.
double clampLength (double beats) noexcept
{
    // Lengths are kept to 1–1024 beats, so automationPointCount never goes past 1024 × 24 = 24576
    // points.
    return std::isnan (beats) ? 16.0 : std::clamp (beats, 1.0, 1024.0);
}
} // namespace

AutomationLanes::AutomationLanes()
{
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        // The full capacity is allocated here. Later length changes only alter how many points are
        // used; the vectors themselves keep their size.
        valueArrays[index (c)].assign (kAutomationMaxPoints, defaultValue (c));
        stateArrays[index (c)].assign (kAutomationMaxPoints, defaultState (c));
        lastWritten[index (c)].store (defaultValue (c));
        resetChannelPlayback (c);
    }
}

void AutomationLanes::resetChannelPlayback (int channel) noexcept
{
    // Only filterOn plays as on by default, because its default state is 1.0 and every other
    // channel's is 0.0.
    played[index (channel)].store (defaultValue (channel));
    playedOn[index (channel)].store (defaultState (channel) > 0.5f);
}

bool AutomationLanes::setGlobalPower (bool on) noexcept
{
    // Only this thread writes the power switch. The flag is cleared before power goes on, so a
    // powered block publishing in between is kept.
    const bool wasOn = globalPower.load();
    if (on && ! wasOn)
        poweredPlayback.store (false);
    globalPower.store (on);
    return wasOn;
}

void AutomationLanes::setLaneSwitches (int lane, bool power, bool read, bool write) noexcept
{
    // Lane numbers outside 0–3 are ignored.
    if (lane < 0 || lane >= kAutomationLaneCount)
        return;
    lanePower[index (lane)].store (power);
    laneWrite[index (lane)].store (write);
    // The Filter lane spans channels 3–5, and the other lanes span one channel each. Turning write
    // off drops the latches, so no held value keeps being stamped afterwards.
    for (int c = automationLane::firstChannel (lane); c <= automationLane::lastChannel (lane); ++c)
    {
        channelRead[index (c)].store (read);
        if (! write)
            latch[index (c)].store (false);
    }
}

void AutomationLanes::setChannelRead (int channel, bool read) noexcept
{
    if (channel >= 0 && channel < kAutomationChannelCount)
        channelRead[index (channel)].store (read);
}

void AutomationLanes::beginTouch (int channel) noexcept
{
    // Only the value channels 0–4 take touch; filterOn is a switch and is ignored here.
    if (hasValue (channel))
        touch[index (channel)].store (true);
}

void AutomationLanes::endTouch (int channel) noexcept
{
    if (hasValue (channel))
        touch[index (channel)].store (false);
}

void AutomationLanes::noteContinuousChange (int channel) noexcept
{
    // process decrements the countdown once per block that has a position, so a channel keeps
    // recording for 48 such blocks after its last reported change.
    if (hasValue (channel))
        touchCountdown[index (channel)].store (kAutomationTouchHoldBlocks);
}

void AutomationLanes::noteSwitchChange (int channel, bool on) noexcept
{
    if (! hasState (channel))
        return;
    // The value is stored before the pending flag is raised, so the block that takes the flag
    // reads this value or a newer one.
    fillValue[index (channel)].store (on);
    fillPending[index (channel)].store (true);
}

void AutomationLanes::resetLength() noexcept
{
    // Length and point count are reset together, to 16 beats and 16 × 24 = 384 points.
    const juce::SpinLock::ScopedLockType lock (lanesLock);
    length.store (16.0);
    points.store (384);
}

void AutomationLanes::setLengthBeats (double beats) noexcept
{
    const juce::SpinLock::ScopedLockType lock (lanesLock);
    // The point count is not updated here; process recomputes it from the stored length on the
    // next block.
    length.store (clampLength (beats));
}

void AutomationLanes::clearLane (int lane) noexcept
{
    if (lane < 0 || lane >= kAutomationLaneCount)
        return;
    // The switches are plain atomics, so they are turned off before the lock is taken.
    setLaneSwitches (lane, false, false, false);

    const juce::SpinLock::ScopedLockType lock (lanesLock);
    for (int c = automationLane::firstChannel (lane); c <= automationLane::lastChannel (lane); ++c)
    {
        // The entire capacity is filled, not only the points in use, so a later, longer lane
        // starts out at the defaults.
        std::fill (valueArrays[index (c)].begin(), valueArrays[index (c)].end(), defaultValue (c));
        std::fill (stateArrays[index (c)].begin(), stateArrays[index (c)].end(), defaultState (c));
        resetChannelPlayback (c);
        latch[index (c)].store (false);
    }
}

void AutomationLanes::clearAll() noexcept
{
    globalPower.store (false);
    for (int lane = 0; lane < kAutomationLaneCount; ++lane)
        setLaneSwitches (lane, false, false, false);
    for (auto& t : touch)
        t.store (false);

    const juce::SpinLock::ScopedLockType lock (lanesLock);
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        std::fill (valueArrays[index (c)].begin(), valueArrays[index (c)].end(), defaultValue (c));
        std::fill (stateArrays[index (c)].begin(), stateArrays[index (c)].end(), defaultState (c));
        resetChannelPlayback (c);
        lastWritten[index (c)].store (defaultValue (c));
        latch[index (c)].store (false);
    }
}

MotionRecSnapshot AutomationLanes::copySnapshot() const
{
    // Storage is made before taking the lock; only the copy happens under it.
    MotionRecSnapshot s = MotionRecSnapshot::withDefaults (kAutomationMaxPoints, 16.0);
    {
        const juce::SpinLock::ScopedLockType lock (lanesLock);
        // The count is clamped to 1 through the maximum, which keeps copy_n within the lanes'
        // fixed capacity.
        s.pointCount = std::clamp (points.load(), 1, kAutomationMaxPoints);
        s.lengthBeats = length.load();
        for (size_t c = 0; c < kAutomationChannelCount; ++c)
        {
            std::copy_n (valueArrays[c].begin(), s.pointCount, s.values[c].begin());
            std::copy_n (stateArrays[c].begin(), s.pointCount, s.states[c].begin());
        }
    }
    for (size_t c = 0; c < kAutomationChannelCount; ++c)
    {
        // The arrays are trimmed to the used points after the lock is released, so the shrinking
        // happens outside the lock.
        s.values[c].resize (static_cast<size_t> (s.pointCount));
        s.states[c].resize (static_cast<size_t> (s.pointCount));
    }
    return s;
}

void AutomationLanes::applySnapshot (const MotionRecSnapshot& s) noexcept
{
    const int m = std::clamp (s.pointCount, 1, kAutomationMaxPoints);
    const juce::SpinLock::ScopedLockType lock (lanesLock);
    points.store (m);
    length.store (clampLength (s.lengthBeats));
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        auto& values = valueArrays[index (c)];
        auto& states = stateArrays[index (c)];
        const auto& newValues = s.values[index (c)];
        const auto& newStates = s.states[index (c)];
        // Every point is rewritten. Points past m, or past the end of a short snapshot vector, get
        // the channel default; for example, with m = 384 and 200 values given, points 200–383
        // become the default.
        for (int i = 0; i < kAutomationMaxPoints; ++i)
        {
            const auto at = index (i);
            values[at] = i < m && at < newValues.size() ? newValues[at] : defaultValue (c);
            states[at] = i < m && at < newStates.size() ? newStates[at] : defaultState (c);
        }
        // Latches are dropped so that a held last value does not overwrite the imported data.
        latch[index (c)].store (false);
    }
}

void AutomationLanes::stamp (int channel, float value, double start, double end, double laneBeats, int n) noexcept
{
    // Capped before the cast: an absurd host tempo must not overflow the step count.
    const double span = std::ceil (std::abs (end - start) * kAutomationPointsPerBeat);
    // The step count is the number of points spanned plus 2. For example, a 0.0213-beat block
    // gives ceil(0.51) + 2 = 3 steps, so 4 positions are written. The cap keeps the loop to at
    // most 4097 writes.
    const int steps = static_cast<int> (std::min (span, 4094.0)) + 2;
    auto& values = valueArrays[index (channel)];
    for (int i = 0; i <= steps; ++i)
    {
        const double t = start + (static_cast<double> (i) / steps) * (end - start);
        // Each position is wrapped through pointIndex, so a block that straddles the lane end
        // writes both the last and the first points.
        values[index (pointIndex (t, laneBeats, n))] = value;
    }
}

void AutomationLanes::process (const BlockPosition& position, AutomatedControls& controls) noexcept
{
    // The incoming parameter values are copied because controls is overwritten by playback, and
    // live values are put back at the end.
    const AutomatedControls parameters = controls;

    // The length is read and written under the lock, so that an import running meanwhile keeps
    // the length it brought.
    const juce::SpinLock::ScopedLockType lock (lanesLock);
    double laneBeats = length.load();
    // A host loop can lengthen the lane but never shorten it. For example, a stored 16 beats with
    // a loop from 8 to 40 becomes 32 beats and 768 points.
    if (position.hasPosition && position.loopEnd > position.loopStart)
        laneBeats = std::max (position.loopEnd - position.loopStart, laneBeats);
    laneBeats = clampLength (laneBeats);
    const int n = automationPointCount (laneBeats);
    // The grown length is stored back, so it stays in place after the loop ends.
    length.store (laneBeats);
    points.store (n);

    const auto lanePowered = [this] (int c) { return lanePower[index (laneOf (c))].load(); };
    const auto laneWriting = [this, &lanePowered] (int c) { return lanePowered (c) && laneWrite[index (laneOf (c))].load(); };
    const auto reading = [this, &lanePowered] (int c) { return lanePowered (c) && channelRead[index (c)].load(); };

    // Without a position, countdowns do not advance and nothing is stamped.
    if (! position.hasPosition)
    {
        // No clock: reading channels hold what they played last; nothing is recorded.
        for (int c = 0; c < kAutomationChannelCount; ++c)
        {
            const bool touched = hasValue (c) && touch[index (c)].load();
            const bool recording = laneWriting (c) && touchCountdown[index (c)].load() > 0;
            // Touched or recording channels skip the held playback and keep their parameter value.
            if (! reading (c) || touched || recording)
                continue;
            if (hasValue (c))
                controls.value[index (c)] = played[index (c)].load();
            if (hasState (c))
                controls.state[index (c)] = playedOn[index (c)].load();
        }
        return;
    }

    std::array<bool, kAutomationChannelCount> active {};
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        if (! hasValue (c))
            continue;
        auto& countdown = touchCountdown[index (c)];
        int atStart = countdown.load();
        const int seen = atStart;
        // A change reported meanwhile restarts the countdown; the decrement must not undo it.
        if (atStart > 0)
            countdown.compare_exchange_strong (atStart, atStart - 1);
        // On failure compare_exchange overwrites atStart, so it is restored to the value seen at
        // the start of the block.
        atStart = seen;
        const bool touched = touch[index (c)].load();
        if (touched)
            countdown.store (kAutomationTouchHoldBlocks);
        active[index (c)] = atStart > 0 || touched;
    }

    // The span is derived from n, not from laneBeats, so wrapping matches the rounded point count;
    // 16.02 beats gives 384 points and a span of 16 beats.
    const double laneSpan = static_cast<double> (n) / kAutomationPointsPerBeat;
    const int idx = pointIndex (position.start, laneSpan, n);

    for (int lane = 0; lane < kAutomationLaneCount; ++lane)
    {
        // laneOf maps every channel of a lane to that lane, so the first channel stands in for the
        // whole lane.
        if (! laneWriting (automationLane::firstChannel (lane)))
            continue;
        for (int c = automationLane::firstChannel (lane); c <= automationLane::lastChannel (lane); ++c)
        {
            if (! hasValue (c))
                continue;
            if (active[index (c)])
            {
                const float v = parameters.value[index (c)];
                stamp (c, v, position.start, position.end, laneSpan, n);
                lastWritten[index (c)].store (v);
                latch[index (c)].store (true);
            }
            else if (latch[index (c)].load())
            {
                stamp (c, lastWritten[index (c)].load(), position.start, position.end, laneSpan, n);
            }
        }
        const int s = automationLane::switchChannel (lane);
        // exchange takes the pending fill only once. The fill runs from the block-start point to
        // the end of the lane without wrapping; for example, idx 100 with n 384 sets points
        // 100–383.
        if (fillPending[index (s)].exchange (false))
            std::fill (stateArrays[index (s)].begin() + idx, stateArrays[index (s)].begin() + n,
                       fillValue[index (s)].load() ? 1.0f : 0.0f);
    }

    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        if (! reading (c))
            continue;
        if (hasValue (c))
            controls.value[index (c)] = valueArrays[index (c)][index (idx)];
        if (hasState (c))
            controls.state[index (c)] = stateArrays[index (c)][index (idx)] >= 0.5f;
    }

    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        if (! hasValue (c))
            continue;
        const bool recordingLive = laneWriting (c) && (active[index (c)] || latch[index (c)].load());
        const bool touchedWhileReading = reading (c) && touch[index (c)].load();
        // Live recording, or touching a reading channel, replaces the read-back with the parameter
        // value. Switch states are never replaced here.
        if (recordingLive || touchedWhileReading)
            controls.value[index (c)] = parameters.value[index (c)];
    }
}

void AutomationLanes::publish (const AutomatedControls& controls, bool powered) noexcept
{
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        if (hasValue (c))
        {
            played[index (c)].store (controls.value[index (c)]);
            if (powered)
                poweredPlayed[index (c)].store (controls.value[index (c)]);
        }
        if (hasState (c))
        {
            playedOn[index (c)].store (controls.state[index (c)]);
            if (powered)
                poweredPlayedOn[index (c)].store (controls.state[index (c)]);
        }
    }
    // The flag is raised after the values are stored, so a reader that sees it also sees this
    // block's values or newer ones.
    if (powered)
        poweredPlayback.store (true);
}

std::optional<AutomatedControls> AutomationLanes::lastPoweredPlayback() const noexcept
{
    // Until the first powered block runs after power goes on, there is nothing to commit.
    if (! poweredPlayback.load())
        return std::nullopt;
    AutomatedControls controls;
    for (int c = 0; c < kAutomationChannelCount; ++c)
    {
        controls.value[index (c)] = poweredPlayed[index (c)].load();
        controls.state[index (c)] = poweredPlayedOn[index (c)].load();
    }
    return controls;
}
} // namespace vantrel
