#include "editor/EditorFixture.h"
#include "editor/PointerDriver.h"

#include "editor/controls/DraggableGainReadoutLabel.h"
#include "params/ParameterIds.h"

#include <cmath>

namespace vantrel::test
{
namespace
{
using Editor = VantrelAudioProcessorEditor;

// Counts the change gestures of the parameters it listens to.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    GestureCounter (VantrelAudioProcessor& p, std::initializer_list<const char*> ids) : processor (p)
    {
        for (const auto* id : ids)
        {
            auto* parameter = processor.parameterState.getParameter (id);
            parameter->addListener (this);
            watched.push_back (parameter);
        }
    }
    ~GestureCounter() override
    {
        for (auto* parameter : watched)
            parameter->removeListener (this);
    }
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override { (starting ? begun : ended)[index]++; }
    int begins (const char* id) { return begun[processor.parameterState.getParameter (id)->getParameterIndex()]; }
    int ends (const char* id) { return ended[processor.parameterState.getParameter (id)->getParameterIndex()]; }

    VantrelAudioProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> watched;
    std::map<int, int> begun, ended;
};

// The editor in a window, at 100 % or 200 %, with the pointer on it; positions in canvas units.
class PointerTest : public EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->setEditorUiScalePercent (GetParam());
        pointer = std::make_unique<PointerDriver> (*editor);
    }

    void TearDown() override
    {
        pointer.reset();
        EditorFixture::TearDown();
    }

    int scale() const { return GetParam() / 100; }
    juce::Point<int> at (float x, float y) { return editor->getLocalPoint (&editor->getContentRoot(), juce::Point<float> (x, y)).roundToInt(); }
    juce::Point<int> at (juce::Point<int> logical) { return at ((float) logical.x, (float) logical.y); }
    juce::Point<int> units (int dx, int dy) const { return { dx * scale(), dy * scale() }; }
    void doubleClick (juce::Point<int> p)
    {
        pointer->doubleClick (p);
        pointer->pause();
    }

    juce::Point<int> centreOf (juce::Component& c) { return editor->getLocalArea (&c, c.getLocalBounds()).getCentre(); }

    // Press at `from`, move by `by` canvas units in a few steps, release; then a pause.
    void dragBy (juce::Point<int> from, juce::Point<int> by, juce::ModifierKeys keys = {})
    {
        pointer->keys = keys;
        pointer->drag (from, from + units (by.x, by.y), 4);
        pointer->keys = {};
        pointer->pause();
    }

    // Types into a label opened for typing and presses Return.
    static void typeInto (juce::Label& label, const juce::String& text)
    {
        auto* typing = label.getCurrentTextEditor();
        ASSERT_NE (typing, nullptr);
        typing->setText (text);
        typing->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpMessagesUntil ([&label] { return ! label.isBeingEdited(); }));
    }

    void showSettingsPage (int page)
    {
        if (! editor->isSettingsOpen())
            editor->toggleSettingsOpen();
        editor->showSettingsPage (page);
    }

    // Where a crossover sits on the split bar (canvas x).
    static float handleX (float hz) { return 16.0f + 368.0f * std::log (hz / 20.0f) / std::log (20000.0f / 20.0f); }

    EqSettingsPage& eq() { return editor->getEqSettingsPage(); }
    FilterSettingsPage& filter() { return editor->getFilterSettingsPage(); }

    std::unique_ptr<PointerDriver> pointer;
};

//==============================================================================
// Knobs and their value boxes

TEST_P (PointerTest, AModifierSnapsKnobDragsToHundredthsOutsideTheUnityZone)
{
    showSettingsPage (Editor::filterSettingsPage);
    auto& knob = filter().outputGainKnob;
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    const auto isHundredth = [] (float v) { return std::abs (v * 100.0f - std::round (v * 100.0f)) < 1.0e-3f; };

    struct Case
    {
        float start;
        bool withShift;
        bool snapped;
    };
    // Three units up move the gain by 0.024; the unity zone reaches 0.07 either side.
    const Case cases[] = { { 0.3f, true, true }, { 0.3f, false, false }, { -0.5f, true, true }, { 0.0f, true, false } };
    for (const auto& c : cases)
    {
        setParameter (ids::outputGain, c.start);
        dragBy (centreOf (knob), { 0, -3 }, c.withShift ? shift : juce::ModifierKeys());
        const float value = parameterValue (ids::outputGain);
        EXPECT_GT (value, c.start) << c.start;
        EXPECT_NEAR (value, c.start + 0.024f, 0.006f) << c.start;
        EXPECT_EQ (isHundredth (value), c.snapped) << c.start << " -> " << value;
    }
}

