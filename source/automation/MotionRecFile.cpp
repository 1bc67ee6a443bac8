/*
 * Reads and writes the little-endian .more format: an 8-byte magic, a version, then from version 2
 * on a header of size, channel count, point count and lane length, followed by the point arrays as
 * raw float bits. readMotionRec checks each header field before reading any point data and reports
 * through a MotionRecReadResult, which readMotionRecFile and importMotionRecFile pass on.
 * writeMotionRec always writes version kMotionRecFormatVersion with every channel, and
 * exportMotionRecFile sends it through an atomic replace of the target. The folder and name
 * helpers serve the file choosers.
 */
#include "automation/MotionRecFile.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel
{
namespace
{
constexpr int kHeaderSize = 24;

bool readExactly (juce::InputStream& in, void* destination, size_t bytes)
{
    // A short read at the end of the stream returns false, so a partly filled buffer is never
    // taken as data.
    return static_cast<size_t> (in.read (destination, static_cast<int> (bytes))) == bytes;
}

bool readUInt32 (juce::InputStream& in, std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (! readExactly (in, bytes, 4))
        return false;
    value = juce::ByteOrder::littleEndianInt (bytes);
    return true;
}

bool readInt32 (juce::InputStream& in, std::int32_t& value)
{
    std::uint32_t raw = 0;
    if (! readUInt32 (in, raw))
        return false;
    // Copies the bits rather than converting, so a negative count stored on disk reads back
    // negative and fails the range checks.
    std::memcpy (&value, &raw, 4);
    return true;
}

bool readDouble (juce::InputStream& in, double& value)
{
    std::uint8_t bytes[8];
    if (! readExactly (in, bytes, 8))
        return false;
    const auto raw = juce::ByteOrder::littleEndianInt64 (bytes);
    std::memcpy (&value, &raw, 8);
    return true;
}

bool readFloats (juce::InputStream& in, std::vector<float>& destination)
{
    std::vector<std::uint8_t> bytes (destination.size() * 4);
    if (! readExactly (in, bytes.data(), bytes.size()))
        return false;
    for (size_t i = 0; i < destination.size(); ++i)
    {
        // Each float is stored as its 32-bit pattern, low byte first, whatever the host byte
        // order.
        const auto raw = juce::ByteOrder::littleEndianInt (bytes.data() + 4 * i);
        std::memcpy (&destination[i], &raw, 4);
    }
    return true;
}

bool writeFloats (juce::OutputStream& out, const std::vector<float>& source, int count)
{
    // The whole array is built first and sent in one write; source must hold at least count
    // values, which writeMotionRec checks before calling.
    std::vector<std::uint8_t> bytes (static_cast<size_t> (count) * 4);
    for (size_t i = 0; i < static_cast<size_t> (count); ++i)
    {
        std::uint32_t raw = 0;
        std::memcpy (&raw, &source[i], 4);
        for (size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<std::uint8_t> (raw >> (8 * b));
    }
    return out.write (bytes.data(), bytes.size());
}

// ok stays false and snapshot empty, so callers only need to test ok; the version is kept once the
// header got that far.
MotionRecReadResult failure (juce::String reason, std::uint32_t version = 0)
{
    MotionRecReadResult r;
    r.error = std::move (reason);
    r.version = version;
    return r;
}
} // namespace

MotionRecReadResult readMotionRec (juce::InputStream& in)
{
    char magic[8];
    if (! readExactly (in, magic, 8) || std::memcmp (magic, kMotionRecMagic, 8) != 0)
        return failure ("not a MotionRec file (no VTPMORE1 header)");

    std::uint32_t version = 0;
    if (! readUInt32 (in, version))
        return failure ("file ends inside the header");
    // Version 1 has nothing after the version field: it counts as read but yields no snapshot, so
    // importMotionRecFile applies nothing.
    if (version == 1)
    {
        MotionRecReadResult r;
        r.ok = true;
        r.version = 1;
        return r;
    }
    if (version == 0 || version > kMotionRecFormatVersion)
        return failure ("unsupported format version " + juce::String (version), version);

    std::int32_t headerSize = 0, channelCount = 0, pointCount = 0;
    double lengthBeats = 0.0;
    if (! readInt32 (in, headerSize) || ! readInt32 (in, channelCount) || ! readInt32 (in, pointCount)
        || ! readDouble (in, lengthBeats))
        return failure ("file ends inside the header", version);
    if (headerSize != kHeaderSize)
        return failure ("header size " + juce::String (headerSize) + " instead of 24", version);
    if (channelCount < 1 || channelCount > kAutomationChannelCount)
        return failure ("channel count " + juce::String (channelCount) + " outside 1 to 6", version);
    if (! std::isfinite (lengthBeats))
        return failure ("the lane length is not a number", version);

    // A point count outside 1 .. kAutomationMaxPoints is clamped rather than rejected, which
    // bounds the allocation: a header claiming 0 points reads one point per array, and a larger
    // count reads only kAutomationMaxPoints, leaving any further data unread.
    const int m = std::clamp (pointCount, 1, kAutomationMaxPoints);
    auto snapshot = MotionRecSnapshot::withDefaults (m, lengthBeats);

    bool complete = true;
    // Version 2 stores every values array, then every states array, for all channels; later
    // versions interleave values and states per channel for only channelCount channels, so the
    // rest keep their defaults from withDefaults.
    if (version == 2)
    {
        for (auto& values : snapshot.values)
            complete = complete && readFloats (in, values);
        for (auto& states : snapshot.states)
            complete = complete && readFloats (in, states);
    }
    else
    {
        for (size_t c = 0; c < static_cast<size_t> (channelCount); ++c)
            complete = complete && readFloats (in, snapshot.values[c]) && readFloats (in, snapshot.states[c]);
    }
    // A truncated file returns no snapshot, so a caller never applies half-read lanes.
    if (! complete)
        return failure ("file ends inside the point data", version);

    MotionRecReadResult r;
    r.ok = true;
    r.version = version;
    r.snapshot = std::move (snapshot);
    return r;
}

MotionRecReadResult readMotionRecFile (const juce::File& file)
{
    juce::FileInputStream in (file);
    // An open failure has version 0, as no header was read.
    if (! in.openedOk())
        return failure ("cannot open " + file.getFullPathName());
    return readMotionRec (in);
}

MotionRecReadResult importMotionRecFile (const juce::File& file, const std::function<void (const MotionRecSnapshot&)>& apply)
{
    auto result = readMotionRecFile (file);
    if (result.ok && result.snapshot.has_value())
        apply (*result.snapshot);
    return result;
}

bool writeMotionRec (juce::OutputStream& out, const MotionRecSnapshot& snapshot)
{
    // Clamped the same way the reader clamps, so a written file reads back with the same m.
    const int m = std::clamp (snapshot.pointCount, 1, kAutomationMaxPoints);
    bool ok = out.write (kMotionRecMagic, 8) && out.writeInt (static_cast<int> (kMotionRecFormatVersion))
              && out.writeInt (kHeaderSize) && out.writeInt (kAutomationChannelCount) && out.writeInt (m)
              && out.writeDouble (snapshot.lengthBeats);
    for (size_t c = 0; c < kAutomationChannelCount && ok; ++c)
    {
        // Returns false when an array is shorter than m, possibly after the header is already
        // written; the header comment of exportMotionRecFile says the target is only replaced once
        // everything is written.
        if (snapshot.values[c].size() < static_cast<size_t> (m) || snapshot.states[c].size() < static_cast<size_t> (m))
            return false;
        ok = writeFloats (out, snapshot.values[c], m) && writeFloats (out, snapshot.states[c], m);
    }
    return ok;
}

juce::File motionRecExportTarget (const juce::File& chosen)
{
    // "take" and "take.txt" both become "take.more"; a name already ending in .more is kept.
    return chosen.hasFileExtension ("more") ? chosen : chosen.withFileExtension ("more");
}

juce::Result exportMotionRecFile (const juce::File& chosen, const MotionRecSnapshot& snapshot,
                                  const std::function<bool (juce::OutputStream&, const MotionRecSnapshot&)>& writer)
{
    // The writer's bool decides whether the replacement goes ahead.
    return replaceFileAtomically (motionRecExportTarget (chosen),
                                  [&] (juce::OutputStream& out) { return writer (out, snapshot); });
}

juce::File motionRecStartFolder (const juce::String& motionRecFilesFolder)
{
    // A relative path, or one naming no existing folder, falls back to the documents folder.
    if (motionRecFilesFolder.isNotEmpty() && juce::File::isAbsolutePath (motionRecFilesFolder))
        if (const juce::File folder (motionRecFilesFolder); folder.isDirectory())
            return folder;
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::String motionRecStripMoreExtension (const juce::String& name)
{
    // Drops the five characters of ".more", so "Take.MORE" gives "Take".
    return name.endsWithIgnoreCase (".more") ? name.dropLastCharacters (5) : name;
}
} // namespace vantrel
