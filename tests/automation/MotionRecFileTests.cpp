/*
 * Checks the .more motion-recording format: export to disk, the in-memory write and read pair,
 * export file names, and import. A MoreFile builder writes raw headers and float bodies, so cases
 * can produce versions, header sizes, channel counts and lengths the writer never emits, then
 * parse them with readMotionRec. The fixture gives each test an empty hidden folder and removes it
 * afterwards.
 */
#include "automation/MotionRecFile.h"
#include "processor/VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace
{
using namespace vantrel;

// Builds .more files byte by byte, so the tests can write what the program never would.
struct MoreFile
{
    juce::MemoryOutputStream out;

    // The header is 32 bytes: the 8-byte magic, four 32-bit ints (version, header size, channels,
    // points) and a double length. The 24 that valid cases pass as the header size counts the
    // bytes after the magic.
    MoreFile& header (std::uint32_t version, int headerSize, int channels, int points, double length)
    {
        out.write ("VTPMORE1", 8);
        out.writeInt (static_cast<int> (version));
        out.writeInt (headerSize);
        out.writeInt (channels);
        out.writeInt (points);
        out.writeDouble (length);
        return *this;
    }

    MoreFile& floats (int count, float value)
    {
        for (int i = 0; i < count; ++i)
            out.writeFloat (value);
        return *this;
    }

    MotionRecReadResult read() const
    {
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        return readMotionRec (in);
    }
};

class MotionRecFiles : public ::testing::Test
{
protected:
    // The temporary file only reserves a unique hidden name; SetUp creates a directory at that
    // path and TearDown deletes it with its contents.
    juce::TemporaryFile folderHolder { juce::String(), juce::TemporaryFile::useHiddenFile };
    juce::File folder;

    void SetUp() override
    {
        folder = folderHolder.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F (MotionRecFiles, ExportOfAFreshProcessorIsVersionFourWith384Points)
{
    VantrelAudioProcessor processor;
    const auto result = exportMotionRecFile (folder.getChildFile ("fresh.more"), processor.copyMotionRecSnapshot());
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    const auto file = folder.getChildFile ("fresh.more");
    // 18464 bytes is the 32-byte header plus 384 points × 48 bytes, each point carrying six values
    // and six states as 4-byte floats.
    EXPECT_EQ (file.getSize(), 18464);

    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    EXPECT_EQ (std::memcmp (bytes.getData(), "VTPMORE1", 8), 0);
    const auto* b = static_cast<const std::uint8_t*> (bytes.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 8), 4u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 12), 24u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 16), 6u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 20), 384u);
    double length = 0;
    // The length is read as a raw little-endian 64-bit word and copied bit for bit into a double.
    const auto rawLength = juce::ByteOrder::littleEndianInt64 (b + 24);
    std::memcpy (&length, &rawLength, 8);
    EXPECT_EQ (length, 16.0);
}

TEST_F (MotionRecFiles, ExportNamesEndInMore)
{
    // The target gets .more unless it already ends in .more in any letter case; stripping ignores
    // case too, and can leave an empty name.
    EXPECT_EQ (motionRecExportTarget (folder.getChildFile ("take")).getFileName(), "take.more");
    EXPECT_EQ (motionRecExportTarget (folder.getChildFile ("take.txt")).getFileName(), "take.more");
    EXPECT_EQ (motionRecExportTarget (folder.getChildFile ("take.MORE")).getFileName(), "take.MORE");
    EXPECT_EQ (motionRecExportTarget (folder.getChildFile ("take.more")).getFileName(), "take.more");

    EXPECT_EQ (motionRecStripMoreExtension ("take.more"), "take");
    EXPECT_EQ (motionRecStripMoreExtension ("take.MoRe"), "take");
    EXPECT_EQ (motionRecStripMoreExtension (".more"), "");
    EXPECT_EQ (motionRecStripMoreExtension ("take.txt"), "take.txt");
}