TEST_P (PointerTest, DoubleClickReturnsKnobsToTheirDefaults)
{
    editor->setShowMainResonanceUi (true);
    auto& page = editor->getMainPage();
    setParameter (ids::lowGain, 0.5f);
    setParameter (ids::filter, -0.7f);
    setParameter (ids::resonance, 2.0f);
    doubleClick (centreOf (page.lowKnob) - units (0, 20));
    doubleClick (centreOf (page.filterKnob) - units (0, 20));
    EXPECT_EQ (parameterValue (ids::lowGain), 0.0f);
    EXPECT_EQ (parameterValue (ids::filter), 0.0f);
    // The small resonance knob, on its readout too.
    doubleClick (centreOf (page.mainResonanceReadout));
    EXPECT_NEAR (parameterValue (ids::resonance), 0.707f, 1.0e-4f);
}

TEST_P (PointerTest, ValueBoxDragsTheKnobOpensForTypingAndIgnoresTheWheel)
{
    auto& knob = editor->getMainPage().lowKnob;
    DraggableGainReadoutLabel* box = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<DraggableGainReadoutLabel*> (child))
            box = label;
    ASSERT_NE (box, nullptr);
    const auto boxCentre = centreOf (*box);

    // 30 units up: a quarter of the full range.
    {
        GestureCounter gestures (processor, { ids::lowGain });
        dragBy (boxCentre, { 0, -30 });
        EXPECT_NEAR (parameterValue (ids::lowGain), 0.5f, 1.0e-5f);
        EXPECT_EQ (gestures.begins (ids::lowGain), 1);
        EXPECT_EQ (gestures.ends (ids::lowGain), 1);
    }
    // With a modifier: steps of 0.01.
    dragBy (boxCentre, { 0, 7 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (parameterValue (ids::lowGain), 0.38f, 1.0e-5f);
    // Less than 5 units is a click: the box opens for typing and changes nothing yet.
    dragBy (boxCentre, { 0, -4 });
    EXPECT_NEAR (parameterValue (ids::lowGain), 0.38f, 1.0e-5f);
    ASSERT_TRUE (box->isBeingEdited());
    typeInto (*box, "-0.25");
    EXPECT_NEAR (parameterValue (ids::lowGain), -0.25f, 1.0e-5f);
    // The wheel over the box leaves the knob alone; over the knob it turns it.
    pointer->wheel (boxCentre, 0.5f);
    EXPECT_NEAR (parameterValue (ids::lowGain), -0.25f, 1.0e-5f);
    pointer->wheel (centreOf (knob) - units (0, 20), 0.5f);
    EXPECT_GT (parameterValue (ids::lowGain), -0.2f);
}

//==============================================================================
// The EQ Settings page

TEST_P (PointerTest, CrossoverHandlesFollowThePointerAndStopShortOfEachOther)
{
    showSettingsPage (Editor::eqSettingsPage);
    setParameter (ids::midHighSplit, 1000.0f);
    const float barY = 67.0f;

    // Dragged to the bar's middle, the low handle follows the pointer on the bar's scale.
    const float middle = 200.0f;
    pointer->drag (at (handleX (300.0f) + 3.0f, barY), at (middle, barY), 4);
    pointer->pause();
    EXPECT_NEAR (parameterValue (ids::lowMidSplit), 20.0f * std::pow (1000.0f, (middle - 16.0f) / 368.0f), 5.0f);
    EXPECT_EQ (eq().lowMidSplitLabel.getText(), juce::String (juce::roundToInt (parameterValue (ids::lowMidSplit))));

    // Past the high handle it stops 50 Hz short of it; the high one stops 50 Hz above it.
    pointer->drag (at (middle, barY), at (380.0f, barY), 4);
    pointer->pause();
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 950.0f);
    setParameter (ids::midHighSplit, 3000.0f);
    setParameter (ids::lowMidSplit, 1500.0f);
    pointer->drag (at (handleX (3000.0f), barY), at (20.0f, barY), 4);
    pointer->pause();
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 1550.0f);

    // With shift held at the press: one Hz per unit from where it was grabbed.
    setParameter (ids::midHighSplit, 3000.0f);
    setParameter (ids::lowMidSplit, 300.0f);
    dragBy (at (handleX (300.0f) - 6.0f, barY), { 40, 0 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 340.0f);

    // Between the handles, beyond reach of both, a press starts nothing.
    setParameter (ids::lowMidSplit, 300.0f);
    pointer->drag (at ((handleX (300.0f) + handleX (3000.0f)) * 0.5f, barY), at (30.0f, barY), 4);
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 300.0f);
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 3000.0f);
}

