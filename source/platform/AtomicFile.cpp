/*
 * Writes the content to a hidden temporary file beside the target, then moves it over the target
 * only after the caller's write and the flush have both succeeded.
 */
#include "platform/AtomicFile.h"

namespace vantrel
{
juce::Result replaceFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory())
        return juce::Result::fail ("not a file: " + target.getFullPathName());

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        // The inner scope closes the stream before the temporary file is moved over the target.
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk())
            return juce::Result::fail ("cannot write to " + target.getParentDirectory().getFullPathName() + ": "
                                       + out.getStatus().getErrorMessage());
        const bool written = write (out);
        out.flush();
        // Either a false return from write or a stream error fails the call and leaves the target
        // as it was.
        if (! written || out.getStatus().failed())
            return juce::Result::fail ("writing " + target.getFileName() + " failed");
    }
    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace " + target.getFullPathName());
    return juce::Result::ok();
}
} // namespace vantrel
