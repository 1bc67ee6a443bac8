#include "cli/RenderOptions.h"

namespace vantrel::cli
{
namespace
{
std::optional<std::pair<juce::String, juce::String>> splitAssignment (const juce::String& text)
{
    const int equals = text.indexOfChar ('=');
    if (equals <= 0)
        return std::nullopt;
    return std::pair { text.substring (0, equals).trim(), text.substring (equals + 1).trim() };
}

bool isPositiveInteger (const juce::String& text) { return text.isNotEmpty() && text.containsOnly ("0123456789") && text.length() < 9; }
} // namespace

juce::String renderUsage()
{
    return "usage: vantrel-render IN OUT [options]\n"
           "       vantrel-render --list-presets | --list-params | --demo DIR | --help\n"
           "\n"
           "Renders an audio file (WAV, AIFF, FLAC, Ogg Vorbis, MP3; mono is played to both channels)\n"
           "through Vantrel and writes a WAV file at the input's sample rate.\n"
           "\n"
           "  --preset NAME      apply a built-in or user settings preset (name ignoring case)\n"
           "  --set ID=VALUE     set a parameter: a number, on/off for switches, a choice by text or index\n"
           "  --eq NAME=VALUE    set an EQ setting: lowOverlap midOverlap highOverlap overlapSlope\n"
           "                     lowAttenuation midAttenuation highAttenuation\n"
           "  --state FILE       load a saved plug-in state (as the standalone app saves it)\n"
           "  --motion FILE.more --bpm N\n"
           "                     play a MotionRec file back, all lanes reading, at N beats per minute\n"
           "  --block N          process in blocks of N samples (default 512)\n"
           "  --float            write 32-bit float instead of 24-bit\n"
           "  --quiet            no progress bar\n"
           "  --list-presets     print the presets and exit\n"
           "  --list-params      print the parameters with their ranges and exit\n"
           "  --demo DIR         make a demo loop in DIR and render it through two voicings\n"
           "\n"
           "The state is applied first, then the preset, then --set and --eq in order.\n"
           "\n"
           "exit codes: 0 done, 1 output not written, 2 usage error, 3 input unreadable,\n"
           "            4 unknown preset, 5 bad parameter or value, 6 damaged .more or state file\n";
}

ParseResult parseRenderArguments (const juce::StringArray& arguments)
{
    RenderOptions o;
    juce::StringArray positional;
    const auto fail = [] (const juce::String& message) { return ParseResult { std::nullopt, message }; };

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];
        const auto needsValue = [&] { return i + 1 < arguments.size(); };
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--list-presets")
            o.listPresets = true;
        else if (arg == "--list-params")
            o.listParameters = true;
        else if (arg == "--float")
            o.floatOutput = true;
        else if (arg == "--quiet")
            o.quiet = true;
        else if (arg == "--preset" || arg == "--set" || arg == "--eq" || arg == "--state" || arg == "--motion" || arg == "--bpm"
                 || arg == "--block" || arg == "--demo")
        {
            if (! needsValue())
                return fail (arg + " needs a value");
            const auto value = arguments[++i];
            if (arg == "--preset")
                o.preset = value;
            else if (arg == "--set" || arg == "--eq")
            {
                const auto assignment = splitAssignment (value);
                if (! assignment.has_value())
                    return fail (arg + " takes NAME=VALUE, not \"" + value + "\"");
                (arg == "--set" ? o.parameterSettings : o.eqSettings).push_back (*assignment);
            }
            else if (arg == "--state")
                o.state = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--motion")
                o.motion = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--demo")
                o.demoFolder = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--bpm")
            {
                o.bpm = value.getDoubleValue();
                if (! (o.bpm >= 20.0 && o.bpm <= 400.0) || ! value.containsOnly ("0123456789."))
                    return fail ("--bpm takes a tempo from 20 to 400, not \"" + value + "\"");
            }
            else
            {
                if (! isPositiveInteger (value) || value.getIntValue() < 1 || value.getIntValue() > 65536)
                    return fail ("--block takes a block size from 1 to 65536, not \"" + value + "\"");
                o.blockSize = value.getIntValue();
            }
        }
        else if (arg.startsWith ("-") && arg.length() > 1)
            return fail ("unknown option " + arg + " (see --help)");
        else
            positional.add (arg);
    }

    if (o.help || o.listPresets || o.listParameters || o.demoFolder != juce::File())
    {
        if (! positional.isEmpty())
            return fail ("unexpected argument " + positional[0]);
        return { o, {} };
    }
    if (positional.size() != 2)
        return fail (positional.size() < 2 ? "needs an input and an output file (see --help)" : "unexpected argument " + positional[2]);
    o.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
    o.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
    if (o.input == o.output)
        return fail ("the output must not be the input file");
    if (o.motion != juce::File() && o.bpm <= 0.0)
        return fail ("--motion needs --bpm");
    if (o.bpm > 0.0 && o.motion == juce::File())
        return fail ("--bpm is for --motion");
    return { o, {} };
}
} // namespace vantrel::cli
