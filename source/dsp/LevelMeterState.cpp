/*
 * Turns raw peak, RMS and overshoot readings into smoothed levels, held maxima and a latched
 * overshoot for display. update takes each new reading with the current time and advances the
 * smoothing. Hold freezes values through captureHeld and then keeps raising them. The overshoot
 * latch stays until toggleSide or clearOvershoot resets it.
 */
#include "dsp/LevelMeterState.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
namespace
{
float toDb (float level) noexcept
{
    // The 1e-12 floor keeps log10 away from zero, so silence gives -240 dB before any flooring.
    return 20.0f * std::log10 (std::max (level, 1.0e-12f));
}

float floored (float db) noexcept
{
    return std::max (db, LevelMeterState::floorDb);
}

// Fast attack (5 ms), slow release (150 ms), independent of the timer rate.
void smooth (float& smoothed, float target, float dt) noexcept
{
    const float tau = smoothed < target ? 0.005f : 0.15f;
    // At a 25 ms step a rise closes 1 - e^-5 of the gap, about 99 %, and a fall closes about 15 %.
    smoothed += (target - smoothed) * (1.0f - std::exp (-dt / tau));
}
} // namespace

void LevelMeterState::update (const Readings& readings, double nowMs) noexcept
{
    raw = readings;

    // The first update, and any while previousUpdateMs is still zero, assume 25 ms. Later steps
    // are held to 0.1..250 ms so a stalled timer cannot jump the smoothing.
    float dt = 0.025f;
    if (previousUpdateMs > 0.0)
    {
        const auto elapsed = static_cast<float> ((nowMs - previousUpdateMs) / 1000.0);
        dt = elapsed < 0.0001f ? 0.0001f : std::min (elapsed, 0.25f);
    }
    previousUpdateMs = nowMs;

    smooth (smoothedInputPeak, raw.inputPeak, dt);
    smooth (smoothedOutputPeak, raw.outputPeak, dt);
    smooth (smoothedInputRms, raw.inputRms, dt);
    smooth (smoothedOutputRms, raw.outputRms, dt);

    const bool limiting = raw.clipModeIndex == 0 || raw.clipModeIndex == 1;
    // In clip modes 0 and 1 the output side shows the overshoot peak; otherwise the raw peak or
    // RMS stands in, as showPeak selects.
    const float overshoot = limiting && currentSide == Side::output ? raw.overshootPeak : (showPeak ? rawPeak() : rawRms());
    const float overshootAboveFullScaleDb = std::max (0.0f, toDb (overshoot));
    overshootNowDb = overshootAboveFullScaleDb;

    if (hold)
    {
        heldPeakDb = std::max (heldPeakDb, toDb (rawPeak()));
        heldRmsDb = std::max (heldRmsDb, toDb (smoothedRms (currentSide)));
        heldOvershootDb = std::max (heldOvershootDb, overshootAboveFullScaleDb);
    }

    const float latched = std::max (overshootAboveFullScaleDb, overshootLatchDb);
    // Only overshoots above 0.02 dB latch, and the latch keeps the largest value until it is
    // cleared.
    if (latched > 0.02f)
    {
        overshootLatchDb = latched;
        overshootCleared = false;
    }
}

float LevelMeterState::displayedLevelDb() const noexcept
{
    const auto levels = shownLevels();
    return showPeak ? levels.peakDb : levels.rmsDb;
}

LevelMeterState::ShownLevels LevelMeterState::shownLevels() const noexcept
{
    if (hold)
        return { floored (heldPeakDb), floored (heldRmsDb) };
    // Levels below 1e-8 skip the log and go straight to the floor.
    const auto shown = [] (float level) { return level < 1.0e-8f ? floorDb : floored (toDb (level)); };
    return { shown (smoothedPeak (currentSide)), shown (smoothedRms (currentSide)) };
}

void LevelMeterState::toggleSide() noexcept
{
    currentSide = currentSide == Side::input ? Side::output : Side::input;
    clearOvershoot();
}

void LevelMeterState::toggleHold() noexcept
{
    if (hold)
    {
        hold = false;
        return;
    }
    captureHeld();
    hold = true;
}

void LevelMeterState::recapture() noexcept
{
    if (hold)
        captureHeld();
}

void LevelMeterState::captureHeld() noexcept
{
    // Raw readings rather than smoothed ones, so hold freezes the latest measured level.
    heldPeakDb = toDb (rawPeak());
    heldRmsDb = toDb (rawRms());
    // The overshoot on show freezes with the rest, rather than starting again from nothing.
    heldOvershootDb = overshootCleared ? 0.0f : overshootLatchDb;
}

void LevelMeterState::clearOvershoot() noexcept
{
    overshootLatchDb = 0.0f;
    heldOvershootDb = 0.0f;
    overshootCleared = true;
}
} // namespace vantrel
