#pragma once

#include "cli/RenderOptions.h"

namespace vantrel::cli
{
// Renders every input of the options to <output folder>/<name>.wav with the same settings, one file
// after another, each streamed as a single render is. Shows one progress bar for the whole batch,
// prints a line per file and a total; a file that fails is reported and the others still render.
// Returns success when every file rendered, otherwise the code of the first file that failed.
ExitCode renderBatch (const RenderOptions& options, bool showProgress);
} // namespace vantrel::cli
