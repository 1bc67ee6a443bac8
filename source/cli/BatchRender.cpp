/*
 * Renders several inputs one after another with shared options. The output folder and the
 * processor settings are checked once up front; then each input gets an output
 * <folder>/<name>.wav, refusalFor decides whether it may be written, and renderFile runs with
 * progress scaled into one batch-wide bar. Successful outputs are remembered so later inputs
 * cannot overwrite them, and the first failure's code becomes the exit code.
 */
#include "cli/BatchRender.h"

#include "cli/ProgressBar.h"
#include "cli/Renderer.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel::cli
{
namespace
{
void reportError (const juce::String& message)
{
    std::fprintf (stderr, "vantrel-render: %s\n", message.toRawUTF8());
}

// Why an output must not be written, or empty when it may.
juce::String refusalFor (const juce::File& output, const RenderOptions& o, const juce::Array<juce::File>& written)
{
    // Because of this order a duplicate name is refused even with --force: "a.flac" and "a.mp3"
    // both map to a.wav, and the second would otherwise replace the first's output.
    if (o.inputs.contains (output))
        return output.getFullPathName() + " is one of the inputs; it is not replaced";
    if (written.contains (output))
        return "an earlier input already rendered to " + output.getFullPathName();
    if (output.isDirectory())
        return output.getFullPathName() + " is a folder";
    if (output.exists() && ! o.force)
        return output.getFullPathName() + " already exists (--force replaces it)";
    return {};
}
} // namespace

ExitCode renderBatch (const RenderOptions& o, bool showProgress)
{
    const auto& folder = o.outputFolder;
    if (folder.existsAsFile())
    {
        reportError ("--out-dir " + folder.getFullPathName() + " is a file, not a folder");
        return usageError;
    }
    // createDirectory also succeeds for a folder that already exists, so only a real failure stops
    // the batch.
    if (const auto created = folder.createDirectory(); created.failed())
    {
        reportError ("cannot create the folder " + folder.getFullPathName() + ": " + created.getErrorMessage());
        return renderFailed;
    }
    // A bad preset, parameter or state would fail every file alike: report it once, before any
    // file renders.
    {
        // This processor only validates the settings and is destroyed at the end of the block,
        // before any file renders.
        VantrelAudioProcessor processor;
        juce::String error;
        if (const auto code = configureProcessor (processor, o, error); code != success)
        {
            reportError (error);
            return code;
        }
    }

    ProgressBar progress (showProgress);
    ExitCode firstFailure = success;
    juce::Array<juce::File> written;
    int rendered = 0;
    double audioSeconds = 0.0;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const int count = o.inputs.size();
    for (int i = 0; i < count; ++i)
    {
        // Each file gets a copy of the options with only input and output changed.
        auto single = o;
        single.input = o.inputs[i];
        single.output = folder.getChildFile (single.input.getFileNameWithoutExtension() + ".wav");
        const auto label = "file " + juce::String (i + 1) + " of " + juce::String (count) + ": " + single.input.getFileName();
        progress.show (static_cast<double> (i) / count, label);

        RenderOutcome outcome;
        // The callback maps a file's own fraction onto the batch: halfway through file 2 of 4
        // shows (1 + 0.5) / 4, 37.5%.
        if (const auto refusal = refusalFor (single.output, o, written); refusal.isNotEmpty())
            outcome = { renderFailed, refusal };
        else
            outcome = renderFile (single, [&] (double fraction) { progress.show ((i + fraction) / count, label); });

        // The bar is cleared first so the per-file message is not drawn over it.
        progress.clear();
        if (outcome.code == success)
        {
            // Only successful outputs are recorded, so a name whose render failed stays free for a
            // later input.
            written.add (single.output);
            ++rendered;
            audioSeconds += outcome.seconds;
            std::printf ("%s: %s\n", single.input.getFileName().toRawUTF8(), outcome.message.toRawUTF8());
            std::fflush (stdout);
        }
        else
        {
            reportError (single.input.getFileName() + ": " + outcome.message);
            // Later failures are reported but keep the first file's code.
            if (firstFailure == success)
                firstFailure = outcome.code;
        }
    }

    const double elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    juce::String total;
    total << rendered << " of " << count << (count == 1 ? " file" : " files") << " rendered to " << folder.getFullPathName() << " ("
          << juce::String (audioSeconds, 2) << " s of audio in " << juce::String (elapsed, 2) << " s)";
    // For example "3 of 4 files rendered to … (…), 1 failed".
    if (rendered < count)
        total << ", " << (count - rendered) << " failed";
    std::printf ("%s\n", total.toRawUTF8());
    return firstFailure;
}
} // namespace vantrel::cli
