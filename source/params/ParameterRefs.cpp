/*
 * Finds each table ID's raw atomic once at construction; load copies all 21 of them with relaxed
 * reads into one ParameterValues.
 */
#include "params/ParameterRefs.h"

namespace vantrel
{
ParameterRefs::ParameterRefs (juce::AudioProcessorValueTreeState& state)
{
    for (std::size_t i = 0; i < kNumParameters; ++i)
    {
        refs[i] = state.getRawParameterValue (kParameterTable[i].id);
        jassert (refs[i] != nullptr);
    }
}

ParameterValues ParameterRefs::load() const noexcept
{
    ParameterValues v;
    for (std::size_t i = 0; i < kNumParameters; ++i)
        v.values[i] = refs[i]->load (std::memory_order_relaxed);
    return v;
}
} // namespace vantrel
