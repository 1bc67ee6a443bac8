/*
 * Tests the Audio Unit editor variant that VantrelAudioProcessor::createEditor returns when its
 * host identity says Audio Unit. The fixture sets an identity with overrideHostIdentity before
 * each createEditor, so one processor serves both the host treated as Apple's (kLogic) and another
 * Audio Unit host. The tests cover canvas placement and resizing per host, independence from the
 * host's display scale, the deferred layout calls, and the count of resize nudges against a holder
 * component whose size disagrees with the editor's. Several tests pump the message loop because
 * the checks and layouts they test run as posted or timed callbacks.
 */
#include "editor/EditorFixture.h"

#include "editor/VantrelAudioProcessorEditorAU.h"

namespace vantrel::test
{
namespace
{
// Both identities set the Audio Unit flag; the second field separates the host treated as Apple's
// from any other Audio Unit host.
constexpr HostIdentity kLogic { true, true };
constexpr HostIdentity kOtherAudioUnitHost { true, false };

// Counts the layouts the deferred calls run.
class CountingEditor : public VantrelAudioProcessorEditorAU
{
public:
    using VantrelAudioProcessorEditorAU::VantrelAudioProcessorEditorAU;
    // Counts every layout, including those the deferred calls run, before handing on to the real
    // layout.
    void resized() override
    {
        ++layouts;
        VantrelAudioProcessorEditorAU::resized();
    }
    int layouts = 0;
};

class AudioUnitEditor : public ::testing::Test
{
protected:
    // Sets the identity before createEditor because the processor chooses the editor class from
    // it; a failed cast fails the test but still returns an empty pointer.
    std::unique_ptr<VantrelAudioProcessorEditorAU> open (HostIdentity identity)
    {
        processor.overrideHostIdentity (identity);
        auto* editor = dynamic_cast<VantrelAudioProcessorEditorAU*> (processor.createEditor());
        EXPECT_NE (editor, nullptr);
        return std::unique_ptr<VantrelAudioProcessorEditorAU> (editor);
    }