TEST_F (MotionRecFiles, RoundTripKeepsAllTwelveArrays)
{
    auto snapshot = MotionRecSnapshot::withDefaults (500, 20.5);
    std::mt19937 rng (4);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int c = 0; c < kAutomationChannelCount; ++c)
        for (int i = 0; i < 500; ++i)
        {
            snapshot.values[static_cast<size_t> (c)][static_cast<size_t> (i)] = dist (rng);
            snapshot.states[static_cast<size_t> (c)][static_cast<size_t> (i)] = dist (rng) > 0.0f ? 1.0f : 0.0f;
        }
    juce::MemoryOutputStream out;
    ASSERT_TRUE (writeMotionRec (out, snapshot));
    // 32 + 48 × 500 = 24032 bytes: the header plus twelve 500-float arrays.
    EXPECT_EQ (out.getDataSize(), 32u + 48u * 500u);

    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    const auto read = readMotionRec (in);
    ASSERT_TRUE (read.ok) << read.error;
    ASSERT_TRUE (read.snapshot.has_value());
    EXPECT_EQ (read.snapshot->pointCount, 500);
    EXPECT_EQ (read.snapshot->lengthBeats, 20.5);
    EXPECT_EQ (read.snapshot->values, snapshot.values);
    EXPECT_EQ (read.snapshot->states, snapshot.states);
}

TEST_F (MotionRecFiles, RejectsWhatDoesNotValidate)
{
    // Each case must fail with no snapshot and a non-empty message. The cases are: versions 0 and
    // 5, a header size of 28, channel counts of 0 and 7, a body one float short, a header cut
    // after 14 bytes, a wrong magic, no bytes at all, and a NaN length.
    const std::vector<std::pair<const char*, std::function<void (MoreFile&)>>> cases {
        { "version 5", [] (MoreFile& f) { f.header (5, 24, 6, 96, 16).floats (96 * 12, 0); } },
        { "version 0", [] (MoreFile& f) { f.header (0, 24, 6, 96, 16).floats (96 * 12, 0); } },
        { "header 28", [] (MoreFile& f) { f.header (4, 28, 6, 96, 16).floats (96 * 12, 0); } },
        { "channel count 0", [] (MoreFile& f) { f.header (4, 24, 0, 96, 16).floats (96 * 12, 0); } },
        { "channel count 7", [] (MoreFile& f) { f.header (4, 24, 7, 96, 16).floats (96 * 14, 0); } },
        { "truncated body", [] (MoreFile& f) { f.header (4, 24, 6, 96, 16).floats (96 * 12 - 1, 0); } },
        { "truncated header", [] (MoreFile& f) { f.out.write ("VTPMORE1\x04\x00\x00\x00\x18\x00", 14); } },
        { "wrong magic", [] (MoreFile& f) { f.out.write ("VTPMORE2\x04\x00\x00\x00", 12); } },
        { "empty", [] (MoreFile&) {} },
        { "length not a number",
          [] (MoreFile& f) { f.header (4, 24, 6, 96, std::numeric_limits<double>::quiet_NaN()).floats (96 * 12, 0); } },
    };

    for (const auto& [name, build] : cases)
    {
        MoreFile file;
        build (file);
        const auto result = file.read();
        EXPECT_FALSE (result.ok) << name;
        EXPECT_FALSE (result.snapshot.has_value()) << name;
        EXPECT_TRUE (result.error.isNotEmpty()) << name;
    }
}

TEST_F (MotionRecFiles, FailedImportLeavesTheLanesUnchanged)
{
    VantrelAudioProcessor processor;
    auto snapshot = processor.copyMotionRecSnapshot();
    snapshot.values[0][5] = 0.5f;
    processor.applyMotionRecSnapshot (snapshot);

    MoreFile broken;
    // Header size 28 makes the file fail, so the apply callback must never run and point 5 keeps
    // its earlier 0.5; a missing file fails too.
    broken.header (4, 28, 6, 96, 16).floats (96 * 12, 0.9f);
    const auto file = folder.getChildFile ("broken.more");
    file.replaceWithData (broken.out.getData(), broken.out.getDataSize());
    bool applied = false;
    EXPECT_FALSE (importMotionRecFile (file, [&] (const auto& s) { processor.applyMotionRecSnapshot (s); applied = true; }).ok);
    EXPECT_FALSE (applied);
    EXPECT_FLOAT_EQ (processor.getAutomationLanes().valueAt (0, 5), 0.5f);
    EXPECT_FALSE (importMotionRecFile (folder.getChildFile ("missing.more"), [] (const auto&) {}).ok);
}

