// vantrel-render run as a user runs it: the built binary, its exit codes and messages, and its
// output compared with the processor driven in-process.

#include "automation/MotionRecFile.h"
#include "presets/PresetApplication.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"
#include "support/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

// What one run of the binary left behind, for the tests to check.
struct Run
{
    int exitCode = -1;
    std::string output; // stdout and stderr
    // The child's ru_maxrss as wait4 reports it; the memory test reads it as kilobytes.
    long peakKilobytes = 0;
};

// Runs the built binary at VANTREL_RENDER with `arguments` and returns its exit code, its combined
// output and its peak memory. If the pipe cannot be made it returns a default Run, whose exit code
// of -1 matches no case a test expects.
Run render (const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Both stdout and stderr go to the same write end, so `output` holds messages from either
        // stream in the order the pipe received them.
        dup2 (pipeEnds[1], 1);
        dup2 (pipeEnds[1], 2);
        close (pipeEnds[0]);
        // argv[0] is the binary's own path, followed by the arguments and the terminating null
        // that execv requires.
        std::vector<char*> argv { const_cast<char*> (VANTREL_RENDER) };
        for (const auto& a : arguments)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execv (VANTREL_RENDER, argv.data());
        // Reached only if execv failed. _exit leaves the forked copy without running the test
        // process's exit handlers, and 127 is the shell's code for a command that could not run.
        _exit (127);
    }
    // The parent must drop its copy of the write end; otherwise read never sees end of file and
    // the loop below blocks forever.
    close (pipeEnds[1]);
    Run run;
    char buffer[4096];
    ssize_t n = 0;
    // The pipe is drained before waiting. A child that writes more than the pipe holds would
    // otherwise block on its writes while the parent blocks in wait4.
    while ((n = read (pipeEnds[0], buffer, sizeof (buffer))) > 0)
        run.output.append (buffer, static_cast<size_t> (n));
    close (pipeEnds[0]);
    int status = 0;
    rusage usage {};
    wait4 (pid, &status, 0, &usage);
    // A normal exit gives its status; a death by signal is reported as 128 plus the signal, as a
    // shell does, so a SIGKILL shows as 137.
    run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// The table --response-csv writes: the curve names of the header and the rows, frequency first.
struct ResponseTable
{
    juce::StringArray curves;
    std::vector<std::vector<double>> rows;

    // A curve's level in dB at any frequency, linear in log frequency between the rows.
    double at (const juce::String& curve, double hertz) const
    {
        // Column 0 holds the frequency, so a curve's values sit one column to the right of its
        // index in `curves`.
        const auto column = static_cast<size_t> (curves.indexOf (curve)) + 1;
        // Finds the first row at or above `hertz` and interpolates against the row before it. For
        // rows at 100 Hz and 1000 Hz, 316.2 Hz gives t = log 3.162 / log 10 = 0.5, the midpoint of
        // the two levels.
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i][0] >= hertz)
            {
                const double t = std::log (hertz / rows[i - 1][0]) / std::log (rows[i][0] / rows[i - 1][0]);
                return rows[i - 1][column] + t * (rows[i][column] - rows[i - 1][column]);
            }
        // Above the last row's frequency the last row's level is returned unchanged.
        return rows.back()[column];
    }
};

// Parses the file --response-csv wrote. A file with no non-empty lines yields an empty table; a
// field that is not a number is read as 0.
ResponseTable readResponseCsv (const juce::File& file)
{
    ResponseTable table;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    if (lines.isEmpty())
        return table;
    table.curves.addTokens (lines[0], ",", "");
    // Drops the header's first name, the frequency column, so `curves` lines up with `at`'s column
    // arithmetic.
    table.curves.remove (0);
    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray fields;
        fields.addTokens (lines[i], ",", "");
        std::vector<double> row;
        for (const auto& field : fields)
            row.push_back (field.getDoubleValue());
        table.rows.push_back (row);
    }
    return table;
}

