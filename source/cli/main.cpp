// vantrel-render: Vantrel over audio files, without a screen or an audio device.

#include "cli/BatchRender.h"
#include "cli/ProgressBar.h"
#include "cli/Renderer.h"
#include "cli/ResponsePlot.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <unistd.h>

namespace
{
using namespace vantrel::cli;

// Failures go to stderr prefixed with the program name and return their own code; successes print
// the message to stdout.
int finish (const RenderOutcome& outcome)
{
    if (outcome.code != success)
    {
        std::fprintf (stderr, "vantrel-render: %s\n", outcome.message.toRawUTF8());
        return outcome.code;
    }
    std::printf ("%s\n", outcome.message.toRawUTF8());
    return success;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE stays initialised for the whole run, as the response mode draws fonts and images.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // The modes are tried in a fixed order (help, listings, demo, response measurement, batch,
    // single file) and the first one asked for is the only one run.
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
        // On success the demo's message is the list of written files, one per line.
        if (outcome.code == success)
            return finish ({ success, written.joinIntoString ("\n") });
        return finish (outcome);
    }
    if (options.measuresResponse())
        return finish (writeResponse (options));

    // The progress bar appears only when not quiet and stderr is a terminal, so redirected output
    // gets no bar.
    const bool showProgress = ! options.quiet && isatty (STDERR_FILENO) != 0;
    if (options.rendersBatch())
        return renderBatch (options, showProgress);

    ProgressBar progress (showProgress);
    const auto outcome = renderFile (options, [&progress] (double fraction) { progress.show (fraction); });
    // The bar is cleared before finish prints, so the final message does not share its line.
    progress.clear();
    return finish (outcome);
}
