#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace vantrel
{
// The program settings and parameter choices that program_ui_defaults.xml carries to an instance
// without saved settings of its own.
struct ProgramUiDefaults
{
    int editorUiScalePercent = 100; // 100 or 200
    bool globalTooltipsEnabled = false;
    bool showMainFilterGainUi = false;
    bool showMainResonanceUi = false;
    int autoGainModeIndex = 0;      // as stored; the reader limits it to the parameter's choices
    int outputClipModeIndex = 0;
};

// A file far larger than the few attributes it holds is not one.
inline constexpr juce::int64 kMaximumProgramUiDefaultsBytes = 64 << 10;

// Reads the file's bytes with the checks every settings file gets before parsing (size, UTF-8,
// nesting); nothing when they fail, when it does not parse or when its root is not
// ProgramUiDefaults.
std::optional<ProgramUiDefaults> parseProgramUiDefaults (const void* data, size_t size);
} // namespace vantrel