// The share of pixels in `area` that differ from the white background.
double inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int inked = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            inked += image.getPixelAt (x, y) != juce::Colours::white ? 1 : 0;
    // The max with 1 keeps an empty area from dividing by zero; such an area counts as 0.
    return static_cast<double> (inked) / std::max (1, area.getWidth() * area.getHeight());
}

// True as soon as one pixel in `area` is within 24 of `colour`, taken as the summed absolute
// differences of red, green and blue. Alpha is ignored.
bool hasColourNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen()) + std::abs (p.getBlue() - colour.getBlue()) < 24)
                return true;
        }
    return false;
}

// Each test works in a "render" folder in the home directory, which TearDown deletes with
// everything written into it.
class RenderCli : public ::testing::Test
{
protected:
    juce::File folder;

    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("render");
        ASSERT_TRUE (folder.createDirectory());
    }
    void TearDown() override { folder.deleteRecursively(); }

    // Full path of a file in the test folder, as a command-line argument for `render`.
    std::string path (const char* name) const { return folder.getChildFile (name).getFullPathName().toStdString(); }

    // Writes 48 kHz, 24-bit audio unless told otherwise. EXPECT rather than ASSERT lets a test
    // continue to its own checks if the write fails.
    juce::File writeWav (const char* name, const juce::AudioBuffer<float>& audio, double rate = 48000.0, int bits = 24)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (writeWavFile (file, audio, rate, bits));
        return file;
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file) { return readWavFile (file); }
};

// Each bad invocation must exit with its class of code and say the quoted words. The cases use 2
// for usage errors, 3 for unreadable input, 4 for an unknown preset, 5 for a bad setting, 6 for a
// damaged motion or state file and 1 for outputs that cannot be written.
TEST_F (RenderCli, BadArgumentsGetAClearErrorAndTheirExitCode)
{
    const auto input = writeWav ("in.wav", makeNoise (2, 4800));
    folder.getChildFile ("text.wav").replaceWithText ("not audio");
    // A file holding nothing but these eight characters, which the binary must report as ending
    // inside its header once --bpm is given.
    folder.getChildFile ("broken.more").replaceWithText ("VTPMORE1");
    folder.getChildFile ("broken.state").replaceWithText ("garbage");
    const auto in = path ("in.wav"), out = path ("out.wav");

    struct Case { std::vector<std::string> args; int code; const char* says; };
    const std::vector<Case> cases {
        { {}, 2, "needs an input and an output" },
        { { in, out, "--frobnicate" }, 2, "unknown option --frobnicate" },
        { { in, in }, 2, "must not be the input" },
        { { in, out, "--block", "0" }, 2, "--block" },
        { { in, out, "--motion", path ("broken.more") }, 2, "--motion needs --bpm" },
        { { path ("missing.wav"), out }, 3, "no such input file" },
        { { path ("text.wav"), out }, 3, "cannot read" },
        { { in, out, "--preset", "Rian" }, 4, "closest: \"Rain\"" },
        { { in, out, "--set", "lowGian=0.5" }, 5, "valid IDs: lowGain" },
        { { in, out, "--set", "lowGain=1.5" }, 5, "from -1 to 1" },
        { { in, out, "--set", "killLow=maybe" }, 5, "on or off" },
        { { in, out, "--set", "outputClipMode=7" }, 5, "\"Hard clip\"" },
        { { in, out, "--eq", "lowOverlap=101" }, 5, "0 to 100" },
        { { in, out, "--eq", "width=3" }, 5, "unknown EQ setting" },
        { { in, out, "--motion", path ("broken.more"), "--bpm", "120" }, 6, "ends inside the header" },
        { { in, out, "--state", path ("broken.state") }, 6, "not a Vantrel state" },
        { { "--response", path ("r.png"), "--preset", "Rian" }, 4, "closest: \"Rain\"" },
        { { "--response", path ("in.wav/r.png") }, 1, "cannot write" },
        { { "--response-csv", path ("missing/r.csv") }, 1, "cannot write" },
        { { "--response", path ("r.jpg") }, 2, "ending in .png" },
        { { "--response", path ("r.png"), in }, 2, "unexpected argument" },
        { { "--response", path ("r.png"), "--motion", path ("broken.more"), "--bpm", "120" }, 2, "not for --response" },
        { { in, out, "--kills" }, 2, "--kills is for --response" },
        { { in, out, "--preset", "Rain", "--preset", "X1" }, 2, "more than once" },
        { { in, "--out-dir", in }, 2, "is a file, not a folder" },
        { { "--out-dir", path ("batch") }, 2, "at least one input" },
    };
    // After every case, including those that fail late, neither out.wav nor r.png may exist.
    for (const auto& c : cases)
    {
        const auto run = render (c.args);
        EXPECT_EQ (run.exitCode, c.code) << run.output;
        EXPECT_NE (run.output.find (c.says), std::string::npos) << run.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists()) << "no partial output for " << run.output;
        EXPECT_FALSE (folder.getChildFile ("r.png").exists()) << "no partial output for " << run.output;
    }
    EXPECT_EQ (render ({ "--help" }).exitCode, 0);
    // --list-presets and --list-params print names; one known name from each is enough to show the
    // list is printed.
    EXPECT_NE (render ({ "--list-presets" }).output.find ("WohNzNzNz"), std::string::npos);
    EXPECT_NE (render ({ "--list-params" }).output.find ("autoGainMode"), std::string::npos);
}