    // Declared before the processor, so it is built first and destroyed last.
    ScopedHome home;
    VantrelAudioProcessor processor;
};

TEST_F (AudioUnitEditor, ProcessorChoosesTheVariantByWrapper)
{
    // With no identity override and no wrapper type set, the processor builds the plain editor
    // class.
    std::unique_ptr<juce::AudioProcessorEditor> plain (processor.createEditor());
    EXPECT_EQ (dynamic_cast<VantrelAudioProcessorEditorAU*> (plain.get()), nullptr);
    EXPECT_NE (dynamic_cast<VantrelAudioProcessorEditor*> (plain.get()), nullptr);
    plain.reset();
    EXPECT_NE (open (kLogic), nullptr);

    // The identity the framework reports: an Audio Unit wrapper in a host that is not Apple's.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AudioUnit);
    {
        VantrelAudioProcessor auProcessor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        EXPECT_TRUE (auProcessor.getHostIdentity().audioUnit);
        EXPECT_FALSE (auProcessor.getHostIdentity().isAppleAudioUnitHost());
        std::unique_ptr<juce::AudioProcessorEditor> editor (auProcessor.createEditor());
        EXPECT_NE (dynamic_cast<VantrelAudioProcessorEditorAU*> (editor.get()), nullptr);
    }
}

TEST_F (AudioUnitEditor, LogicPinsTheCanvasTopLeftOtherHostsCentreIt)
{
    auto logic = open (kLogic);
    EXPECT_FALSE (logic->isResizable());
    EXPECT_EQ (logic->getWidth(), 400);
    EXPECT_EQ (logic->getHeight(), 266);
    // Logic's editor is not resizable, and even a size forced on it keeps the canvas at the
    // top-left corner.
    logic->setSize (700, 400);
    EXPECT_EQ (logic->logicalRectToEditor (layout::canvas).getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (logic->getProgramSettingsPage().windowSizeCombo.getTooltip(), "Plugin Window size selector (100% / 200%).");
    EXPECT_TRUE (logic->isOpaque());
    logic.reset();

    auto other = open (kOtherAudioUnitHost);
    // At 700 by 399 the height fits 399 / 266 = 1.5 times the canvas, which makes it 600 wide;
    // centred in 700, that leaves 50 on the left.
    other->setSize (700, 399);
    EXPECT_EQ (other->logicalRectToEditor (layout::canvas).getPosition(), juce::Point<int> (50, 0));
    EXPECT_TRUE (other->getProgramSettingsPage().windowSizeCombo.getTooltip().isEmpty());
}

TEST_F (AudioUnitEditor, HostDisplayScaleNeverRescalesTheEditor)
{
    auto editor = open (kOtherAudioUnitHost);
    // The host's display scale leaves no transform and the size unchanged; only the editor's own
    // UI scale changes the size, and 200 % doubles 400 × 266 to 800 × 532.
    editor->setScaleFactor (2.0f);
    EXPECT_TRUE (editor->getTransform().isIdentity());
    EXPECT_EQ (editor->getWidth(), 400);
    editor->setEditorUiScalePercent (200);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 532);
}

TEST_F (AudioUnitEditor, DeferredLayoutsRunInAppleHostsOnlyAndNeverAfterTheEditorIsGone)
{
    for (auto [identity, expectLayouts] : { std::pair { kLogic, true }, std::pair { kOtherAudioUnitHost, false } })
    {
        processor.overrideHostIdentity (identity);
        CountingEditor editor (processor);
        // Pumping first lets the layouts from opening finish, so counting starts from zero at the
        // scheduling call.
        pumpMessages (20);
        editor.layouts = 0;
        editor.scheduleAppleAuDeferredLayoutSync();
        if (expectLayouts)
        {
            // The immediate call and those after 50, 120 and 300 ms.
            EXPECT_TRUE (pumpMessagesUntil ([&] { return editor.layouts >= 4; })) << editor.layouts;
        }
        else
        {
            // 400 ms is past the last delay of 300 ms, so no deferred layout can still be pending
            // for the other host.
            pumpMessages (400);
            EXPECT_EQ (editor.layouts, 0);
        }
    }

    processor.overrideHostIdentity (kLogic);
    {
        // The editor is destroyed right after scheduling; pumping past every delay then relies on
        // the pending calls doing nothing once it is gone.
        auto editor = std::make_unique<CountingEditor> (processor);
        editor->scheduleAppleAuDeferredLayoutSync();
    }
    pumpMessages (800); // the pending calls find no editor and do nothing
}

TEST_F (AudioUnitEditor, NudgesTheHolderAtMost24TimesUntilItAgrees)
{
    auto editor = open (kOtherAudioUnitHost);
    juce::Component holder;
    // The holder is 500 by 300 against the editor's 400 by 266, so every check finds a mismatch
    // and spends one nudge until none are left; the 30 checks go past that limit to show the count
    // stops at zero.
    holder.setSize (500, 300);
    holder.addAndMakeVisible (*editor);
    editor->setTopLeftPosition (0, 0);

    pumpMessages (20); // the checks the editor made while it had no holder yet
    const int start = editor->getAuResizeNudgesLeft();
    for (int i = 1; i <= 30; ++i)
    {
        editor->ensureAudioUnitHolderMatchesEditorSize();
        EXPECT_EQ (editor->getAuResizeNudgesLeft(), std::max (0, start - i));
        EXPECT_EQ (editor->getWidth(), 400); // each nudge ends at the nominal size
        EXPECT_EQ (editor->getHeight(), 266);
    }

    // Once the holder matches, one check restores the full count.
    holder.setSize (400, 266);
    editor->ensureAudioUnitHolderMatchesEditorSize();
    EXPECT_EQ (editor->getAuResizeNudgesLeft(), VantrelAudioProcessorEditor::kAuResizeNudges);
    holder.removeChildComponent (editor.get());
}

TEST_F (AudioUnitEditor, BeingShownAgainRestoresTheNudges)
{
    auto editor = open (kOtherAudioUnitHost);
    pumpMessages (50); // the check posted at opening
    juce::Component holder;
    holder.setSize (500, 300);
    holder.addAndMakeVisible (*editor);
    // Thirty checks against the oversized holder use up every nudge before the editor is hidden.
    for (int i = 0; i < 30; ++i)
        editor->ensureAudioUnitHolderMatchesEditorSize();
    ASSERT_EQ (editor->getAuResizeNudgesLeft(), 0);

    editor->setVisible (false);
    holder.addToDesktop (0);
    holder.setVisible (true);
    editor->setVisible (true);
    // Shown: the count is back, and the deferred check spends one nudge on the wrong-sized holder.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->getAuResizeNudgesLeft() == VantrelAudioProcessorEditor::kAuResizeNudges - 1; }))
        << editor->getAuResizeNudgesLeft();
    holder.removeFromDesktop();
    holder.removeChildComponent (editor.get());
}
} // namespace
} // namespace vantrel::test
