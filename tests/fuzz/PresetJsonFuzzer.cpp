// Fuzz target for reading a preset from JSON text, as .vtp files and the shared list are read:
// any bytes must give a preset or nothing, never a crash, a stack overflow or undefined behaviour.

#include "FuzzTarget.h"
#include "presets/SettingsPreset.h"
#include "text/TextChecks.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto json = vantrel::parseJsonSafely (data, size);
    if (! json.has_value())
        return 0;
    if (auto* object = json->getDynamicObject())
    {
        vantrel::SettingsPreset preset;
        vantrel::presetFromDynamicObject (*object, preset);
        for (float value : { preset.lowCurve, preset.resonance, preset.highDisplayFreq, preset.lowAttenuation, preset.filter })
            if (! std::isfinite (value))
                std::abort();
        const auto text = vantrel::presetToJson (preset);
        vantrel::SettingsPreset back;
        if (auto reread = vantrel::parseJsonSafely (text.toRawUTF8(), text.getNumBytesAsUTF8()); reread && reread->getDynamicObject())
            vantrel::presetFromDynamicObject (*reread->getDynamicObject(), back);
        else
            std::abort();
    }
    return 0;
}
