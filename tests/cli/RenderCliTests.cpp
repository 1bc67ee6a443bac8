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

struct Run
{
    int exitCode = -1;
    std::string output; // stdout and stderr
    long peakKilobytes = 0;
};

Run render (const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2 (pipeEnds[1], 1);
        dup2 (pipeEnds[1], 2);
        close (pipeEnds[0]);
        std::vector<char*> argv { const_cast<char*> (VANTREL_RENDER) };
        for (const auto& a : arguments)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execv (VANTREL_RENDER, argv.data());
        _exit (127);
    }
    close (pipeEnds[1]);
    Run run;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read (pipeEnds[0], buffer, sizeof (buffer))) > 0)
        run.output.append (buffer, static_cast<size_t> (n));
    close (pipeEnds[0]);
    int status = 0;
    rusage usage {};
    wait4 (pid, &status, 0, &usage);
    run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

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

    std::string path (const char* name) const { return folder.getChildFile (name).getFullPathName().toStdString(); }

    juce::File writeWav (const char* name, const juce::AudioBuffer<float>& audio, double rate = 48000.0, int bits = 24)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (writeWavFile (file, audio, rate, bits));
        return file;
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file) { return readWavFile (file); }
};

TEST_F (RenderCli, BadArgumentsGetAClearErrorAndTheirExitCode)
{
    const auto input = writeWav ("in.wav", makeNoise (2, 4800));
    folder.getChildFile ("text.wav").replaceWithText ("not audio");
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
    };
    for (const auto& c : cases)
    {
        const auto run = render (c.args);
        EXPECT_EQ (run.exitCode, c.code) << run.output;
        EXPECT_NE (run.output.find (c.says), std::string::npos) << run.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists()) << "no partial output for " << run.output;
    }
    EXPECT_EQ (render ({ "--help" }).exitCode, 0);
    EXPECT_NE (render ({ "--list-presets" }).output.find ("WohNzNzNz"), std::string::npos);
    EXPECT_NE (render ({ "--list-params" }).output.find ("autoGainMode"), std::string::npos);
}

TEST_F (RenderCli, APresetRendersExactlyAsTheProcessorPlaysIt)
{
    const auto noise = makeNoise (2, 48000, 0.4f);
    writeWav ("in.wav", noise, 48000.0, 32);
    const auto run = render ({ path ("in.wav"), path ("out.wav"), "--preset", "3d lift", "--float", "--block", "256" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_NE (run.output.find ("rendered 1.00 s"), std::string::npos) << run.output;

    VantrelAudioProcessor processor;
    applySettingsPreset (processor, builtInPreset ("3D Lift"));
    processor.prepareToPlay (48000.0, 256);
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
    EXPECT_NEAR (plain.getRMSLevel (1, 4800, 4800), plain.getRMSLevel (0, 4800, 4800), 1e-6f);

    ASSERT_EQ (render ({ path ("mono.wav"), path ("cut.wav"), "--set", "midGain=-1", "--eq", "midAttenuation=12" }).exitCode, 0);
    const auto cut = readWav (folder.getChildFile ("cut.wav"));
    const double change = sineLevelDb (cut.getReadPointer (0, 12000), 4800, 1000.0, 48000.0)
                          - sineLevelDb (plain.getReadPointer (0, 12000), 4800, 1000.0, 48000.0);
    EXPECT_LT (change, -10.0) << "a 12 dB floor on a full mid cut";
    EXPECT_GT (change, -14.0);

    ASSERT_EQ (render ({ path ("mono.wav"), path ("off.wav"), "--set", "outputGain=-1", "--set", "killLow=on" }).exitCode, 0);
    EXPECT_EQ (readWav (folder.getChildFile ("off.wav")).getMagnitude (0, 24000), 0.0f);
}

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
    EXPECT_GT (readWav (folder.getChildFile ("loud.wav")).getMagnitude (0, 9600), 0.1f) << "--set comes after the state";
}

TEST_F (RenderCli, AMotionRecFilePlaysBackItsGains)
{
    // Low band cut to its floor for the first eight beats, then open: at 120 BPM four seconds each.
    auto snapshot = MotionRecSnapshot::withDefaults (384, 16.0);
    for (int i = 0; i < 192; ++i)
        snapshot.values[automationChannel::low][static_cast<size_t> (i)] = -1.0f;
    ASSERT_TRUE (exportMotionRecFile (folder.getChildFile ("take.more"), snapshot).wasOk());
    writeWav ("low.wav", makeSine (2, 48000 * 8, 93.75, 48000.0, 0.25f));

    const auto run = render ({ path ("low.wav"), path ("out.wav"), "--motion", path ("take.more"), "--bpm", "120" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto out = readWav (folder.getChildFile ("out.wav"));
    EXPECT_LT (sineLevelDb (out.getReadPointer (0, 48000), 48000, 93.75, 48000.0), -50.0);
    EXPECT_NEAR (sineLevelDb (out.getReadPointer (0, 48000 * 6), 48000, 93.75, 48000.0), 20.0 * std::log10 (0.25), 0.01);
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
    EXPECT_LT (folder.getChildFile ("long-out.wav").getSize(), audioBytes + 1024);
    std::cout << "peak memory rendering 30 minutes: " << run.peakKilobytes / 1024 << " MB\n";
    EXPECT_LT (run.peakKilobytes, 80 * 1024);
}
} // namespace
