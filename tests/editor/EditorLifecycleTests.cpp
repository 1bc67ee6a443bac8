#include "editor/EditorFixture.h"

#include "support/AllocationGuard.h"

#include <atomic>
#include <thread>

namespace vantrel::test
{
namespace
{
// The audio thread of a host: blocks go through the processor for as long as the test runs.
class AudioThread
{
public:
    explicit AudioThread (VantrelAudioProcessor& processor)
        : thread ([this, &processor]
                  {
                      juce::AudioBuffer<float> buffer (2, 256);
                      juce::MidiBuffer midi;
                      float phase = 0.0f;
                      while (! stop.load())
                      {
                          for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05f)
                              for (int ch = 0; ch < 2; ++ch)
                                  buffer.setSample (ch, i, 1.5f * std::sin (phase)); // clips
                          processor.processBlock (buffer, midi);
                          ++blocks;
                          std::this_thread::sleep_for (std::chrono::microseconds (200));
                      }
                  })
    {
    }

    ~AudioThread()
    {
        stop.store (true);
        thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

TEST (EditorLifecycle, OpensAndClosesFiftyTimesWhileAudioRunsWithoutLeaking)
{
    ScopedHome home;
    VantrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    AudioThread audio (processor);

    const auto openUseClose = [&processor] (int percent)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto& vantrelEditor = dynamic_cast<VantrelAudioProcessorEditor&> (*editor);
        vantrelEditor.setEditorUiScalePercent (percent);
        vantrelEditor.setShowMainResonanceUi (true);
        editor->addToDesktop (0);
        editor->setVisible (true);
        vantrelEditor.navigateToProgramSettingsPage();
        pumpMessages (15); // timer ticks against the running audio
        vantrelEditor.getProgramSettingsPage().okButton.onClick();
        vantrelEditor.setShowMainResonanceUi (false);
        (void) vantrelEditor.createComponentSnapshot (vantrelEditor.getLocalBounds());
    };

    // The first editor fills the framework's caches (typefaces, glyphs, desktop bookkeeping).
    openUseClose (100);
    openUseClose (200);
    pumpMessages (50);

    // Signed: messages posted by the timer thread are freed here.
    long long live = 0;
    {
        ScopedAllocationGuard guard;
        for (int i = 0; i < 50; ++i)
            openUseClose (i % 2 == 0 ? 100 : 200);
        pumpMessages (50);
        live = (long long) guard.allocations() - (long long) guard.frees();
    }
    // Whatever an editor allocates on the message thread is freed again when it closes.
    EXPECT_LT (live, 50);
    EXPECT_GT (audio.blocks.load(), 0);
}
} // namespace
} // namespace vantrel::test
