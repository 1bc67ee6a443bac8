// The editor's costs on the message thread: opening, repainting each page, the timer tick, and the
// share of one core an idle open editor takes. Needs a display (make bench provides xvfb).

#include "editor/VantrelAudioProcessorEditor.h"
#include "processor/VantrelAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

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

void editorIdleTimerTick (benchmark::State& state)
{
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

// An open editor in a real window with nothing moving.
void editorIdleCpuShare (benchmark::State& state)
{
    vantrel::VantrelAudioProcessor processor;
    Editor editor (processor);
    CpuShare share;
    for (auto _ : state)
        share = idleCpuShare (editor);
    state.counters["cpu_share"] = share.messageThread;
    state.counters["process_share"] = share.process;
    state.counters["timer_hz"] = editor.getTimerRateHz();
}
BENCHMARK (editorIdleCpuShare)->Iterations (1)->Unit (benchmark::kSecond);

// The same for a blank window of the same size: what the framework and the display cost anyway.
void blankWindowIdleCpuShare (benchmark::State& state)
{
    juce::Component blank;
    blank.setSize (400, 266);
    CpuShare share;
    for (auto _ : state)
        share = idleCpuShare (blank);
    state.counters["cpu_share"] = share.messageThread;
    state.counters["process_share"] = share.process;
}
BENCHMARK (blankWindowIdleCpuShare)->Iterations (1)->Unit (benchmark::kSecond);

class ShareReporter : public benchmark::ConsoleReporter
{
public:
    double idleShare = -1.0, blankShare = -1.0;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.counters.count ("cpu_share") > 0)
                (run.benchmark_name().rfind ("editor", 0) == 0 ? idleShare : blankShare) = run.counters.at ("cpu_share").value;
    }
};
} // namespace

int main (int argc, char** argv)
{
    // The editor writes its preset files under HOME: keep them out of the real one.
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
        if (reporter.idleShare >= 0.0 && reporter.blankShare >= 0.0)
            std::cout << "\nIdle open editor (8 Hz timer), message thread's share of one core: " << reporter.idleShare * 100.0
                      << " % (target under 1 %)" << (reporter.idleShare < 0.01 ? "" : "  MISSED") << "\n"
                      << "A blank window of the same size, for comparison: " << reporter.blankShare * 100.0 << " %\n";
        benchmark::Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
