// Fuzz target for the plug-in state reader: any bytes must give a state to apply or nothing, never
// a crash, a runaway allocation or a stack overflow; restored assignments stay in range and every
// parameter value handed on is finite.

#include "FuzzTarget.h"
#include "midi/MidiLearnMap.h"
#include "state/PluginState.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto content = vantrel::readPluginState (data, size);
    if (! content.has_value())
        return 0;

    vantrel::MidiLearnMap map;
    for (const auto& a : content->assignments)
        if (vantrel::matchesLearnable (a.parameterId))
            map.setMapping (a.channel, a.controller, a.parameterId);

    const auto snapshot = map.snapshot();
    for (int i = 0; i < snapshot.size; ++i)
    {
        const auto& m = snapshot.entries[static_cast<std::size_t> (i)];
        if (m.channel < 0 || m.channel > 15 || m.controller < 0 || m.controller > 127)
            std::abort();
    }
    if (content->parameters.isValid() && ! content->parameters.hasType ("Parameters"))
        std::abort();
    for (const auto& child : content->parameters)
        if (const auto* value = child.getPropertyPointer ("value"); value != nullptr && child.hasType ("PARAM"))
            if (! std::isfinite (static_cast<float> (static_cast<double> (*value))))
                std::abort();
    return 0;
}
