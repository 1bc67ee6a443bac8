#include "editor/EditorFixture.h"
#include "editor/PointerDriver.h"

#include "automation/MotionRecFile.h"
#include "params/ParameterIds.h"
#include "support/FakePlayHead.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

namespace vantrel::test
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kLowSine = kRate / kBlock; // one period per block, well inside the low band
constexpr float kInputLevel = 0.25f;
constexpr size_t kSettledBlock = 4; // the control ramps have settled by then

// What one pass over the recorded bar showed: the low knob and the low band's level, per block.
struct Pass
{
    std::vector<double> knob, levelDb;
};

// A user recording a move with the editor while a host plays: the transport runs, the user works
// the panel and the knob with the pointer, and the timer shows playback on the knob.
class MotionRecUserFlow : public EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        processor.setPlayHead (&host);
        processor.prepareToPlay (kRate, kBlock);
        editor->setEditorUiScalePercent (GetParam());
        pointer = std::make_unique<PointerDriver> (*editor);
        editor->getFileChoosers().launch = [this] (const FileChooserLauncher::Request& request, FileChooserLauncher::Picked picked)
        {
            // The user types a name to export to, and picks the exported file to import.
            chooserTitles.add (request.title);
            const bool saving = (request.flags & juce::FileBrowserComponent::saveMode) != 0;
            picked (home.path().getChildFile (saving ? "performance" : "performance.more"));
        };
    }

    void TearDown() override
    {
        pointer.reset();
        processor.setPlayHead (nullptr);
        EditorFixture::TearDown();
    }

    AutomationPanel& panel() { return editor->getAutomationPanel(); }
    juce::Slider& lowKnob() { return editor->getMainPage().lowKnob; }
    double beatsPerBlock() const { return host.beatsPerBlock (kBlock, kRate); }
    int blocksPerBar() const { return (int) std::ceil (4.0 / beatsPerBlock()); }

    // One block of the host at block index `k` of the loop; the level of the low sine that came out.
    double playBlock (int k)
    {
        host.ppq = k * beatsPerBlock();
        auto block = makeSine (2, kBlock, kLowSine, kRate, kInputLevel);
        processInBlocks (processor, block, kBlock);
        return sineLevelDb (block.getReadPointer (0), kBlock, kLowSine, kRate) - 20.0 * std::log10 (kInputLevel);
    }

    // Plays the first bar and lets the editor's timer show each block.
    Pass playBar()
    {
        Pass pass;
        for (int k = 0; k < blocksPerBar(); ++k)
        {
            pass.levelDb.push_back (playBlock (k));
            editor->timerCallback();
            pass.knob.push_back (lowKnob().getValue());
        }
        return pass;
    }

    FakePlayHead host;
    std::unique_ptr<PointerDriver> pointer;
    juce::StringArray chooserTitles;
};

TEST_P (MotionRecUserFlow, RecordPlayExportClearImportPlaysTheSameAgain)
{
    const int scale = GetParam() / 100;
    auto& p = panel();
    pointer->click (editor->logicalRectToEditor ({ 200, 227, 1, 1 }).getPosition());
    ASSERT_TRUE (editor->isAutomationPanelOpen());
    pointer->click (p.globalPower);
    pointer->click (p.lanes[0].write);

    // Over the first bar the user pulls the Low knob down, a unit of the canvas per block.
    std::vector<float> recorded;
    const auto start = pointer->centreOf (lowKnob());
    pointer->press (start);
    for (int k = 0; k < blocksPerBar(); ++k)
    {
        pointer->dragTo (start + juce::Point<int> (0, k * scale));
        recorded.push_back (parameterValue (ids::lowGain));
        playBlock (k);
    }
    pointer->release (start + juce::Point<int> (0, blocksPerBar() * scale));
    ASSERT_LT (recorded.back(), -0.5f) << "the knob went down";
    const int lanePoints = processor.getAutomationLanes().pointCount();
    // The transport plays on to just before the loop comes round; the latch stamps the last value.
    for (int k = blocksPerBar(); (k + 1) * beatsPerBlock() < 16.0; ++k)
        playBlock (k);

    // Write off, Read on: playback moves the knob and the sound while the parameter stays.
    pointer->click (p.lanes[0].write);
    pointer->click (p.lanes[0].read);
    const float parameterAfterRecording = parameterValue (ids::lowGain);
    const auto first = playBar();
    for (size_t k = 0; k < recorded.size(); ++k)
        ASSERT_FLOAT_EQ ((float) first.knob[k], recorded[k]) << "block " << k;
    EXPECT_FLOAT_EQ (parameterValue (ids::lowGain), parameterAfterRecording);
    EXPECT_GT (first.levelDb[4], -1.5) << "near unity at the start of the bar";
    EXPECT_LT (first.levelDb.back(), first.levelDb[4] - 6.0) << "cut by the end of it";

    // Export: the file holds exactly the lanes.
    pointer->click (p.exportButton);
    EXPECT_EQ (chooserTitles[0], "Export MotionRec (.more)");
    EXPECT_EQ (p.fileLabel.getShownText(), "performance");
    const auto file = home.path().getChildFile ("performance.more");
    const auto read = readMotionRecFile (file);
    ASSERT_TRUE (read.ok && read.snapshot.has_value()) << read.error;
    const auto lanes = processor.copyMotionRecSnapshot();
    EXPECT_EQ (read.version, 4u);
    EXPECT_EQ (read.snapshot->pointCount, lanePoints);
    EXPECT_EQ (read.snapshot->lengthBeats, lanes.lengthBeats);
    EXPECT_EQ (file.getSize(), 32 + 48 * (juce::int64) lanePoints);
    for (size_t c = 0; c < kAutomationChannelCount; ++c)
    {
        EXPECT_EQ (read.snapshot->values[c], lanes.values[c]) << "values of channel " << c;
        EXPECT_EQ (read.snapshot->states[c], lanes.states[c]) << "states of channel " << c;
    }
    for (size_t k = 0; k < recorded.size(); ++k)
        ASSERT_EQ (read.snapshot->values[0][(size_t) std::floor ((double) k * beatsPerBlock() * 24.0)], recorded[k]) << "block " << k;

    // "Clear all" forgets the lanes and the file name.
    pointer->click (p.clearAll);
    answerAlert ("Yes");
    EXPECT_TRUE (p.fileLabel.getShownText().isEmpty());
    EXPECT_EQ (processor.getAutomationLanes().valueAt (automationChannel::low, 48), 0.0f);
    EXPECT_FALSE (processor.getAutomationLanes().isGlobalPowerOn());

    // Import brings them back; the same playback returns.
    pointer->click (p.importButton);
    EXPECT_EQ (chooserTitles[1], "Import MotionRec (.more)");
    EXPECT_EQ (p.fileLabel.getShownText(), "performance");
    pointer->click (p.globalPower);
    pointer->click (p.lanes[0].read);
    const auto second = playBar();
    for (size_t k = 0; k < recorded.size(); ++k)
    {
        ASSERT_FLOAT_EQ ((float) second.knob[k], recorded[k]) << "block " << k;
        // The first blocks still ramp from where each pass started.
        if (k >= kSettledBlock)
        {
            ASSERT_NEAR (second.levelDb[k], first.levelDb[k], 0.05) << "block " << k;
        }
    }

    // Switching global Power off leaves the parameters where playback left them.
    pointer->click (p.globalPower);
    EXPECT_FLOAT_EQ (parameterValue (ids::lowGain), recorded.back());
}

INSTANTIATE_TEST_SUITE_P (Scales, MotionRecUserFlow, ::testing::Values (100, 200));
} // namespace
} // namespace vantrel::test
