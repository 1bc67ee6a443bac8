// The standalone application run as a user runs it: a JACK server with the dummy backend, the built
// app with a settings file, a player feeding it and a recorder taking its output, and the window
// closed with its close button.

#include "support/CommandOutput.h"
#include "support/WindowManagerAtoms.h"
#include "state/PluginState.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
using Environment = std::map<std::string, std::optional<std::string>>; // nullopt: unset

// A child process with its own environment changes and its output in a log file.
class Process
{
public:
    Process (const std::vector<std::string>& args, const Environment& env, const std::string& logFile)
    {
        pid = fork();
        if (pid == 0)
        {
            for (const auto& [name, value] : env)
                value.has_value() ? setenv (name.c_str(), value->c_str(), 1) : unsetenv (name.c_str());
            const int log = open (logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2 (log, 1);
            dup2 (log, 2);
            std::vector<char*> argv;
            for (const auto& a : args)
                argv.push_back (const_cast<char*> (a.c_str()));
            argv.push_back (nullptr);
            execvp (argv[0], argv.data());
            _exit (127);
        }
    }

    ~Process()
    {
        if (isRunning())
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }

    bool isRunning()
    {
        if (exited)
            return false;
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            exited = true;
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            return false;
        }
        return true;
    }

    // The exit code, or nothing when the process is still running after the timeout.
    std::optional<int> waitForExit (std::chrono::milliseconds timeout)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (isRunning() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for (20ms);
        return isRunning() ? std::nullopt : std::optional<int> (exitCode);
    }

    void signal (int sig) { kill (pid, sig); }

private:
    pid_t pid = -1;
    bool exited = false;
    int exitCode = -1;
};

std::string run (const std::string& command)
{
    return vantrel::test::commandOutput (command + " 2>/dev/null");
}

bool waitFor (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for (50ms);
    }
    return true;
}

class StandaloneApp : public ::testing::Test
{
protected:
    juce::File folder, home, settingsFile;
    std::string server;
    std::unique_ptr<Process> jackd, app;
    vantrel::test::WindowManagerAtoms windowManager;

    void SetUp() override
    {
        folder = juce::File::createTempFile ("vantrel-standalone");
        ASSERT_TRUE (folder.createDirectory());
        home = folder.getChildFile ("home");
        settingsFile = home.getChildFile (".config/Quillmoor/Vantrel/Vantrel.settings");
        ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());