TEST_F (MotionRecFiles, OlderLayoutsAndPartialChannelSets)
{
    MoreFile twoChannels;
    // A version-4 file with two channels: its 384 floats cover channels 0 and 1, and channels 2 to
    // 5 take defaults such as 0.707 for values[4] and 1.0 for states[5].
    twoChannels.header (4, 24, 2, 96, 8).floats (96, 0.25f).floats (96, 1.0f).floats (96, 0.5f).floats (96, 1.0f);
    auto r = twoChannels.read();
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.snapshot->values[0][0], 0.25f);
    EXPECT_EQ (r.snapshot->states[1][95], 1.0f);
    EXPECT_EQ (r.snapshot->values[4][0], 0.707f) << "absent channels take defaults";
    EXPECT_EQ (r.snapshot->states[5][0], 1.0f);

    // Version 2 is planar: six value arrays, then six state arrays.
    MoreFile planar;
    // Version 2 reads twelve 96-float arrays even though the header says one channel. Value array
    // c holds 0.1 × c, so values[3][10] is 0.3.
    planar.header (2, 24, 1, 96, 8);
    for (int c = 0; c < 6; ++c)
        planar.floats (96, 0.1f * static_cast<float> (c));
    planar.floats (96 * 6, 1.0f);
    r = planar.read();
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_FLOAT_EQ (r.snapshot->values[3][10], 0.3f);
    EXPECT_EQ (r.snapshot->states[0][10], 1.0f);

    MoreFile versionOne;
    // A version-1 header holding only the magic and the version is accepted but yields no
    // snapshot.
    versionOne.out.write ("VTPMORE1\x01\x00\x00\x00", 12);
    r = versionOne.read();
    EXPECT_TRUE (r.ok);
    EXPECT_FALSE (r.snapshot.has_value()) << "accepted, changes nothing";
}

TEST_F (MotionRecFiles, HugePointCountsAreCappedAndTrailingBytesIgnored)
{
    MoreFile huge;
    // The 100000 points are capped to 24576. The last state read is 0.5, not the trailing 9.0, so
    // reading stops after 24576 × 12 floats; a body far shorter than that still fails.
    huge.header (4, 24, 6, 100000, 16).floats (24576 * 12, 0.5f).floats (10, 9.0f);
    const auto r = huge.read();
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.snapshot->pointCount, 24576);
    EXPECT_EQ (r.snapshot->values[5].size(), 24576u);
    EXPECT_EQ (r.snapshot->states[5].back(), 0.5f);

    MoreFile hugeButShort;
    hugeButShort.header (4, 24, 6, 100000, 16).floats (1000, 0.5f);
    EXPECT_FALSE (hugeButShort.read().ok);
}

TEST_F (MotionRecFiles, AFailedExportLeavesTheOldFileIntact)
{
    const auto target = folder.getChildFile ("take.more");
    ASSERT_TRUE (target.replaceWithText ("the previous take"));
    const auto snapshot = MotionRecSnapshot::withDefaults (384, 16.0);

    // A stream that fails half way, as a full disk would.
    const auto failing = [] (juce::OutputStream& out, const MotionRecSnapshot& s) {
        juce::MemoryOutputStream partial;
        writeMotionRec (partial, s);
        out.write (partial.getData(), partial.getDataSize() / 2);
        return false;
    };
    EXPECT_TRUE (exportMotionRecFile (target, snapshot, failing).failed());
    EXPECT_EQ (target.loadFileAsString(), "the previous take");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file left";

    // A plain file used as the parent folder makes the export fail; the default writer then
    // replaces the old text with the 18464-byte export.
    const auto blocker = folder.getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    EXPECT_TRUE (exportMotionRecFile (blocker.getChildFile ("take.more"), snapshot).failed());

    EXPECT_TRUE (exportMotionRecFile (target, snapshot).wasOk());
    EXPECT_EQ (target.getSize(), 18464);
}
} // namespace
