#pragma once

#include <array>
#include <atomic>

namespace vantrel
{
enum class Band
{
    low,
    mid,
    high
};

// The seven EQ settings outside the parameter set. Writers (editor, preset application) go
// through the setters, which clamp; the audio thread reads a snapshot once per block and
// clamps again on use.
class EqSettings
{
public:
    static constexpr float kDefaultOverlap = 35.0f;
    static constexpr int kDefaultOverlapSlope = 12;
    static constexpr float kDefaultAttenuation = 60.0f;

    struct Values
    {
        std::array<float, 3> overlap { kDefaultOverlap, kDefaultOverlap, kDefaultOverlap };
        int overlapSlope = kDefaultOverlapSlope;
        std::array<float, 3> attenuation { kDefaultAttenuation, kDefaultAttenuation, kDefaultAttenuation };
    };

    // Written on the message thread, read on the audio thread.
    std::atomic<float> lowOverlap { kDefaultOverlap };
    std::atomic<float> midOverlap { kDefaultOverlap };
    std::atomic<float> highOverlap { kDefaultOverlap };
    std::atomic<int> overlapSlope { kDefaultOverlapSlope };
    std::atomic<float> lowAttenuation { kDefaultAttenuation };
    std::atomic<float> midAttenuation { kDefaultAttenuation };
    std::atomic<float> highAttenuation { kDefaultAttenuation };

    void setOverlap (Band band, float percent) noexcept;
    void setOverlapSlope (int decibelsPerOctave) noexcept;
    void setAttenuation (Band band, float decibels) noexcept;
    void set (const Values& values) noexcept;

    Values load() const noexcept;

    // The writers' clamps. A non-finite value becomes the default rather than reaching the audio.
    static float clampOverlap (float percent) noexcept;
    static int clampOverlapSlope (int decibelsPerOctave) noexcept;
    static float clampAttenuation (float decibels) noexcept;

private:
    std::atomic<float>& overlapOf (Band band) noexcept;
    std::atomic<float>& attenuationOf (Band band) noexcept;
};
} // namespace vantrel
