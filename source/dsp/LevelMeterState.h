#pragma once

namespace vantrel
{
// The editor's meter model: turns the levels published per block into what the meter shows, with
// ballistics, hold and an overshoot latch. Lives on the message thread; time comes in from outside.
class LevelMeterState
{
public:
    enum class Side
    {
        input,
        output
    };

    struct Readings
    {
        float inputPeak = 0.0f, outputPeak = 0.0f, inputRms = 0.0f, outputRms = 0.0f;
        float overshootPeak = 0.0f;
        int clipModeIndex = 0;
    };

    static constexpr float floorDb = -99.0f;

    // One timer tick at the given high-resolution time in milliseconds.
    void update (const Readings& readings, double nowMs) noexcept;

    // The bar and level readout in dB, floored at -99 dB; the held values while hold is on.
    float displayedLevelDb() const noexcept;
    // Peak and RMS of the selected side as the bar shows them, each floored at -99 dB: the
    // smoothed values, or the held ones while hold is on.
    struct ShownLevels
    {
        float peakDb = floorDb, rmsDb = floorDb;
        bool silent() const noexcept { return peakDb <= floorDb && rmsDb <= floorDb; }
        bool operator== (const ShownLevels&) const = default;
    };
    ShownLevels shownLevels() const noexcept;
    // How far the overshoot source is above full scale at the last update, in dB (0 below).
    float currentOvershootDb() const noexcept { return overshootNowDb; }
    // The overshoot readout in dB, and whether it is offered for display at all.
    float overshootDb() const noexcept { return hold ? heldOvershootDb : overshootLatchDb; }
    bool isOvershootShown() const noexcept { return ! overshootCleared && overshootDb() > 0.004f; }

    void toggleSide() noexcept;
    void toggleShowPeak() noexcept { showPeak = ! showPeak; }
    void toggleHold() noexcept;
    void recapture() noexcept;
    void clearOvershoot() noexcept;

    Side side() const noexcept { return currentSide; }
    bool isShowingPeak() const noexcept { return showPeak; }
    bool isHolding() const noexcept { return hold; }
    float smoothedPeak (Side s) const noexcept { return s == Side::input ? smoothedInputPeak : smoothedOutputPeak; }
    float smoothedRms (Side s) const noexcept { return s == Side::input ? smoothedInputRms : smoothedOutputRms; }
    int clipMode() const noexcept { return raw.clipModeIndex; }

private:
    float rawPeak() const noexcept { return currentSide == Side::input ? raw.inputPeak : raw.outputPeak; }
    float rawRms() const noexcept { return currentSide == Side::input ? raw.inputRms : raw.outputRms; }
    void captureHeld() noexcept;

    Side currentSide = Side::output;
    bool showPeak = true;
    bool hold = false;
    Readings raw;
    float smoothedInputPeak = 0.0f, smoothedOutputPeak = 0.0f, smoothedInputRms = 0.0f, smoothedOutputRms = 0.0f;
    float heldPeakDb = -120.0f, heldRmsDb = -120.0f, heldOvershootDb = 0.0f;
    float overshootLatchDb = 0.0f;
    float overshootNowDb = 0.0f;
    bool overshootCleared = false;
    double previousUpdateMs = 0.0;
};
} // namespace vantrel
