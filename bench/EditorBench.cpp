// The editor's costs on the message thread: opening, repainting each page, the timer tick, one
// meter tick of the filter gain strip, one frame of the automation panel with four playing lanes,
// and the share of one core an open editor takes, idle, with that panel, and with the strip
// metering music, in a real window. Needs a display (make bench provides xvfb).

#include "editor/VantrelAudioProcessorEditor.h"
#include "processor/VantrelAudioProcessor.h"
#include "support/FakePlayHead.h"
#include "support/MessageLoop.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedHome.h"
#include "support/WindowManagerAtoms.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

namespace
{
using Editor = vantrel::VantrelAudioProcessorEditor;

void showPage (Editor& editor, int page)
{
    if (page == Editor::programSettingsPage)
        editor.navigateToProgramSettingsPage();
    else if (page >= 0)
    {
        editor.toggleSettingsOpen();
        editor.showSettingsPage (page);
    }
}

void editorConstruction (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        benchmark::DoNotOptimize (editor.get());
    }
}
BENCHMARK (editorConstruction)->Unit (benchmark::kMillisecond);

// One full repaint of a page (-1 main, 0 EQ, 1 filter, 2 program) at a window scale.
void editorFullRepaint (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    Editor editor (processor);
    editor.setEditorUiScalePercent ((int) state.range (1));
    showPage (editor, (int) state.range (0));
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (editorFullRepaint)->ArgsProduct ({ { -1, 0, 1, 2 }, { 100, 200 } })->ArgNames ({ "page", "percent" })->Unit (benchmark::kMicrosecond);

// One meter tick of the filter gain strip: its update and the repaint of its bar, at a scale;
// back to back, or after the thread slept for the time between two ticks as the message thread
// does. What a tick costs after the sleep is what a real window pays for it: caches and the
// processor's state are then those of whatever ran meanwhile.
void editorStripTick (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    Editor editor (processor);
    editor.setEditorUiScalePercent ((int) state.range (0));
    editor.setShowMainFilterGainUi (true);
    processor.meters.publishOutput ({ 0.5f, 0.35f });
    processor.meters.publishInput ({ 0.5f, 0.35f });
    auto& strip = editor.getMainPage().filterGainStrip;
    const auto area = editor.getLocalArea (&strip, strip.meterBar());
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : state)
    {
        if (state.range (1) > 0)
        {
            state.PauseTiming();
            std::this_thread::sleep_for (std::chrono::milliseconds (state.range (1)));
            state.ResumeTiming();
        }
        strip.updateMeter (0.0f);
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (editorStripTick)->ArgsProduct ({ { 100, 200 }, { 0 } })->ArgNames ({ "percent", "sleep_ms" })->Unit (benchmark::kMicrosecond);
// Time asleep does not count towards the benchmark's minimum time: a fixed count keeps it short.
BENCHMARK (editorStripTick)->ArgsProduct ({ { 100, 200 }, { 25 } })->ArgNames ({ "percent", "sleep_ms" })->Iterations (200)->Unit (benchmark::kMicrosecond);

void editorIdleTimerTick (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    Editor editor (processor);
    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (editorIdleTimerTick)->Unit (benchmark::kMicrosecond);

// CPU time of the whole process, or of the calling thread only.
double cpuSeconds (int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage (who, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
           + ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) * 1.0e-6;
}

struct CpuShare
{
    double messageThread = 0.0, process = 0.0;
};

// CPU time over wall time while a window sits open and the message loop runs. The message
// thread's share is what the window's own code costs (timer ticks, paints); the process share
// adds the framework's timer thread and anything else the process runs.
CpuShare idleCpuShare (juce::Component& window)
{
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    vantrel::test::pumpMessages (500); // first paint; an editor's timer settles at its idle rate
    const double threadStart = cpuSeconds (RUSAGE_THREAD);
    const double processStart = cpuSeconds();
    const double wallStart = juce::Time::getMillisecondCounterHiRes();
    vantrel::test::runMessageLoopFor (5000);
    const double wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) * 1.0e-3;
    window.removeFromDesktop();
    return { (cpuSeconds (RUSAGE_THREAD) - threadStart) / wall, (cpuSeconds() - processStart) / wall };
}

// A window's share moves with whatever else the machine does: each is measured several times and
// the summary compares medians.
constexpr int kShareRuns = 3;

// Runs the window for the benchmark and reports its shares (and an editor's timer rate).
void reportCpuShare (benchmark::State& state, juce::Component& window)
{
    CpuShare share;
    for (auto _ : state)
        share = idleCpuShare (window);
    state.counters["cpu_share"] = share.messageThread;
    state.counters["process_share"] = share.process;
    if (auto* editor = dynamic_cast<Editor*> (&window))
        state.counters["timer_hz"] = editor->getTimerRateHz();
}

// An open editor in a real window with nothing moving.
void editorIdleCpuShare (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    Editor editor (processor);
    reportCpuShare (state, editor);
}
BENCHMARK (editorIdleCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// A host transport playing a tone that pulses once a second, with every lane holding a different
// move, so that playback turns every knob and the meter moves.
class Transport
{
public:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    explicit Transport (vantrel::VantrelAudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (kRate, kBlock);
        auto lanes = processor.copyMotionRecSnapshot();
        for (size_t c = 0; c < lanes.values.size(); ++c)
            for (size_t i = 0; i < lanes.values[c].size(); ++i)
            {
                const float phase = (float) ((i + 40 * c) % 96) / 96.0f;
                lanes.values[c][i] = c == vantrel::automationChannel::resonance ? 0.5f + phase : 2.0f * phase - 1.0f;
                lanes.states[c][i] = phase < 0.5f ? 1.0f : 0.0f;
            }
        processor.applyMotionRecSnapshot (lanes);
    }

    ~Transport() { processor.setPlayHead (nullptr); }

    void playBlock()
    {
        const float level = block++ % 94 < 47 ? 0.5f : 0.1f;
        for (int i = 0; i < kBlock; ++i)
        {
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, i, level * (float) std::sin (tonePhase));
            tonePhase = std::fmod (tonePhase + 2.0 * juce::MathConstants<double>::pi * 220.0 / kRate, 2.0 * juce::MathConstants<double>::pi);
        }
        processor.processBlock (buffer, midi);
        playHead.ppq = playHead.ppq.load() + playHead.beatsPerBlock (kBlock, kRate);
    }

private:
    vantrel::VantrelAudioProcessor& processor;
    vantrel::test::FakePlayHead playHead;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    juce::MidiBuffer midi;
    double tonePhase = 0.0;
    int block = 0;
};

// The transport played on its own thread, in real time.
class PlayingHost
{
public:
    explicit PlayingHost (vantrel::VantrelAudioProcessor& p) : transport (p) { thread = std::thread ([this] { run(); }); }

    ~PlayingHost()
    {
        stop.store (true);
        thread.join();
    }

private:
    void run()
    {
        const auto period = std::chrono::microseconds ((long long) (1.0e6 * Transport::kBlock / Transport::kRate));
        auto next = std::chrono::steady_clock::now();
        while (! stop.load())
        {
            transport.playBlock();
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    Transport transport;
    std::atomic<bool> stop { false };
    std::thread thread;
};

// The editor with the automation panel open and reading all four lanes.
void openPanelPlaying (Editor& editor)
{
    editor.toggleAutomationPanel();
    auto& panel = editor.getAutomationPanel();
    for (auto* button : { &panel.globalPower, &panel.globalRead })
        button->setToggleState (true, juce::sendNotificationSync);
}

// The same while all four lanes play back onto its controls.
void editorPanelPlayingCpuShare (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    PlayingHost host (processor);
    Editor editor (processor);
    openPanelPlaying (editor);
    reportCpuShare (state, editor);
}
BENCHMARK (editorPanelPlayingCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// The editor of a playing transport with the panel open, off screen: each frame plays the
// blocks of a 30 Hz frame, ticks the timer and records what that repainted.
class PlaybackFrames
{
public:
    explicit PlaybackFrames (int percent) : transport (processor), editor (processor)
    {
        editor.setEditorUiScalePercent (percent);
        openPanelPlaying (editor);
        editor.setVisible (true); // repaints travel only through visible components
        recorder = new vantrel::test::RepaintRecorder (editor);
        editor.setCachedComponentImage (recorder); // the editor owns it
    }

    void play()
    {
        for (int i = 0; i < blocksPerFrame; ++i)
            transport.playBlock();
        recorder->areas.clear();
    }

    // Ticks the timer; returns what it repainted.
    const juce::RectangleList<int>& tick()
    {
        editor.timerCallback();
        return recorder->areas;
    }

    Editor& getEditor() noexcept { return editor; }

private:
    static constexpr int blocksPerFrame = (int) (Transport::kRate / Transport::kBlock / 30.0) + 1;
    vantrel::VantrelAudioProcessor processor;
    Transport transport;
    Editor editor;
    vantrel::test::RepaintRecorder* recorder = nullptr;
};

// One frame of that, without the display's part: the timer ticks and what it repainted is
// painted, back to back or after a 30 Hz frame's sleep (as for the strip's tick). Steadier than a
// share of wall time on a busy machine, so it ranks the editor's own costs.
void editorPanelPlayingFrame (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    PlaybackFrames frames ((int) state.range (0));
    auto& editor = frames.getEditor();
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    double repaintedPixels = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        frames.play();
        std::this_thread::sleep_for (std::chrono::milliseconds (state.range (1)));
        state.ResumeTiming();
        const auto& areas = frames.tick();
        if (areas.isEmpty())
            continue;
        juce::Graphics g (image);
        g.reduceClipRegion (areas);
        g.fillAll (juce::Colours::transparentBlack);
        editor.paintEntireComponent (g, true);
        for (const auto& area : areas)
            repaintedPixels += (double) area.getWidth() * area.getHeight();
    }
    state.counters["repainted_px"] = benchmark::Counter (repaintedPixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK (editorPanelPlayingFrame)->ArgsProduct ({ { 100, 200 }, { 0 } })->ArgNames ({ "percent", "sleep_ms" })->Unit (benchmark::kMicrosecond);
BENCHMARK (editorPanelPlayingFrame)->ArgsProduct ({ { 100, 200 }, { 33 } })->ArgNames ({ "percent", "sleep_ms" })->Iterations (150)->Unit (benchmark::kMicrosecond);

// The editor with the filter gain strip metering music, the panel closed: the meter at 40 Hz.
void editorStripPlayingCpuShare (benchmark::State& state)
{
    const vantrel::test::ScopedHome home;
    vantrel::VantrelAudioProcessor processor;
    PlayingHost host (processor);
    Editor editor (processor);
    editor.setShowMainFilterGainUi (true);
    reportCpuShare (state, editor);
}
BENCHMARK (editorStripPlayingCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// A window of the same size that repaints, at a rate, the areas of one frame after another and
// draws nothing in them: what presenting those frames through the framework and the display costs
// whoever draws them.
class RepaintingWindow : public juce::Component, private juce::Timer
{
public:
    RepaintingWindow (int rateHz, std::vector<juce::RectangleList<int>> frameAreas) : frames (std::move (frameAreas))
    {
        setSize (400, 266);
        setOpaque (true);
        startTimerHz (rateHz);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    void timerCallback() override
    {
        for (const auto& area : frames[next])
            repaint (area);
        next = (next + 1) % frames.size();
    }

    std::vector<juce::RectangleList<int>> frames;
    size_t next = 0;
};

// The whole knob row at 30 Hz: the four knobs with their value boxes.
void repaintingWindowCpuShare (benchmark::State& state)
{
    juce::RectangleList<int> knobs;
    for (int x : { 18, 107, 197, 297 })
        knobs.add (x, 16, 85, 120);
    RepaintingWindow window (30, { knobs });
    reportCpuShare (state, window);
}
BENCHMARK (repaintingWindowCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// What the playing panel repaints at 100 %, frame by frame.
void playbackRepaintingWindowCpuShare (benchmark::State& state)
{
    std::vector<juce::RectangleList<int>> recorded;
    {
        const vantrel::test::ScopedHome home;
        PlaybackFrames frames (100);
        for (int i = 0; i < 300; ++i)
        {
            frames.play();
            recorded.push_back (frames.tick());
        }
    }
    RepaintingWindow window (30, std::move (recorded));
    reportCpuShare (state, window);
}
BENCHMARK (playbackRepaintingWindowCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// The strip's meter bar at 40 Hz, as the meter ticks.
void repaintingStripWindowCpuShare (benchmark::State& state)
{
    RepaintingWindow window (40, { juce::RectangleList<int> ({ 52, 167, 192, 26 }) });
    reportCpuShare (state, window);
}
BENCHMARK (repaintingStripWindowCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

// The same for a blank window of the same size: what the framework and the display cost anyway.
void blankWindowIdleCpuShare (benchmark::State& state)
{
    juce::Component blank;
    blank.setSize (400, 266);
    reportCpuShare (state, blank);
}
BENCHMARK (blankWindowIdleCpuShare)->Iterations (1)->Repetitions (kShareRuns)->Unit (benchmark::kSecond);

class ShareReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> shares; // the median of the message thread's shares, by benchmark

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.counters.count ("cpu_share") > 0 && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                shares[run.run_name.function_name] = run.counters.at ("cpu_share").value;
    }

    // One line per measured window; a target of 0 means for comparison only.
    void print (const std::string& name, const std::string& what, double target) const
    {
        const auto found = shares.find (name);
        if (found == shares.end())
            return;
        std::cout << what << ", message thread's share of one core (median): " << found->second * 100.0 << " %";
        if (target > 0.0)
            std::cout << " (target under " << target * 100.0 << " %)" << (found->second < target ? "" : "  MISSED");
        std::cout << "\n";
    }

    void printDifference (const std::string& name, const std::string& baseline, const std::string& what, double target) const
    {
        if (shares.count (name) == 0 || shares.count (baseline) == 0)
            return;
        const double difference = shares.at (name) - shares.at (baseline);
        std::cout << what << ": " << difference * 100.0 << " % (target under " << target * 100.0 << " %)"
                  << (difference < target ? "" : "  MISSED") << "\n";
    }
};
} // namespace

int main (int argc, char** argv)
{
    // The editor writes its preset files under HOME: keep them out of the real one. Each editor
    // benchmark starts from the defaults in a folder of its own below it, so that one that shows
    // the strip does not leave it showing for the next.
    char pattern[] = "/tmp/vantrel-bench-home-XXXXXX";
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 2;
    setenv ("HOME", home, 1);

    int result = 0;
    {
        vantrel::test::WindowManagerAtoms windowManager;
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        ShareReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);
        std::cout << "\n";
        reporter.print ("editorIdleCpuShare", "Idle open editor (8 Hz timer)", 0.01);
        reporter.print ("editorPanelPlayingCpuShare", "Automation panel open, four lanes playing (30 Hz timer)", 0.01);
        reporter.print ("editorStripPlayingCpuShare", "Filter gain strip metering music (40 Hz timer)", 0.015);
        reporter.print ("blankWindowIdleCpuShare", "A blank window of the same size, for comparison", 0.0);
        reporter.print ("repaintingWindowCpuShare", "A blank window repainting the knob row at 30 Hz, for comparison", 0.0);
        reporter.print ("playbackRepaintingWindowCpuShare", "A blank window repainting what the playing panel repaints, frame by frame, for comparison", 0.0);
        reporter.print ("repaintingStripWindowCpuShare", "A blank window repainting the strip's meter at 40 Hz, for comparison", 0.0);
        reporter.printDifference ("editorPanelPlayingCpuShare", "blankWindowIdleCpuShare",
                                  "The playing panel's share beyond a blank window", 0.01);
        reporter.printDifference ("editorIdleCpuShare", "blankWindowIdleCpuShare", "The idle editor's share beyond a blank window", 0.01);
        reporter.printDifference ("editorStripPlayingCpuShare", "blankWindowIdleCpuShare", "The metering strip's share beyond a blank window", 0.015);
        reporter.printDifference ("editorPanelPlayingCpuShare", "playbackRepaintingWindowCpuShare",
                                  "The panel's own share beyond presenting the same frames", 0.01);
        reporter.printDifference ("editorStripPlayingCpuShare", "repaintingStripWindowCpuShare",
                                  "The strip's own share beyond presenting the same frames", 0.015);
        benchmark::Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