TEST_P (PointerTest, ReadoutsDragUpAndDown)
{
    showSettingsPage (Editor::eqSettingsPage);
    // A frequency doubles over 100 units up and halves over 100 down, then clamps.
    dragBy (centreOf (eq().lowMidSplitLabel), { 0, -100 });
    EXPECT_NEAR (parameterValue (ids::lowMidSplit), 600.0f, 0.5f);
    dragBy (centreOf (eq().lowMidSplitLabel), { 0, 200 });
    EXPECT_NEAR (parameterValue (ids::lowMidSplit), 150.0f, 0.5f);
    dragBy (centreOf (eq().midHighSplitLabel), { 0, 100 });
    EXPECT_NEAR (parameterValue (ids::midHighSplit), 1500.0f, 0.5f);
    dragBy (centreOf (eq().ceilingLabel), { 0, 100 });
    EXPECT_EQ (eq().ceilingLabel.getText(), "10000");
    EXPECT_FLOAT_EQ (editor->getHeldSettings().highDisplayFreq, 10000.0f);

    // A floor deepens downwards, to -60.0 at the end of the range.
    dragBy (centreOf (eq().midFloorLabel), { 0, -30 });
    EXPECT_EQ (eq().midFloorLabel.getText(), "-51.0");
    EXPECT_FLOAT_EQ (processor.eqSettings.load().attenuation[1], 51.0f);
    dragBy (centreOf (eq().midFloorLabel), { 0, 200 });
    EXPECT_EQ (eq().midFloorLabel.getText(), "-60.0");

    // A width grows upwards; with shift held, by a tenth as much.
    dragBy (centreOf (eq().highOverlapLabel), { 0, -10 });
    EXPECT_EQ (eq().highOverlapLabel.getText(), "41.0");
    dragBy (centreOf (eq().highOverlapLabel), { 0, -10 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (eq().highOverlapLabel.getText(), "41.6");
    EXPECT_NEAR (processor.eqSettings.load().overlap[2], 41.6f, 1.0e-4f);

    // On the graph the band that clearly leads under the pointer moves; where two meet, none.
    dragBy (at (30.0f, 150.0f), { 0, -10 });
    EXPECT_EQ (eq().lowOverlapLabel.getText(), "41.0");
    dragBy (at (200.0f, 190.0f), { 0, -10 }); // under the graph, within its reach
    EXPECT_EQ (eq().midOverlapLabel.getText(), "41.0");
    const auto before = processor.eqSettings.load();
    const float meet = 22.0f + 356.0f * 0.3f; // low and mid about equal at the default widths
    dragBy (at (meet, 150.0f), { 0, -10 });
    EXPECT_EQ (processor.eqSettings.load().overlap, before.overlap);
}

TEST_P (PointerTest, DoubleClicksResetToTheSelectedPresetOrOpenAReadout)
{
    showSettingsPage (Editor::eqSettingsPage);
    ASSERT_EQ (editor->getPresetControls().getSelectedSettingsPresetIndex(), 0); // "Default"
    setParameter (ids::lowMidSplit, 500.0f);
    setParameter (ids::midHighSplit, 5000.0f);
    editor->timerCallback();

    // The nearer handle goes back: the low one here, as one gesture.
    {
        GestureCounter gestures (processor, { ids::lowMidSplit });
        doubleClick (at (handleX (500.0f) + 12.0f, 67.0f));
        EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 300.0f);
        EXPECT_EQ (gestures.begins (ids::lowMidSplit), gestures.ends (ids::lowMidSplit));
    }
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 5000.0f);
    doubleClick (at (380.0f, 67.0f));
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 3000.0f);

    // A width on the graph, where its band leads.
    dragBy (at (200.0f, 150.0f), { 0, -20 });
    ASSERT_EQ (eq().midOverlapLabel.getText(), "47.0");
    doubleClick (at (200.0f, 150.0f));
    EXPECT_EQ (eq().midOverlapLabel.getText(), "35.0");
    EXPECT_FLOAT_EQ (processor.eqSettings.load().overlap[1], 35.0f);

    // With no preset selected, nothing.
    setParameter (ids::lowMidSplit, 500.0f);
    auto& presets = editor->getPresetControls();
    presets.settingsCombo.setText ("not a preset", juce::dontSendNotification);
    presets.mainCombo.setText ("not a preset", juce::dontSendNotification);
    doubleClick (at (handleX (500.0f), 67.0f));
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 500.0f);

    // On a readout, a double-click opens it for typing.
    doubleClick (centreOf (eq().highFloorLabel));
    EXPECT_TRUE (eq().highFloorLabel.isBeingEdited());
}