TEST_F (RenderCli, APresetRendersExactlyAsTheProcessorPlaysIt)
{
    const auto noise = makeNoise (2, 48000, 0.4f);
    writeWav ("in.wav", noise, 48000.0, 32);
    // The preset name is given in another case ("3d lift") than the built-in one, and the CLI must
    // still find it.
    const auto run = render ({ path ("in.wav"), path ("out.wav"), "--preset", "3d lift", "--float", "--block", "256" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // 48000 samples at 48 kHz are reported as 1.00 s.
    EXPECT_NE (run.output.find ("rendered 1.00 s"), std::string::npos) << run.output;

    VantrelAudioProcessor processor;
    applySettingsPreset (processor, builtInPreset ("3D Lift"));
    processor.prepareToPlay (48000.0, 256);
    // The reference reads the same 32-bit float file back rather than using `noise`. With --float
    // output and the same 256-sample blocks, both paths start from identical samples and must
    // agree bit for bit.
    auto expected = readWav (folder.getChildFile ("in.wav"));
    processInBlocks (processor, expected, 256);
    EXPECT_TRUE (bitIdentical (readWav (folder.getChildFile ("out.wav")), expected));
}

TEST_F (RenderCli, SettingsReachTheAudioAndMonoPlaysOnBothChannels)
{
    writeWav ("mono.wav", makeSine (1, 24000, 1000.0, 48000.0, 0.5f));
    ASSERT_EQ (render ({ path ("mono.wav"), path ("plain.wav") }).exitCode, 0);
    const auto plain = readWav (folder.getChildFile ("plain.wav"));
    ASSERT_EQ (plain.getNumChannels(), 2);
    // A mono input comes out as two channels of equal level, compared here from 0.1 s to 0.2 s.
    EXPECT_NEAR (plain.getRMSLevel (1, 4800, 4800), plain.getRMSLevel (0, 4800, 4800), 1e-6f);

    ASSERT_EQ (render ({ path ("mono.wav"), path ("cut.wav"), "--set", "midGain=-1", "--eq", "midAttenuation=12" }).exitCode, 0);
    const auto cut = readWav (folder.getChildFile ("cut.wav"));
    // Measured from 0.25 s to 0.35 s. A full mid cut with a 12 dB floor must lower the 1 kHz sine
    // by between 10 and 14 dB.
    const double change = sineLevelDb (cut.getReadPointer (0, 12000), 4800, 1000.0, 48000.0)
                          - sineLevelDb (plain.getReadPointer (0, 12000), 4800, 1000.0, 48000.0);
    EXPECT_LT (change, -10.0) << "a 12 dB floor on a full mid cut";
    EXPECT_GT (change, -14.0);

    ASSERT_EQ (render ({ path ("mono.wav"), path ("off.wav"), "--set", "outputGain=-1", "--set", "killLow=on" }).exitCode, 0);
    // Output gain at -1 together with the low kill must give exact digital silence across all
    // 24000 samples.
    EXPECT_EQ (readWav (folder.getChildFile ("off.wav")).getMagnitude (0, 24000), 0.0f);
}

// The state file silences the output, so only an option that overrides it after loading can make
// the render loud.
TEST_F (RenderCli, ASavedStateIsAppliedBeforeTheOtherSettings)
{
    VantrelAudioProcessor saved;
    setParameter (saved, "outputGain", -1.0f);
    juce::MemoryBlock block;
    saved.getStateInformation (block);
    ASSERT_TRUE (folder.getChildFile ("silent.state").replaceWithData (block.getData(), block.getSize()));
    writeWav ("in.wav", makeNoise (2, 9600));

    ASSERT_EQ (render ({ path ("in.wav"), path ("silent.wav"), "--state", path ("silent.state") }).exitCode, 0);
    EXPECT_EQ (readWav (folder.getChildFile ("silent.wav")).getMagnitude (0, 9600), 0.0f);

    ASSERT_EQ (render ({ path ("in.wav"), path ("loud.wav"), "--state", path ("silent.state"), "--set", "outputGain=0" }).exitCode, 0);
    // Although --set follows --state on the command line, the order being tested is the binary's:
    // state first, then the other settings, whatever their order.
    EXPECT_GT (readWav (folder.getChildFile ("loud.wav")).getMagnitude (0, 9600), 0.1f) << "--set comes after the state";
}

TEST_F (RenderCli, AMotionRecFilePlaysBackItsGains)
{
    // Low band cut to its floor for the first eight beats, then open: at 120 BPM four seconds each.
    auto snapshot = MotionRecSnapshot::withDefaults (384, 16.0);
    // The first 192 of 384 points are set to -1: the first half of the 16 beats, that is eight
    // beats, or four seconds at 120 BPM.
    for (int i = 0; i < 192; ++i)
        snapshot.values[automationChannel::low][static_cast<size_t> (i)] = -1.0f;
    ASSERT_TRUE (exportMotionRecFile (folder.getChildFile ("take.more"), snapshot).wasOk());
    // Eight seconds of a 93.75 Hz sine at 0.25, low enough to fall in the low band that the take
    // cuts.
    writeWav ("low.wav", makeSine (2, 48000 * 8, 93.75, 48000.0, 0.25f));

    const auto run = render ({ path ("low.wav"), path ("out.wav"), "--motion", path ("take.more"), "--bpm", "120" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto out = readWav (folder.getChildFile ("out.wav"));
    // The second second of the output, inside the cut stretch, must be more than 50 dB down.
    EXPECT_LT (sineLevelDb (out.getReadPointer (0, 48000), 48000, 93.75, 48000.0), -50.0);
    // From 6 s to 7 s the band is open again, so the level must be the input's 20 log10 0.25,
    // about -12.04 dB, within 0.01 dB.
    EXPECT_NEAR (sineLevelDb (out.getReadPointer (0, 48000 * 6), 48000, 93.75, 48000.0), 20.0 * std::log10 (0.25), 0.01);
}

TEST_F (RenderCli, AResponseAtDefaultSettingsIsFlatAndItsPictureIsDrawn)
{
    const auto run = render ({ "--response", path ("flat.png"), "--response-csv", path ("flat.csv") });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto table = readResponseCsv (folder.getChildFile ("flat.csv"));
    ASSERT_EQ (table.curves, juce::StringArray { "as set" });
    // 481 rows running from 20 Hz to 20 kHz, each within 0.01 dB of flat at default settings.
    ASSERT_EQ (table.rows.size(), 481u);
    EXPECT_DOUBLE_EQ (table.rows.front()[0], 20.0);
    EXPECT_DOUBLE_EQ (table.rows.back()[0], 20000.0);
    for (const auto& row : table.rows)
        ASSERT_NEAR (row[1], 0.0, 0.01) << row[0] << " Hz";

    const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile ("flat.png"));
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 1000);
    EXPECT_EQ (picture.getHeight(), 650);
    EXPECT_GT (inkIn (picture, picture.getBounds()), 0.3) << "heading, axes, grid and curve";
    // The top 110 pixels are left out so that only the plot area is searched for the dark curve
    // colour.
    EXPECT_TRUE (hasColourNear (picture, picture.getBounds().withTrimmedTop (110), juce::Colour (0xff1a1a1a))) << "the curve";
}

TEST_F (RenderCli, SeveralPresetsGetAPanelEachThreeToARow)
{
    // Four presets with --kills lay out as three panels on the first row and one on the second.
    const auto run = render ({ "--response", path ("sheet.png"), "--kills", "--preset", "Default", "--preset", "dj em", "--preset", "X1",
                               "--preset", "Rain" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto sheet = juce::ImageFileFormat::loadFrom (folder.getChildFile ("sheet.png"));
    ASSERT_EQ (sheet.getWidth(), 3 * 600);
    // The sheet is three 600-pixel panels wide and two 380-pixel rows tall, below a 110-pixel
    // heading: 1800 by 870.
    ASSERT_EQ (sheet.getHeight(), 110 + 2 * 380);
    for (int panel = 0; panel < 6; ++panel)
    {
        // Panel p sits in column p % 3 and row p / 3, so panel 4 starts at x 600, y 490.
        const juce::Rectangle<int> area ((panel % 3) * 600, 110 + (panel / 3) * 380, 600, 380);
        if (panel < 4)
        {
            EXPECT_GT (inkIn (sheet, area), 0.3) << panel;
            // With --kills, each of the three band colours must appear somewhere in every drawn
            // panel.
            for (auto colour : { 0xffd62728u, 0xff2ca02cu, 0xff1f77b4u })
                EXPECT_TRUE (hasColourNear (sheet, area, juce::Colour (colour))) << "a band's cut curve in panel " << panel;
        }
        else
        {
            // The two slots after the fourth preset must stay pure white.
            EXPECT_EQ (inkIn (sheet, area), 0.0) << "no fifth or sixth preset";
        }
    }
}

// The measured curves agree with the sound: a steady sine rendered through the same settings
// changes level as the CSV says, at 50 Hz, 1 kHz and 10 kHz.
TEST_F (RenderCli, TheResponseCsvMatchesSteadySinesThroughTheSameSettings)
{
    constexpr double frequencies[] = { 50.0, 1000.0, 10000.0 };
    std::vector<std::string> sines;
    for (double f : frequencies)
    {
        const auto name = "sine-" + juce::String (static_cast<int> (f)) + ".wav";
        // 72000 samples, 1.5 s at 48 kHz, with 32-bit input and --float output so that level
        // differences are not limited by quantisation.
        writeWav (name.toRawUTF8(), makeSine (2, 72000, f, 48000.0, 0.25f), 48000.0, 32);
        sines.push_back (path (name.toRawUTF8()));
    }

    // `response` makes the CSV, `curve` names the column to read, and `settings` are the same
    // settings as plain options for rendering the sines. settings[1] is the preset name used in
    // messages.
    struct Case { std::vector<std::string> response; const char* curve; std::vector<std::string> settings; };
    const std::vector<Case> cases {
        { { "--preset", "DJ EM", "--kills" }, "low cut", { "--preset", "DJ EM", "--set", "lowGain=-1" } },
        { { "--preset", "DJ EM", "--kills" }, "mid cut", { "--preset", "DJ EM", "--set", "midGain=-1" } },
        { { "--preset", "X1", "--kills" }, "high cut", { "--preset", "X1", "--set", "highGain=-1" } },
        { { "--preset", "Rain", "--filter-sweep" }, "filter -0.5", { "--preset", "Rain", "--set", "filter=-0.5" } },
        { { "--preset", "Eclair Iso", "--filter-sweep", "--set", "resonance=2" }, "filter 0.25",
          { "--preset", "Eclair Iso", "--set", "resonance=2", "--set", "filter=0.25" } },
        { { "--preset", "3D Lift", "--set", "killMid=on" }, "as set", { "--preset", "3D Lift", "--set", "killMid=on" } },
    };
    int index = 0;
    for (const auto& c : cases)
    {
        const auto csv = path (("case-" + juce::String (index) + ".csv").toRawUTF8());
        auto arguments = c.response;
        // --response-csv goes first, ahead of the case's own options, so the measured table lands
        // in this case's file.
        arguments.insert (arguments.begin(), { "--response-csv", csv });
        const auto measured = render (arguments);
        ASSERT_EQ (measured.exitCode, 0) << measured.output;
        const auto table = readResponseCsv (juce::File (csv));

        // Increments `index` here, after the CSV path used it, so the CSV and the output folder of
        // one case share the same number.
        const auto outDir = path (("case-" + juce::String (index++)).toRawUTF8());
        auto batch = sines;
        batch.insert (batch.end(), { "--out-dir", outDir, "--float" });
        batch.insert (batch.end(), c.settings.begin(), c.settings.end());
        const auto rendered = render (batch);
        ASSERT_EQ (rendered.exitCode, 0) << rendered.output;

        for (double f : frequencies)
        {
            const auto name = "sine-" + juce::String (static_cast<int> (f)) + ".wav";
            const auto in = readWav (folder.getChildFile (name));
            const auto out = readWav (juce::File (outDir).getChildFile (name));
            // The last half second, long after the filters settled.
            const double gain = sineLevelDb (out.getReadPointer (0, 48000), 24000, f, 48000.0)
                                - sineLevelDb (in.getReadPointer (0, 48000), 24000, f, 48000.0);
            std::cout << c.settings[1] << " " << c.curve << " at " << f << " Hz: sine " << gain << " dB, CSV " << table.at (c.curve, f) << " dB\n";
            // The curve read from the CSV, interpolated at the sine's frequency, must match the
            // rendered gain within 0.1 dB.
            EXPECT_NEAR (table.at (c.curve, f), gain, 0.1) << c.settings[1] << ", " << c.curve << " at " << f << " Hz";
        }
    }
}

TEST_F (RenderCli, ABatchRendersEachFileAsASingleRunAndReportsTheDamagedOne)
{
    writeWav ("a.wav", makeNoise (2, 24000, 0.4f));
    writeWav ("c.wav", makeSine (1, 30000, 440.0, 44100.0, 0.3f), 44100.0, 16);
    // A WAV file cut off inside its header.
    const auto whole = writeWav ("whole.wav", makeNoise (2, 4800));
    juce::MemoryBlock bytes;
    whole.loadFileAsData (bytes);
    // Only the first 20 bytes are kept.
    folder.getChildFile ("damaged.wav").replaceWithData (bytes.getData(), 20);
    // An uneven block size, shared by the batch and the single runs, so both cut the audio the
    // same way.
    const std::vector<std::string> settings { "--preset", "Rain", "--set", "filter=-0.3", "--block", "333" };

    auto arguments = std::vector<std::string> { path ("a.wav"), path ("damaged.wav"), path ("c.wav"), "--out-dir", path ("batch") };
    arguments.insert (arguments.end(), settings.begin(), settings.end());
    const auto run = render (arguments);
    // One unreadable input makes the whole batch exit 3, yet the other two files are still
    // rendered and counted.
    EXPECT_EQ (run.exitCode, 3) << "input unreadable: " << run.output;
    // 24000 samples at 48 kHz are 0.50 s; 30000 at 44.1 kHz are 0.68 s.
    for (const char* says : { "a.wav: rendered 0.50 s", "damaged.wav: cannot read", "c.wav: rendered 0.68 s", "2 of 3 files rendered", "1 failed" })
        EXPECT_NE (run.output.find (says), std::string::npos) << says << " in " << run.output;
    EXPECT_FALSE (folder.getChildFile ("batch/damaged.wav").exists());

    for (const char* name : { "a.wav", "c.wav" })
    {
        auto single = std::vector<std::string> { path (name), path ("single.wav") };
        single.insert (single.end(), settings.begin(), settings.end());
        ASSERT_EQ (render (single).exitCode, 0);
        juce::MemoryBlock expected, batched;
        folder.getChildFile ("single.wav").loadFileAsData (expected);
        folder.getChildFile ("batch").getChildFile (name).loadFileAsData (batched);
        // The size check keeps two empty or missing files from passing as equal.
        EXPECT_TRUE (expected.getSize() > 1000 && expected == batched) << name << " renders byte for byte as a single run";
    }

    // Existing outputs stay unless --force is given.
    const auto before = folder.getChildFile ("batch/a.wav").getLastModificationTime();
    const auto again = render ({ path ("a.wav"), "--out-dir", path ("batch") });
    EXPECT_EQ (again.exitCode, 1) << again.output;
    EXPECT_NE (again.output.find ("already exists (--force replaces it)"), std::string::npos) << again.output;
    EXPECT_EQ (folder.getChildFile ("batch/a.wav").getLastModificationTime(), before);
    ASSERT_EQ (render ({ path ("a.wav"), "--out-dir", path ("batch"), "--force" }).exitCode, 0);
    // Without settings the render must give back a.wav's samples exactly, so this shows the file
    // was replaced by the new run.
    EXPECT_TRUE (bitIdentical (readWav (folder.getChildFile ("batch/a.wav")), readWav (folder.getChildFile ("a.wav"))))
        << "replaced by a render at default settings";

    // An output that is one of the inputs is never written, even with --force.
    const auto self = render ({ path ("batch/a.wav"), "--out-dir", path ("batch"), "--force" });
    EXPECT_EQ (self.exitCode, 1);
    EXPECT_NE (self.output.find ("is one of the inputs"), std::string::npos) << self.output;
}

TEST_F (RenderCli, LongInputsStreamInBoundedMemory)
{
    // Thirty minutes of mono at 8 kHz: 29 MB in, 86 MB out.
    const auto file = folder.getChildFile ("long.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 8000.0, 1, 16, {}, 0));
        const auto minute = makeNoise (1, 8000 * 60, 0.3f);
        for (int i = 0; i < 30; ++i)
            writer->writeFromAudioSampleBuffer (minute, 0, minute.getNumSamples());
    }
    const auto run = render ({ file.getFullPathName().toStdString(), path ("long-out.wav"), "--quiet" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto audioBytes = 8000LL * 60 * 30 * 2 * 3; // stereo, 24-bit
    EXPECT_GE (folder.getChildFile ("long-out.wav").getSize(), audioBytes);
    // The output holds at least all the audio bytes, plus a header under 1 KB.
    EXPECT_LT (folder.getChildFile ("long-out.wav").getSize(), audioBytes + 1024);
    std::cout << "peak memory rendering 30 minutes: " << run.peakKilobytes / 1024 << " MB\n";
    // The 80 MB limit lies below the 86.4 MB output, so a render that kept the whole result in
    // memory would fail here.
    EXPECT_LT (run.peakKilobytes, 80 * 1024);

    // A batch streams each file the same way and keeps nothing of one file for the next.
    ASSERT_TRUE (file.createSymbolicLink (folder.getChildFile ("long-again.wav"), true));
    const auto batch = render ({ file.getFullPathName().toStdString(), path ("long-again.wav"), "--out-dir", path ("batch"), "--quiet" });
    ASSERT_EQ (batch.exitCode, 0) << batch.output;
    std::cout << "peak memory rendering 2 x 30 minutes in a batch: " << batch.peakKilobytes / 1024 << " MB\n";
    // The limit is the same as for one file, so memory must not grow from one file to the next.
    EXPECT_LT (batch.peakKilobytes, 80 * 1024);
}
} // namespace
