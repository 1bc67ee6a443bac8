// Fuzz target for the .more reader: any bytes must give a snapshot or a reason, never a crash, an
// overread or more than 24576 points per array.

#include "FuzzTarget.h"
#include "automation/MotionRecFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryInputStream in (data, size, false);
    const auto result = vantrel::readMotionRec (in);
    if (result.snapshot.has_value())
    {
        const auto& s = *result.snapshot;
        if (! result.ok || s.pointCount < 1 || s.pointCount > vantrel::kAutomationMaxPoints)
            std::abort();
        for (const auto& values : s.values)
            if (values.size() != static_cast<std::size_t> (s.pointCount))
                std::abort();
    }
    else if (result.ok != (result.version == 1))
    {
        std::abort();
    }
    return 0;
}