//==============================================================================
// The Filter Settings page

TEST_P (PointerTest, CurveDragsMoveBothCurvesWhileLinkedEachInOneGesture)
{
    showSettingsPage (Editor::filterSettingsPage);
    ASSERT_GT (parameterValue (ids::curveLink), 0.5f);
    {
        GestureCounter gestures (processor, { ids::lowCurve, ids::highCurve });
        dragBy (at (layout::filter::lowCurveBox.getCentre()), { 0, -50 });
        EXPECT_EQ (filter().lowCurveLabel.getText(), "0.30");
        EXPECT_EQ (filter().highCurveLabel.getText(), "0.30");
        EXPECT_NEAR (parameterValue (ids::lowCurve), 0.024f, 1.0e-6f);
        EXPECT_NEAR (parameterValue (ids::highCurve), 0.024f, 1.0e-6f);
        for (const auto* id : { ids::lowCurve, ids::highCurve })
        {
            EXPECT_EQ (gestures.begins (id), 1) << id;
            EXPECT_EQ (gestures.ends (id), 1) << id;
        }
    }
    // Unlinked, a drag on an amount moves its own curve only; shift moves a tenth as far.
    setParameter (ids::curveLink, 0.0f);
    dragBy (centreOf (filter().highCurveLabel), { 0, 50 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (filter().highCurveLabel.getText(), "0.27");
    EXPECT_EQ (filter().lowCurveLabel.getText(), "0.30");
    // A double-click on a box flattens its curve; on an amount it opens it for typing.
    doubleClick (at (layout::filter::highCurveBox.getCentre()));
    EXPECT_EQ (filter().highCurveLabel.getText(), "0.00");
    EXPECT_EQ (parameterValue (ids::highCurve), 0.0f);
    EXPECT_NEAR (parameterValue (ids::lowCurve), 0.024f, 1.0e-6f);
    doubleClick (centreOf (filter().lowCurveLabel));
    EXPECT_TRUE (filter().lowCurveLabel.isBeingEdited());
}

TEST_P (PointerTest, DisplaysFollowParametersMovedElsewhere)
{
    // A host moves the crossover: the readout and the bar show it at the next tick.
    showSettingsPage (Editor::eqSettingsPage);
    const auto lineAt = [this] (float hz)
    {
        const auto image = snapshot();
        const auto p = at (handleX (hz), 67.0f);
        return image.getPixelAt (p.x, p.y).getBrightness();
    };
    ASSERT_LT (lineAt (600.0f), 0.3f);
    setParameter (ids::lowMidSplit, 600.0f);
    editor->timerCallback();
    EXPECT_EQ (eq().lowMidSplitLabel.getText(), "600");
    EXPECT_GT (lineAt (600.0f), 0.7f);
    // A drag on its readout starts from there.
    dragBy (centreOf (eq().lowMidSplitLabel), { 0, -100 });
    EXPECT_NEAR (parameterValue (ids::lowMidSplit), 1200.0f, 0.5f);

    // The curves likewise, preview and amount, and a drag carries on from the new amount.
    showSettingsPage (Editor::filterSettingsPage);
    const auto box = editor->logicalRectToEditor (layout::filter::lowCurveBox);
    const auto flat = snapshot().getClippedImage (box).createCopy();
    setParameter (ids::curveLink, 0.0f);
    setParameter (ids::lowCurve, 0.04f);
    editor->timerCallback();
    EXPECT_EQ (filter().lowCurveLabel.getText(), "0.50");
    const auto bowed = snapshot().getClippedImage (box).createCopy();
    // A tenth of the way along, the curve of 0.5 (exponent 8.5) has risen to 0.59; the diagonal to 0.1.
    const auto onCurve = juce::Point<float> (0.1f * (float) box.getWidth(), (1.0f - 0.592f) * (float) box.getHeight()).roundToInt();
    const auto brightestAround = [this] (const juce::Image& image, juce::Point<int> p)
    {
        float most = 0.0f;
        for (int dy = -2 * scale(); dy <= 2 * scale(); ++dy)
            for (int dx = -2 * scale(); dx <= 2 * scale(); ++dx)
                most = std::max (most, image.getPixelAt (p.x + dx, p.y + dy).getBrightness());
        return most;
    };
    EXPECT_LT (brightestAround (flat, onCurve), 0.3f);
    EXPECT_GT (brightestAround (bowed, onCurve), 0.7f);
    dragBy (at (layout::filter::lowCurveBox.getCentre()), { 0, -10 });
    EXPECT_EQ (filter().lowCurveLabel.getText(), "0.56");
    EXPECT_NEAR (parameterValue (ids::lowCurve), 0.0448f, 1.0e-6f);
}

TEST_P (PointerTest, AValueMovedElsewhereWaitsWhileItsReadoutIsTyped)
{
    showSettingsPage (Editor::eqSettingsPage);
    // A host moves both crossovers while the user types a new ceiling: the typing stays.
    doubleClick (centreOf (eq().ceilingLabel));
    auto* typing = eq().ceilingLabel.getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    typing->setText ("12k");
    setParameter (ids::lowMidSplit, 500.0f);
    setParameter (ids::midHighSplit, 4000.0f);
    editor->timerCallback();
    ASSERT_TRUE (eq().ceilingLabel.isBeingEdited());
    EXPECT_EQ (typing->getText(), "12k");
    EXPECT_EQ (eq().lowMidSplitLabel.getText(), "500");
    typeInto (eq().ceilingLabel, "12k");
    EXPECT_EQ (eq().ceilingLabel.getText(), "12000");

    // Typing into the moved readout: what was typed wins; an edit given up, or left as it was,
    // shows the moved value.
    struct Case
    {
        const char* what;
        std::function<void (juce::TextEditor&)> finish;
        const char* shown;
        float value;
    };
    const Case cases[] = {
        { "typed", [] (juce::TextEditor& t) { t.setText ("800"); t.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }, "800", 800.0f },
        { "escaped", [] (juce::TextEditor& t) { t.setText ("800"); t.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, "700", 700.0f },
        { "untouched", [] (juce::TextEditor& t) { t.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }, "700", 700.0f },
    };
    for (const auto& c : cases)
    {
        setParameter (ids::lowMidSplit, 500.0f);
        editor->timerCallback();
        doubleClick (centreOf (eq().lowMidSplitLabel));
        auto* field = eq().lowMidSplitLabel.getCurrentTextEditor();
        ASSERT_NE (field, nullptr) << c.what;
        setParameter (ids::lowMidSplit, 700.0f);
        editor->timerCallback();
        ASSERT_TRUE (eq().lowMidSplitLabel.isBeingEdited()) << c.what;
        c.finish (*field);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return ! eq().lowMidSplitLabel.isBeingEdited(); })) << c.what;
        EXPECT_EQ (eq().lowMidSplitLabel.getText(), c.shown) << c.what;
        EXPECT_NEAR (parameterValue (ids::lowMidSplit), c.value, 0.5f) << c.what;
    }
}

TEST_P (PointerTest, ATypedCurveAmountIsOneGestureAndFollowsTheLink)
{
    showSettingsPage (Editor::filterSettingsPage);
    ASSERT_GT (parameterValue (ids::curveLink), 0.5f);
    doubleClick (centreOf (filter().lowCurveLabel));
    GestureCounter gestures (processor, { ids::lowCurve, ids::highCurve });
    typeInto (filter().lowCurveLabel, "-0.5");
    EXPECT_NEAR (parameterValue (ids::lowCurve), -0.04f, 1.0e-6f);
    EXPECT_NEAR (parameterValue (ids::highCurve), -0.04f, 1.0e-6f);
    EXPECT_EQ (filter().highCurveLabel.getText(), "-0.50");
    for (const auto* id : { ids::lowCurve, ids::highCurve })
    {
        EXPECT_EQ (gestures.begins (id), 1) << id;
        EXPECT_EQ (gestures.ends (id), 1) << id;
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, PointerTest, ::testing::Values (100, 200));
} // namespace
} // namespace vantrel::test
