/*
 * Asks JUCE at run time whether the processor has AVX2 and SSE4.1.
 */
#include "dsp/CpuFeatures.h"

#include <juce_core/juce_core.h>

namespace vantrel
{
CpuFeatures CpuFeatures::detect() noexcept
{
    return { juce::SystemStats::hasAVX2(), juce::SystemStats::hasSSE41() };
}
} // namespace vantrel
