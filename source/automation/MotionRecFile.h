#pragma once

#include "automation/MotionRecSnapshot.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace vantrel
{
inline constexpr const char* kMotionRecMagic = "VTPMORE1";
inline constexpr std::uint32_t kMotionRecFormatVersion = 4;

// What reading a .more stream gave: a snapshot to apply, nothing to apply (a version 1 file, which
// counts as read), or the reason it was rejected.
struct MotionRecReadResult
{
    bool ok = false;
    std::optional<MotionRecSnapshot> snapshot;
    juce::String error;
    std::uint32_t version = 0;
};

// Reads versions 1 to 4 and validates everything before returning a snapshot; never holds more than
// 24576 points per array, whatever the header claims.
MotionRecReadResult readMotionRec (juce::InputStream& in);
MotionRecReadResult readMotionRecFile (const juce::File& file);

// Reads a file and hands its snapshot to `apply` only when the whole file was valid and holds
// points (a version 1 file reads successfully and applies nothing).
MotionRecReadResult importMotionRecFile (const juce::File& file, const std::function<void (const MotionRecSnapshot&)>& apply);

// Writes version 4 with all six channels. False when any write failed.
bool writeMotionRec (juce::OutputStream& out, const MotionRecSnapshot& snapshot);

// The file an export to `chosen` writes: ".more" added, or put in place of another extension.
juce::File motionRecExportTarget (const juce::File& chosen);

// Exports to motionRecExportTarget (chosen), replacing it only once everything is written.
// `writer` exists for tests that need a failing stream.
juce::Result exportMotionRecFile (const juce::File& chosen, const MotionRecSnapshot& snapshot,
                                  const std::function<bool (juce::OutputStream&, const MotionRecSnapshot&)>& writer = writeMotionRec);

// Where the export, import and folder choosers start: the user's MotionRec folder when it names an
// existing folder, otherwise the documents folder.
juce::File motionRecStartFolder (const juce::String& motionRecFilesFolder);

// A display name without a trailing ".more" (any case); ".more" alone gives an empty string.
juce::String motionRecStripMoreExtension (const juce::String& name);
} // namespace vantrel