        // One name per test: JACK keeps a few server slots, and a slot left behind by a killed
        // server is reclaimed only by a server of the same name.
        server = std::string ("vantrel-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        jackd = std::make_unique<Process> (std::vector<std::string> { "jackd", "-n", server, "--no-realtime", "-d", "dummy", "-r",
                                                                      "48000", "-p", "512" },
                                           Environment {}, log ("jackd"));
        ASSERT_TRUE (waitFor ([this] { return jack ("jack_lsp").find ("system:playback_1") != std::string::npos; }, 15s))
            << "the JACK server did not start";
    }

    void TearDown() override
    {
        app.reset();
        if (jackd != nullptr)
        {
            jackd->signal (SIGTERM);
            jackd->waitForExit (5s);
            jackd.reset();
        }
        folder.deleteRecursively();
    }

    std::string log (const std::string& name) const { return folder.getChildFile (name + ".log").getFullPathName().toStdString(); }
    std::string jack (const std::string& command) const { return run ("JACK_DEFAULT_SERVER=" + server + " " + command); }

    static std::string settingsXml (const juce::String& filterState = {})
    {
        juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                           "  <VALUE name=\"audioSetup\">\n"
                           "    <DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\""
                           " audioDeviceRate=\"48000.0\" audioDeviceBufferSize=\"512\"/>\n"
                           "  </VALUE>\n"
                           "  <VALUE name=\"shouldMuteInput\" val=\"0\"/>\n";
        if (filterState.isNotEmpty())
            xml << "  <VALUE name=\"filterState\" val=\"" << filterState << "\"/>\n";
        xml << "</PROPERTIES>\n";
        return xml.toStdString();
    }

    void startApp (bool withDisplay, const Environment& extra = {})
    {
        Environment env { { "HOME", home.getFullPathName().toStdString() }, { "JACK_DEFAULT_SERVER", server } };
        env.insert (extra.begin(), extra.end());
        if (! withDisplay)
            env["DISPLAY"] = std::nullopt;
        else
            ASSERT_TRUE (windowManager.hasDisplay()) << "no X display for the app";
        app = std::make_unique<Process> (std::vector<std::string> { VANTREL_STANDALONE_APP }, env, log ("app"));
        ASSERT_TRUE (waitFor ([this] { return jack ("jack_lsp").find ("Vantrel:out_2") != std::string::npos; }, 20s))
            << "the app did not open its JACK ports; its output:\n"
            << juce::File (log ("app")).loadFileAsString() << "\nJACK:\n" << juce::File (log ("jackd")).loadFileAsString();
    }

    // Plays noise into the app and records the player and the app side by side: channels 0-1 are
    // what went in, 2-3 what came out, in the same JACK cycles.
    juce::AudioBuffer<float> playAndRecord()
    {
        const auto input = folder.getChildFile ("input.wav");
        writeNoise (input);
        const auto output = folder.getChildFile ("output.wav");
        Process player ({ "jack-play", "-u", "-n", "player", "-c", "3", input.getFullPathName().toStdString() },
                        { { "JACK_DEFAULT_SERVER", server }, { "JACK_PLAY_CONNECT_TO", "Vantrel:in_%d" } }, log ("player"));
        EXPECT_TRUE (waitFor ([this] { return jack ("jack_lsp").find ("player:out_2") != std::string::npos; }, 10s));
        Process recorder ({ "jack_rec", "-f", output.getFullPathName().toStdString(), "-d", "1.5", "-b", "16", "player:out_1",
                            "player:out_2", "Vantrel:out_1", "Vantrel:out_2" },
                          { { "JACK_DEFAULT_SERVER", server } }, log ("recorder"));
        EXPECT_TRUE (recorder.waitForExit (20s).has_value());
        player.signal (SIGTERM);
        return readWav (output);
    }

    static void writeNoise (const juce::File& file)
    {
        juce::AudioBuffer<float> noise (2, 5 * 48000);
        juce::Random random (3);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (c, i, static_cast<float> (random.nextInt ({ -16000, 16000 })) / 32768.0f);
        ASSERT_TRUE (vantrel::test::writeWavFile (file, noise, 48000.0, 16));
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file) { return vantrel::test::readWavFile (file); }

    static int framesWithSignal (const juce::AudioBuffer<float>& b, int channel)
    {
        int count = 0;
        for (int i = 0; i < b.getNumSamples(); ++i)
            count += b.getSample (channel, i) != 0.0f ? 1 : 0;
        return count;
    }

    // Compares what came out with what went in, one JACK period at a time. Without real-time
    // scheduling a loaded machine misses a cycle now and then, and the server then hands stale or
    // partial buffers around; the other periods must match bit for bit. A processing fault would
    // break nearly every period, so at least four in five must be exact.
    static void expectBitExactPassThrough (const juce::AudioBuffer<float>& recording)
    {
        constexpr int period = 512;
        const auto periodEquals = [&recording] (int outputStart, int inputStart) {
            if (inputStart < 0 || inputStart + period > recording.getNumSamples())
                return false;
            for (int c = 0; c < 2; ++c)
                if (std::memcmp (recording.getReadPointer (c + 2, outputStart), recording.getReadPointer (c, inputStart),
                                 sizeof (float) * period) != 0)
                    return false;
            return true;
        };
        int withSignal = 0, exact = 0;
        for (int start = 0; start + period <= recording.getNumSamples(); start += period)
        {
            if (recording.getMagnitude (0, start, period) == 0.0f)
                continue;
            ++withSignal;
            if (periodEquals (start, start))
                ++exact;
        }
        EXPECT_GE (exact * 10, withSignal * 8) << exact << " of " << withSignal << " periods bit-exact";
    }

    std::optional<vantrel::PluginStateContent> savedState() const
    {
        const auto xml = juce::XmlDocument::parse (settingsFile);
        if (xml == nullptr)
            return std::nullopt;
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == "filterState")
            {
                juce::MemoryBlock block;
                if (block.fromBase64Encoding (value->getStringAttribute ("val")))
                    return vantrel::readPluginState (block.getData(), block.getSize());
            }
        return std::nullopt;
    }
};

