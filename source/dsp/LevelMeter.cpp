#include "dsp/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
Levels measureLevels (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return {};
    // Four running sums and peaks, so the loop is not one long dependency chain.
    float peak[4] = {};
    double sum[4] = {};
    for (int c = 0; c < numChannels; ++c)
    {
        const float* samples = channels[c];
        int n = 0;
        for (; n + 4 <= numSamples; n += 4)
            for (int lane = 0; lane < 4; ++lane)
            {
                const float x = samples[n + lane];
                peak[lane] = std::max (peak[lane], std::abs (x));
                sum[lane] += static_cast<double> (x) * static_cast<double> (x);
            }
        for (; n < numSamples; ++n)
        {
            peak[0] = std::max (peak[0], std::abs (samples[n]));
            sum[0] += static_cast<double> (samples[n]) * static_cast<double> (samples[n]);
        }
    }
    const auto count = static_cast<double> (numChannels) * static_cast<double> (numSamples);
    const double sumOfSquares = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    const float largest = std::max (std::max (peak[0], peak[1]), std::max (peak[2], peak[3]));
    return { largest, static_cast<float> (std::sqrt (sumOfSquares / count)) };
}
} // namespace vantrel
