// Fuzz target for program_ui_defaults.xml: any bytes must give defaults within their ranges or
// nothing, never a crash, an overflow or a stack exhausted by nesting.

#include "FuzzTarget.h"
#include "presets/ProgramUiDefaults.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto defaults = vantrel::parseProgramUiDefaults (data, size);
    if (defaults.has_value() && defaults->editorUiScalePercent != 100 && defaults->editorUiScalePercent != 200)
        std::abort();
    return 0;
}
