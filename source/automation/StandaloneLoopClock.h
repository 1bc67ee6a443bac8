#pragma once

#include "automation/AutomationChannels.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vantrel
{
// Loop lengths in bars for the standalone loop clock; a bar is four beats.
inline constexpr std::array<int, 9> kStandaloneBarPresets { 1, 2, 4, 8, 16, 32, 64, 128, 256 };

// The outcome of the loop-length dialog: the new custom minutes and maximum.
struct CustomLoopMinutes
{
    double minutes = 30.0;
    double maximum = 480.0;
};

// Parses the dialog's two fields (text that is not a number, and a number too large to be finite,
// reads as 0). A maximum above 0.5 replaces the old one; the minutes are clamped to
// 0.01 .. max(maximum, 0.5).
CustomLoopMinutes parseCustomLoopMinutes (const juce::String& minutesText, const juce::String& maximumText,
                                          double currentMaximum) noexcept;

// The standalone application's own musical clock: it loops over a length in bars or minutes at
// the detected tempo. Settings are written by the editor; the position by the audio thread.
class StandaloneLoopClock
{
public:
    std::atomic<int> barPresetIndex { 2 };
    std::atomic<bool> customLengthOn { false };
    std::atomic<double> customMinutes { 30.0 };
    std::atomic<double> maximumMinutes { 480.0 };

    void setBarPreset (int index) noexcept;
    void setCustomEnabled (bool on) noexcept { customLengthOn.store (on); }
    void setCustomMinutes (const CustomLoopMinutes& value) noexcept;

    double loopLengthBeats (double tempo) const noexcept;

    // Advances by one block at the tempo and reports the block's span within the loop; a
    // requested restart takes effect first.
    BlockPosition advance (int numSamples, double sampleRate, double tempo) noexcept;
    // While no block runs (prepareToPlay).
    void restart() noexcept;
    // Any time: the next block starts at beat 0. Only the audio thread moves the position, so a
    // restart asked for while blocks run waits for the next one.
    void requestRestart() noexcept { restartPending.store (true); }
    double positionBeats() const noexcept { return position.load(); }

private:
    // Written by the audio thread (and by restarts while no block runs), read by the editor.
    std::atomic<double> position { 0.0 };
    // Raised by the message thread, consumed by the audio thread.
    std::atomic<bool> restartPending { false };
};
} // namespace vantrel
