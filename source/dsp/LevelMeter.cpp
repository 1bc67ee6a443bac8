#include "dsp/LevelMeter.h"

#include <cmath>

namespace vantrel
{
Levels measureLevels (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return {};
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    for (int c = 0; c < numChannels; ++c)
    {
        const float* samples = channels[c];
        for (int n = 0; n < numSamples; ++n)
        {
            const float magnitude = std::abs (samples[n]);
            peak = magnitude > peak ? magnitude : peak;
            sumOfSquares += static_cast<double> (samples[n]) * static_cast<double> (samples[n]);
        }
    }
    const auto count = static_cast<double> (numChannels) * static_cast<double> (numSamples);
    return { peak, static_cast<float> (std::sqrt (sumOfSquares / count)) };
}
} // namespace vantrel
