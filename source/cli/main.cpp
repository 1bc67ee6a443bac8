// vantrel-render: Vantrel over audio files, without a screen or an audio device.

#include "cli/Renderer.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <unistd.h>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    using namespace vantrel::cli;
    const auto parsed = parseRenderArguments (arguments);
    if (! parsed.options.has_value())
    {
        std::fprintf (stderr, "vantrel-render: %s\n", parsed.error.toRawUTF8());
        return usageError;
    }
    const auto& options = *parsed.options;
    if (options.help)
    {
        std::fputs (renderUsage().toRawUTF8(), stdout);
        return success;
    }
    if (options.listPresets || options.listParameters)
    {
        std::fputs ((options.listPresets ? listPresets() : listParameters()).toRawUTF8(), stdout);
        return success;
    }
    if (options.demoFolder != juce::File())
    {
        juce::StringArray written;
        const auto outcome = renderDemo (options.demoFolder, written);
        if (outcome.code != success)
        {
            std::fprintf (stderr, "vantrel-render: %s\n", outcome.message.toRawUTF8());
            return outcome.code;
        }
        for (const auto& file : written)
            std::printf ("%s\n", file.toRawUTF8());
        return success;
    }

    const bool showProgress = ! options.quiet && isatty (STDERR_FILENO) != 0;
    const auto outcome = renderFile (options, [showProgress] (double fraction) {
        static double shown = -1.0;
        if (showProgress && fraction - shown >= 0.01)
        {
            shown = fraction;
            std::fprintf (stderr, "\r[%-40s] %3d%%", std::string (static_cast<size_t> (fraction * 40.0), '#').c_str(),
                          static_cast<int> (fraction * 100.0));
        }
    });
    if (showProgress)
        std::fprintf (stderr, "\r%60s\r", "");
    if (outcome.code != success)
    {
        std::fprintf (stderr, "vantrel-render: %s\n", outcome.message.toRawUTF8());
        return outcome.code;
    }
    std::printf ("%s\n", outcome.message.toRawUTF8());
    return success;
}
