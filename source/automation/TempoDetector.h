#pragma once

#include <array>
#include <atomic>

namespace vantrel
{
// Estimates the tempo of the incoming audio from the autocorrelation of its amplitude envelope,
// one envelope frame every 512 input samples, over the last 512 frames. Frames do not depend on
// the block size, so every host buffer setting sees the same window and gives the same readings.
// Runs on the audio thread without allocating; the tempo is read by the editor.
class TempoDetector
{
public:
    static constexpr int ringSize = 512;
    static constexpr int minimumFrames = 160;
    static constexpr int hopSize = 512; // input samples per envelope frame

    void reset() noexcept;

    // Takes one block of input (right may be null for one channel) and, for every envelope frame it
    // completes, updates the tempo when the envelope shows a clear period between 70 and 186 beats
    // per minute.
    void processBlock (const float* left, const float* right, int numSamples, double sampleRate) noexcept;

    double smoothedTempo() const noexcept { return smoothed.load(); }
    double displayedTempo() const noexcept { return displayed.load(); }

    // The lag range in frames for frames secondsPerFrame apart with frameCount frames stored; empty
    // (max < min + 2) when no tempo can be measured.
    struct LagRange
    {
        int minimum = 0, maximum = 0;
    };
    static LagRange lagRange (double secondsPerFrame, int frameCount) noexcept;

private:
    void storeFrame() noexcept;
    void analyse (double secondsPerFrame) noexcept;

    float envelope1 = 0.0f, envelope2 = 0.0f;
    int hopPosition = 0; // input samples taken into the current frame, 0 … hopSize - 1
    std::array<float, ringSize> ring {};
    int writeIndex = 0;
    int frameCount = 0;

    // Written by the audio thread, read by the editor and the loop clock.
    std::atomic<double> smoothed { 120.0 };
    std::atomic<double> displayed { 120.0 };
};
} // namespace vantrel
