/*
 * Turns the render tool's command-line words into a RenderOptions value or a one-line error, and
 * supplies the help text. Parsing makes a single pass: switches set flags, value-taking options
 * consume the next word, and all other words are collected as positional. A second stage then
 * picks the mode from the collected flags. It tries help, listing or demo first, then response
 * measurement, then batch rendering to a folder, and otherwise a single IN OUT render. It checks
 * the combinations each mode allows and resolves positional names against the working directory.
 */
#include "cli/RenderOptions.h"

namespace vantrel::cli
{
namespace
{
// Splits at the first '=' and trims both sides, so "x = a=b" gives name "x" and value "a=b".
// Returns nothing when there is no '=' (index -1) or when the name would be empty (index 0). An
// empty value after the '=' is still accepted.
std::optional<std::pair<juce::String, juce::String>> splitAssignment (const juce::String& text)
{
    const int equals = text.indexOfChar ('=');
    if (equals <= 0)
        return std::nullopt;
    return std::pair { text.substring (0, equals).trim(), text.substring (equals + 1).trim() };
}

// Allows digits only, and at most eight of them, so the later getIntValue cannot overflow an int.
// "0" passes here and is rejected by the caller's range check.
bool isPositiveInteger (const juce::String& text) { return text.isNotEmpty() && text.containsOnly ("0123456789") && text.length() < 9; }
} // namespace

// Several limits quoted here are checked in parseRenderArguments below, such as block size 1 to
// 65536 and tempo 20 to 400. A change to either side needs the matching change in the other.
juce::String renderUsage()
{
    return "usage: vantrel-render IN OUT [options]\n"
           "       vantrel-render IN... --out-dir DIR [--force] [options]\n"
           "       vantrel-render --response OUT.png [--response-csv OUT.csv] [--kills] [--filter-sweep] [settings]\n"
           "       vantrel-render --list-presets | --list-params | --demo DIR | --help\n"
           "\n"
           "Renders an audio file (WAV, AIFF, FLAC, Ogg Vorbis, MP3; mono is played to both channels)\n"
           "through Vantrel and writes a WAV file at the input's sample rate. OUT is replaced when it exists.\n"
           "\n"
           "Settings:\n"
           "  --preset NAME      apply a built-in or user settings preset (name ignoring case)\n"
           "  --set ID=VALUE     set a parameter: a number, on/off for switches, a choice by text or index\n"
           "  --eq NAME=VALUE    set an EQ setting: lowOverlap midOverlap highOverlap overlapSlope\n"
           "                     lowAttenuation midAttenuation highAttenuation\n"
           "  --state FILE       load a saved plug-in state (as the standalone app saves it)\n"
           "The state is applied first, then the preset, then --set and --eq in order.\n"
           "\n"
           "Rendering:\n"
           "  --motion FILE.more --bpm N\n"
           "                     play a MotionRec file back, all lanes reading, at N beats per minute\n"
           "  --block N          process in blocks of N samples (default 512; --response too)\n"
           "  --float            write 32-bit float instead of 24-bit\n"
           "  --quiet            no progress bar\n"
           "  --out-dir DIR      render every IN to DIR/<name>.wav with the same settings, one after\n"
           "                     another; DIR is created when missing. A file that fails is reported and\n"
           "                     the others still render\n"
           "  --force            with --out-dir, replace files that already exist in DIR (they are\n"
           "                     otherwise left alone and count as failed)\n"
           "\n"
           "Response plots (the processor itself is run on an impulse at 48 kHz and measured):\n"
           "  --response OUT.png\n"
           "                     draw the magnitude response at the settings, 20 Hz to 20 kHz, -70 to +10 dB,\n"
           "                     1000 x 650 pixels. Repeat --preset for one 600 x 380 panel per preset,\n"
           "                     three to a row, under the same 110-pixel heading\n"
           "  --response-csv OUT.csv\n"
           "                     write the same curves as numbers, with or without --response: frequency\n"
           "                     in Hz, then one column in dB per curve (481 frequencies from 20 Hz to\n"
           "                     20 kHz; values below -150 dB written as -150)\n"
           "  --kills            add one curve per band cut alone: its gain at -1, down to its attenuation\n"
           "                     floor (the kill buttons, --set killLow=on, silence a band outright)\n"
           "  --filter-sweep     add the filter at positions -1, -0.5, -0.25, 0.25, 0.5 and 1\n"
           "Auto gain follows the level over time, so a response is measured with it off.\n"
           "\n"
           "Other:\n"
           "  --list-presets     print the presets and exit\n"
           "  --list-params      print the parameters with their ranges and exit\n"
           "  --demo DIR         make a demo loop in DIR and render it through two voicings\n"
           "\n"
           "exit codes: 0 done, 1 output not written, 2 usage error, 3 input unreadable,\n"
           "            4 unknown preset, 5 bad parameter or value, 6 damaged .more or state file;\n"
           "            with --out-dir, 0 when every file rendered, else the code of the first that failed\n";
}

// Every problem becomes a ParseResult with empty options and a message, and success returns the
// options with an empty error. Order among options matters only for --preset, --set and --eq,
// which are kept in the order given.
ParseResult parseRenderArguments (const juce::StringArray& arguments)
{
    RenderOptions o;
    juce::StringArray positional;
    const auto fail = [] (const juce::String& message) { return ParseResult { std::nullopt, message }; };

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];
        // Captures i by reference, so it always asks whether a word follows the option currently
        // being read.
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
        else if (arg == "--force")
            o.force = true;
        else if (arg == "--kills")
            o.kills = true;
        else if (arg == "--filter-sweep")
            o.filterSweep = true;
        else if (arg == "--preset" || arg == "--set" || arg == "--eq" || arg == "--state" || arg == "--motion" || arg == "--bpm"
                 || arg == "--block" || arg == "--demo" || arg == "--out-dir" || arg == "--response" || arg == "--response-csv")
        {
            // An option given as the last word has nothing to consume; for example, "--bpm" alone
            // fails here.
            if (! needsValue())
                return fail (arg + " needs a value");
            // Advances i so the value is not scanned again as an option or positional. A value
            // beginning with a dash is taken as it stands.
            const auto value = arguments[++i];
            // Resolved against the working directory for every value option, though only the
            // file-valued ones use it.
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            if (arg == "--preset")
                o.presets.add (value);
            else if (arg == "--set" || arg == "--eq")
            {
                // Both --set and --eq share the NAME=VALUE form. The names and values themselves
                // are checked only when a processor is configured.
                const auto assignment = splitAssignment (value);
                if (! assignment.has_value())
                    return fail (arg + " takes NAME=VALUE, not \"" + value + "\"");
                (arg == "--set" ? o.parameterSettings : o.eqSettings).push_back (*assignment);
            }
            else if (arg == "--state")
                o.state = file;
            else if (arg == "--motion")
                o.motion = file;
            else if (arg == "--demo")
                o.demoFolder = file;
            else if (arg == "--out-dir")
                o.outputFolder = file;
            else if (arg == "--response")
                o.responsePng = file;
            else if (arg == "--response-csv")
                o.responseCsv = file;
            else if (arg == "--bpm")
            {
                o.bpm = value.getDoubleValue();
                // The negated range test also rejects a NaN, and the character check turns away
                // signs and exponents. So "120" and "92.5" pass, while "1e2" or "+120" fail even
                // though they read as numbers in range.
                if (! (o.bpm >= 20.0 && o.bpm <= 400.0) || ! value.containsOnly ("0123456789."))
                    return fail ("--bpm takes a tempo from 20 to 400, not \"" + value + "\"");
            }
            else
            {
                // Only --block is left to reach this branch. For example, "512" passes, "0" and
                // "70000" fail the range, and "-4" and "4.5" fail the digit check.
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

    // Help, the listings and the demo need nothing else and skip every later check, but they
    // reject stray positional words.
    if (o.help || o.listPresets || o.listParameters || o.demoFolder != juce::File())
    {
        if (! positional.isEmpty())
            return fail ("unexpected argument " + positional[0]);
        return { o, {} };
    }
    // A single --preset is allowed in every mode; several are only accepted when each becomes its
    // own response panel.
    if (o.presets.size() > 1 && ! o.measuresResponse())
        return fail ("--preset is given more than once; only --response draws several presets");
    if ((o.kills || o.filterSweep) && ! o.measuresResponse())
        return fail (juce::String (o.kills ? "--kills" : "--filter-sweep") + " is for --response");
    // bpm stays 0 unless --bpm was given and passed its range check, so a positive value means it
    // was set.
    if (o.motion != juce::File() && o.bpm <= 0.0)
        return fail ("--motion needs --bpm");
    if (o.bpm > 0.0 && o.motion == juce::File())
        return fail ("--bpm is for --motion");
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    // Response mode reads no audio, so it takes no positional files and none of the options that
    // only affect rendering.
    if (o.measuresResponse())
    {
        if (! positional.isEmpty())
            return fail ("unexpected argument " + positional[0] + " (--response measures the settings and reads no audio)");
        // Each pair holds a flag and the option that sets it; the first one given is named in the
        // error.
        for (const auto& [given, name] : { std::pair { o.rendersBatch(), "--out-dir" }, std::pair { o.motion != juce::File(), "--motion" },
                                           std::pair { o.floatOutput, "--float" } })
            if (given)
                return fail (juce::String (name) + " is for rendering audio files, not for --response");
        // Only the PNG needs a fixed extension; a CSV path may end in anything.
        if (o.responsePng != juce::File() && ! o.responsePng.hasFileExtension ("png"))
            return fail ("--response writes a PNG picture: give a file name ending in .png");
        // At least one of the two is set here, so equality means both name the same path.
        if (o.responsePng == o.responseCsv)
            return fail ("--response and --response-csv need two different files");
        return { o, {} };
    }
    // Batch mode turns every positional word into an input, and outputs go into DIR, so no OUT is
    // taken.
    if (o.rendersBatch())
    {
        if (positional.isEmpty())
            return fail ("--out-dir needs at least one input file (see --help)");
        for (const auto& name : positional)
            o.inputs.add (cwd.getChildFile (name));
        return { o, {} };
    }
    // Single-file mode needs exactly IN and OUT; with three or more words, the third is the one
    // reported.
    if (positional.size() != 2)
        return fail (positional.size() < 2 ? "needs an input and an output file (see --help)" : "unexpected argument " + positional[2]);
    o.input = cwd.getChildFile (positional[0]);
    o.output = cwd.getChildFile (positional[1]);
    // Reading and writing the same file is refused; the check compares the resolved files.
    if (o.input == o.output)
        return fail ("the output must not be the input file");
    return { o, {} };
}
} // namespace vantrel::cli