TEST_F (StandaloneApp, PassesAudioThroughAndSavesItsStateWhenTheWindowCloses)
{
    settingsFile.replaceWithText (settingsXml());
    startApp (true);
    const auto recording = playAndRecord();
    ASSERT_EQ (recording.getNumChannels(), 4);
    EXPECT_GT (framesWithSignal (recording, 0), 9600) << "the player played";
    expectBitExactPassThrough (recording);

    ASSERT_TRUE (waitFor ([] { return run (VANTREL_CLOSE_WINDOW " Vantrel >/dev/null; echo $?") == "0\n"; }, 10s))
        << "no window titled Vantrel";
    EXPECT_EQ (app->waitForExit (20s), std::optional<int> (0));
    const auto state = savedState();
    ASSERT_TRUE (state.has_value()) << "filterState holds a state block";
    EXPECT_TRUE (state->parameters.isValid());
}

// From the user's settings file, or from the all-users file an administrator placed along
// $XDG_CONFIG_DIRS when the user's has no state.
TEST_F (StandaloneApp, RestoresTheSavedStateAtStart)
{
    juce::ValueTree parameters ("Parameters");
    parameters.appendChild (juce::ValueTree ("PARAM", { { "id", "outputGain" }, { "value", -1.0 } }), nullptr);
    const auto state = vantrel::writePluginState (parameters, {}).toBase64Encoding();
    const auto system = folder.getChildFile ("system");
    const auto allUsersFile = system.getChildFile ("Quillmoor/Vantrel/Vantrel.settings");
    ASSERT_TRUE (allUsersFile.getParentDirectory().createDirectory());

    for (const bool fromAllUsersFile : { false, true })
    {
        SCOPED_TRACE (fromAllUsersFile ? "all-users file" : "user's file");
        settingsFile.replaceWithText (settingsXml (fromAllUsersFile ? juce::String() : state));
        allUsersFile.replaceWithText (fromAllUsersFile ? "<PROPERTIES>\n  <VALUE name=\"filterState\" val=\"" + state + "\"/>\n</PROPERTIES>\n"
                                                       : juce::String());
        startApp (true, { { "XDG_CONFIG_DIRS", system.getFullPathName().toStdString() } });
        const auto recording = playAndRecord();
        ASSERT_EQ (recording.getNumChannels(), 4);
        EXPECT_GT (framesWithSignal (recording, 0), 9600);
        // As for the pass-through: a missed cycle can hand the server a buffer that still holds the
        // input the app copied in before processing. A state that was not restored would sound in
        // nearly every period, so at least four in five periods with input must be silent.
        constexpr int period = 512;
        int withInput = 0, sounding = 0;
        for (int start = 0; start + period <= recording.getNumSamples(); start += period)
        {
            if (recording.getMagnitude (0, start, period) == 0.0f)
                continue;
            ++withInput;
            if (recording.getMagnitude (2, start, period) != 0.0f || recording.getMagnitude (3, start, period) != 0.0f)
                ++sounding;
        }
        EXPECT_GT (withInput, 0);
        EXPECT_LE (sounding * 5, withInput) << "output gain -1 is silence: " << sounding << " of " << withInput << " periods sounded";
        app->signal (SIGTERM);
        app->waitForExit (20s);
        app.reset();
    }
}

TEST_F (StandaloneApp, RunsWithoutADisplayAndMigratesTheOlderSettingsFile)
{
    const auto older = home.getChildFile (".config/Vantrel.settings");
    settingsFile.getParentDirectory().deleteRecursively();
    older.replaceWithText (settingsXml());
    startApp (false);
    EXPECT_FALSE (older.exists());
    EXPECT_TRUE (settingsFile.existsAsFile());

    const auto recording = playAndRecord();
    ASSERT_EQ (recording.getNumChannels(), 4);
    EXPECT_GT (framesWithSignal (recording, 2), 9600) << "processing runs without a window";

    app->signal (SIGINT);
    EXPECT_EQ (app->waitForExit (20s), std::optional<int> (0));
    EXPECT_TRUE (savedState().has_value());
}
// A desktop logging out ends the app with SIGTERM, a closed terminal with SIGHUP: the state is
// saved as it is on SIGINT and when the window closes.
TEST_F (StandaloneApp, SavesItsStateWhenEndedBySignal)
{
    for (const auto& [signalNumber, withDisplay] : { std::pair { SIGTERM, true }, { SIGHUP, false } })
    {
        settingsFile.replaceWithText (settingsXml());
        startApp (withDisplay);
        app->signal (signalNumber);
        EXPECT_EQ (app->waitForExit (20s), std::optional<int> (0)) << strsignal (signalNumber);
        EXPECT_TRUE (savedState().has_value()) << strsignal (signalNumber) << ": filterState holds a state block";
        app.reset();
    }
}
} // namespace
