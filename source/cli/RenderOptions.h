#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel::cli
{
// Exit codes, as --help lists them.
enum ExitCode
{
    success = 0,
    renderFailed = 1,   // the output could not be written
    usageError = 2,     // unknown option, missing or malformed argument, OUT equal to IN
    inputUnreadable = 3,
    unknownPreset = 4,
    badParameter = 5,   // unknown parameter or EQ setting, value out of range or not understood
    damagedFile = 6     // a .more or state file that does not read
};

struct RenderOptions
{
    juce::File input, output;        // IN OUT
    juce::Array<juce::File> inputs;  // IN... --out-dir DIR
    juce::File outputFolder;
    bool force = false;              // replace outputs that already exist in DIR
    juce::File responsePng, responseCsv;
    bool kills = false, filterSweep = false;
    juce::StringArray presets; // --preset, in order: one to render, one panel each for --response
    std::vector<std::pair<juce::String, juce::String>> parameterSettings; // --set ID=VALUE, in order
    std::vector<std::pair<juce::String, juce::String>> eqSettings;        // --eq NAME=VALUE, in order
    juce::File state;
    juce::File motion;
    double bpm = 0.0;
    int blockSize = 512;
    bool floatOutput = false;
    bool quiet = false;
    bool listPresets = false;
    bool listParameters = false;
    bool help = false;
    juce::File demoFolder;

    bool measuresResponse() const { return responsePng != juce::File() || responseCsv != juce::File(); }
    bool rendersBatch() const { return outputFolder != juce::File(); }
};

struct ParseResult
{
    std::optional<RenderOptions> options;
    juce::String error; // one line, when options is empty
};

ParseResult parseRenderArguments (const juce::StringArray& arguments);

juce::String renderUsage();
} // namespace vantrel::cli
