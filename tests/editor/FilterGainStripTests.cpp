#include "editor/ComboListPicking.h"
#include "editor/EditorFixture.h"
#include "editor/PointerDriver.h"
#include "editor/RepaintRecorder.h"

#include "editor/strip/MeterScale.h"
#include "midi/MidiLearnMap.h"
#include "params/ParameterIds.h"
#include "support/Signals.h"
#include "support/StandaloneProcessor.h"

namespace vantrel::test
{
namespace
{
using R = juce::Rectangle<int>;
const juce::String infinity = juce::String::fromUTF8 ("\xe2\x88\x9e");

TEST (FaderLaw, ZeroDecibelsAtThreeQuartersAndLinearInDecibelsBetweenTheEnds)
{
    EXPECT_DOUBLE_EQ (meterscale::valueToProportionOfLength (0.0), 0.75);
    EXPECT_DOUBLE_EQ (meterscale::valueToProportionOfLength (0.07), 0.75); // the dead zone is 0 dB
    EXPECT_DOUBLE_EQ (meterscale::proportionOfLengthToValue (0.75), 0.0);
    EXPECT_DOUBLE_EQ (meterscale::proportionOfLengthToValue (0.0), -1.0);
    EXPECT_DOUBLE_EQ (meterscale::proportionOfLengthToValue (1.0), 1.0);
    EXPECT_DOUBLE_EQ (meterscale::proportionOfLengthToValue (-3.0), -1.0);
    EXPECT_DOUBLE_EQ (meterscale::proportionOfLengthToValue (7.0), 1.0);
    for (double p = 0.0; p <= 1.0; p += 0.0625)
    {
        EXPECT_NEAR (meterscale::valueToProportionOfLength (meterscale::proportionOfLengthToValue (p)), p, 1.0e-12) << p;
        EXPECT_NEAR (meterscale::faderDbOfValue (meterscale::proportionOfLengthToValue (p)), p * 80.0 - 60.0, 1.0e-9) << p;
    }
}

TEST (FaderLaw, TheCanvasCentreIsZeroDecibelsWhereverItFallsOnTheTrack)
{
    for (double centre : { 0.6, 0.75, 0.79, 0.9 })
    {
        EXPECT_DOUBLE_EQ (meterscale::faderProportionOfPointer (centre, centre), 0.75) << centre;
        EXPECT_DOUBLE_EQ (meterscale::faderProportionOfPointer (0.0, centre), 0.0);
        EXPECT_DOUBLE_EQ (meterscale::faderProportionOfPointer (1.0, centre), 1.0);
        EXPECT_DOUBLE_EQ (meterscale::faderProportionOfPointer (-0.5, centre), 0.0);
        for (double m = 0.0; m <= 1.0; m += 0.05)
            EXPECT_NEAR (meterscale::pointerOfFaderProportion (meterscale::faderProportionOfPointer (m, centre), centre), m, 1.0e-12);
    }
}

TEST (MeterScale, BreakpointsAroundTheZeroPoint)
{
    const float v = 0.8f;
    struct Case
    {
        float db, position;
    };
    const Case cases[] = { { -99.0f, 0.0f },        { -60.0f, 0.0f },        { -24.0f, 0.22f * v },
                           { -21.0f, 0.27f * v },   { -18.0f, 0.32f * v },   { -10.0f, 0.60f * v },
                           { 0.0f, v },             { 6.0f, v + 0.2f * 1.75f / 2.75f },
                           { 12.0f, 1.0f },         { 40.0f, 1.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (meterscale::meterPositionOfDb (c.db, v), c.position, 1.0e-6f) << c.db;
    EXPECT_EQ (meterscale::meterPositionOfDb (std::numeric_limits<float>::quiet_NaN(), v), 0.0f);
}

TEST (MeterScale, ReadoutAndScaleTexts)
{
    EXPECT_EQ (meterscale::levelReadoutText (true, -6.04f), "Peak -6.0");
    EXPECT_EQ (meterscale::levelReadoutText (false, -9.03f), "Rms -9.0");
    EXPECT_EQ (meterscale::levelReadoutText (false, -99.0f), "Rms -inf");
    EXPECT_EQ (meterscale::levelReadoutText (true, -98.96f), "Peak -99.0");
    struct Case
    {
        float db;
        const char* text;
    };
    const Case cases[] = { { 0.0f, "+0.00 dB" }, { 0.034f, "+0.03 dB" }, { 0.05f, "+0 dB" },   { 0.9f, "+0.9 dB" },
                           { 0.93f, "+1 dB" },   { 6.02f, "+6 dB" },     { 6.08f, "+6 dB" },  { 6.2f, "+6.2 dB" } };
    for (const auto& c : cases)
        EXPECT_EQ (meterscale::overshootReadoutText (c.db), c.text) << c.db;
    EXPECT_EQ (meterscale::scaleLabelText (-60.0f), "-60");
    EXPECT_EQ (meterscale::scaleLabelText (0.0f), "0");
    EXPECT_EQ (meterscale::scaleLabelText (6.0f), "+6");
}

TEST (MeterScale, StripWidthPutsTheFaderZeroNearestTheCentreWithinReach)
{
    // The main page's knobs leave 242 units: the widest strip that fits.
    EXPECT_EQ (meterscale::stripWidth (27, 242), 242);
    // With room to spare, the fader's 0 dB lands within a unit of the centre, plus the margin.
    const int width = meterscale::stripWidth (27, 400);
    EXPECT_NEAR (meterscale::faderUnityX (27, width - 3), 200.0f, 0.75f);
}

// The main page with the strip, in a window on the desktop, at 100 % or 200 %, playing audio
// through the processor; the meter runs on a clock the test moves.
class FilterGainStripTest : public EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (kRate, kBlock);
        EditorFixture::SetUp();
        editor->setEditorUiScalePercent (GetParam());
        editor->setShowMainFilterGainUi (true);
        strip().clockMs = [this] { return nowMs; };
        pointer = std::make_unique<PointerDriver> (*editor);
    }

    void TearDown() override
    {
        pointer.reset();
        EditorFixture::TearDown();
    }

    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 480; // ten periods of 1 kHz

    MainFilterGainStrip& strip() { return editor->getMainPage().filterGainStrip; }
    MainFilterGainSlider& fader() { return strip().fader; }
    int scale() const { return GetParam() / 100; }

    // A 1 kHz sine of `amplitude` on both channels, block after block.
    void play (float amplitude, int blocks = 4)
    {
        juce::MidiBuffer midi;
        for (int i = 0; i < blocks; ++i)
        {
            auto buffer = makeSine (2, kBlock, 1000.0, kRate, amplitude);
            processor.processBlock (buffer, midi);
        }
    }

    // Timer ticks a quarter of a second apart: long enough for the meter to settle.
    void settle (int ticks = 12)
    {
        for (int i = 0; i < ticks; ++i)
        {
            nowMs += 250.0;
            editor->timerCallback();
        }
        snapshot(); // paints: the readouts are what was drawn
    }

    // A point of the strip, in the window.
    juce::Point<int> onStrip (juce::Point<float> local) { return editor->getLocalPoint (&strip(), local).roundToInt(); }
    juce::Point<int> centreOf (juce::Rectangle<float> area) { return onStrip (area.getCentre()); }
    juce::Point<int> holdButton() { return centreOf (strip().holdButton().toFloat()); }
    juce::Point<int> sideColumn() { return centreOf (strip().sideColumn().toFloat()); }
    const juce::String& levelText() { return strip().getDrawnReadouts().levelText; }
    const juce::String& overshootText() { return strip().getDrawnReadouts().overshootText; }
    float levelDb() { return levelText().fromFirstOccurrenceOf (" ", false, false).getFloatValue(); }

    // Where the fader draws its thumb, in the window.
    juce::Point<int> thumb() { return editor->getLocalPoint (&fader(), juce::Point<float> (fader().thumbCentreX (fader().getValue()), fader().getHeight() * 0.5f)).roundToInt(); }
    float trackLength() { return fader().trackArea().getWidth(); }

    double nowMs = 1000.0;
    std::unique_ptr<PointerDriver> pointer;
};

TEST_P (FilterGainStripTest, SitsUnderTheKnobsWithTheFaderAtItsZeroMark)
{
    ASSERT_TRUE (shownOnCanvas (strip()));
    EXPECT_EQ (editorBoundsOf (strip()), R (27, 161, 242, 60) * scale());
    EXPECT_EQ (editorBoundsOf (fader()), R (52, 195, 192, 23) * scale());
    EXPECT_EQ (editorBoundsOf (editor->getMainPage().lowKnob), R (18, 16, 85, 116) * scale());
    EXPECT_FALSE (strip().dragReadout.isVisible());
    EXPECT_EQ (fader().getTextFromValue (fader().getValue()), infinity);
    EXPECT_EQ (fader().getProperties()["midiLearnId"].toString(), ids::outputGain);

    // At 0 dB the thumb is drawn on the canvas centre, and the meter's 0 dB mark over it.
    const auto image = snapshot();
    const int barY = editorBoundsOf (strip()).getY() + 19 * scale();
    const int faderY = editorBoundsOf (fader()).getCentreY();
    const auto brightest = [&image] (int y, int from, int to)
    {
        int best = from;
        for (int x = from; x < to; ++x)
            if (image.getPixelAt (x, y).getBrightness() > image.getPixelAt (best, y).getBrightness())
                best = x;
        return best;
    };
    const auto thumbCentre = [&image] (int y)
    {
        double sum = 0.0;
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.7f)
            {
                sum += x;
                ++count;
            }
        return count > 0 ? (float) (sum / count) : -1.0f;
    };
    // The canvas centre's pixel column, 199 of 400, taken at its centre.
    const float canvasCentre = 199.5f * (float) scale();
    const int mark = brightest (barY, 60 * scale(), 240 * scale());
    EXPECT_NEAR ((float) mark + 0.5f, canvasCentre, 0.51f * (float) scale());
    EXPECT_NEAR (thumbCentre (faderY) + 0.5f, canvasCentre, 0.51f * (float) scale());
}

TEST_P (FilterGainStripTest, DragsMoveTheGainByLogicalUnitsWithTheReadoutShowing)
{
    const float centre = (float) fader().canvasCentreProportion();
    const float length = trackLength();
    const auto start = thumb();

    // 40 units left of 0 dB: on the lower part of the scale.
    pointer->press (start);
    pointer->dragTo (start + juce::Point<int> (-40 * scale(), 3 * scale()));
    const double expectedDb = (centre - 40.0f / length) / centre * 0.75 * 80.0 - 60.0;
    EXPECT_NEAR (meterscale::faderDbOfValue (parameterValue (ids::outputGain)), expectedDb, 0.01);
    EXPECT_TRUE (strip().dragReadout.isVisible());
    EXPECT_EQ (strip().dragReadout.getText(), fader().getTextFromValue (fader().getValue()));
    EXPECT_EQ (editorBoundsOf (strip().dragReadout), R (8, 238, 72, 20) * scale());

    // Past either end: the ends of the scale.
    pointer->dragTo (start + juce::Point<int> (400 * scale(), 0));
    EXPECT_FLOAT_EQ (parameterValue (ids::outputGain), 1.0f);
    EXPECT_EQ (strip().dragReadout.getText(), "+20.0 dB");
    pointer->dragTo (start + juce::Point<int> (-400 * scale(), 0));
    EXPECT_FLOAT_EQ (parameterValue (ids::outputGain), -1.0f);
    EXPECT_EQ (strip().dragReadout.getText(), "-" + infinity);
    // Released away from the fader, the readout goes.
    pointer->release (start + juce::Point<int> (-400 * scale(), -60 * scale()));
    EXPECT_FALSE (strip().dragReadout.isVisible());

    // A grab beside the thumb keeps its offset: 10 units right of the thumb, dragged 10 more.
    setParameter (ids::outputGain, 0.0f);
    const auto beside = thumb() + juce::Point<int> (10 * scale(), 0);
    pointer->drag (beside, beside + juce::Point<int> (10 * scale(), 0), 2);
    const double right = 0.75 + (10.0 / length) / (1.0 - centre) * 0.25;
    EXPECT_NEAR (meterscale::faderDbOfValue (parameterValue (ids::outputGain)), right * 80.0 - 60.0, 0.01);
    // Released over the fader, the readout stays while the pointer does.
    EXPECT_TRUE (strip().dragReadout.isVisible());
    pointer->moveTo (editorPointOfLogical ({ 200, 100 }));
    EXPECT_FALSE (strip().dragReadout.isVisible());
}

TEST_P (FilterGainStripTest, DoubleClickOnTheFaderSetsZeroDecibelsAsOneGesture)
{
    setParameter (ids::outputGain, -0.5f);
    struct Gestures : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
        int begun = 0, ended = 0;
    } gestures;
    auto* parameter = processor.parameterState.getParameter (ids::outputGain);
    parameter->addListener (&gestures);
    pointer->doubleClick (thumb());
    parameter->removeListener (&gestures);
    EXPECT_EQ (parameterValue (ids::outputGain), 0.0f);
    EXPECT_EQ (fader().getTextFromValue (fader().getValue()), infinity);
    EXPECT_EQ (gestures.begun, gestures.ended);
    // The pointer rests on the fader: its readout says the new value.
    EXPECT_TRUE (strip().dragReadout.isVisible());
    EXPECT_EQ (strip().dragReadout.getText(), infinity);
    // And follows a change from elsewhere while it shows.
    setParameter (ids::outputGain, meterscale::proportionOfLengthToValue ((-12.0 + 60.0) / 80.0));
    EXPECT_EQ (strip().dragReadout.getText(), fader().getTextFromValue (fader().getValue()));
    EXPECT_TRUE (strip().dragReadout.getText().startsWith ("-12")) << strip().dragReadout.getText();

    // A double-click on the meter is two clicks: HOLD on, then off again; the gain stays.
    setParameter (ids::outputGain, -0.5f);
    pointer->doubleClick (holdButton());
    EXPECT_FALSE (strip().getMeter().isHolding());
    EXPECT_EQ (parameterValue (ids::outputGain), -0.5f);
}

TEST_P (FilterGainStripTest, MeterReadsTheProcessorOnBothSides)
{
    const float minus6 = juce::Decibels::decibelsToGain (-6.0f);
    play (minus6);
    settle();
    EXPECT_TRUE (levelText().startsWith ("Peak ")) << levelText();
    EXPECT_NEAR (levelDb(), -6.0f, 0.1f) << levelText();
    EXPECT_TRUE (overshootText().isEmpty());

    // A click on the readout switches to RMS.
    pointer->click (centreOf (strip().getDrawnReadouts().levelBox));
    settle (1);
    EXPECT_TRUE (levelText().startsWith ("Rms ")) << levelText();
    EXPECT_NEAR (levelDb(), -9.0f, 0.1f) << levelText();

    // The input side reads the same sine. The column switches it up to its edge by the readout.
    const auto bar = strip().meterBar().toFloat();
    ASSERT_LT (strip().getDrawnReadouts().levelBox.getX(), bar.getX() + 1.0f);
    pointer->click (onStrip ({ bar.getX() - 0.8f, bar.getCentreY() }));
    EXPECT_FALSE (strip().getMeter().isShowingPeak());
    EXPECT_EQ (strip().getMeter().side(), LevelMeterState::Side::input);
    settle();
    EXPECT_NEAR (levelDb(), -9.0f, 0.1f) << levelText();
    pointer->click (centreOf (strip().getDrawnReadouts().levelBox));
    settle (1);
    EXPECT_NEAR (levelDb(), -6.0f, 0.1f) << levelText();

    // The output follows the gain; the input does not.
    setParameter (ids::outputGain, meterscale::proportionOfLengthToValue ((-12.0 + 60.0) / 80.0));
    play (minus6, 40);
    settle();
    EXPECT_NEAR (levelDb(), -6.0f, 0.1f) << levelText();
    pointer->click (sideColumn());
    settle();
    EXPECT_NEAR (levelDb(), -18.0f, 0.1f) << levelText();

    // Silence shows no level and no readout.
    play (0.0f, 40);
    settle();
    EXPECT_TRUE (levelText().isEmpty());
    EXPECT_TRUE (strip().getDrawnReadouts().levelBox.isEmpty());
}

TEST_P (FilterGainStripTest, ClipLightsTheOvershootReadoutUntilItIsClearedAndHoldFreezesIt)
{
    // +6 dB of gain on a full-scale sine, hard clipped: the output never passes 0 dB, the
    // overshoot readout says by how much it would have.
    setParameter (ids::outputGain, meterscale::proportionOfLengthToValue (66.0 / 80.0));
    play (1.0f, 40);
    settle();
    EXPECT_EQ (overshootText(), "+6 dB");
    EXPECT_NEAR (levelDb(), 0.0f, 0.1f);

    // HOLD: a quieter signal changes neither readout.
    pointer->click (holdButton());
    ASSERT_TRUE (strip().getMeter().isHolding());
    play (0.25f, 40);
    settle();
    EXPECT_EQ (overshootText(), "+6 dB");
    EXPECT_NEAR (levelDb(), 0.0f, 0.1f);
    // A click on the bar, between the readouts, while held captures the level now.
    const auto& drawn = strip().getDrawnReadouts();
    ASSERT_FALSE (drawn.overshootBox.isEmpty());
    pointer->click (onStrip ({ (drawn.levelBox.getRight() + drawn.overshootBox.getX()) * 0.5f, (float) strip().meterBar().getY() + 4.0f }));
    settle (1);
    EXPECT_NEAR (levelDb(), juce::Decibels::gainToDecibels (0.5f), 0.1f);
    pointer->click (holdButton());
    EXPECT_FALSE (strip().getMeter().isHolding());

    // The latch keeps the overshoot after the clip; a click on it clears it, until the next one.
    settle();
    EXPECT_EQ (overshootText(), "+6 dB");
    pointer->click (centreOf (strip().getDrawnReadouts().overshootBox));
    settle();
    EXPECT_TRUE (overshootText().isEmpty());
    play (1.0f, 4);
    settle();
    EXPECT_EQ (overshootText(), "+6 dB");

    // Switching the side clears it too.
    pointer->click (sideColumn());
    play (0.25f, 4);
    settle();
    EXPECT_TRUE (overshootText().isEmpty());
}

TEST_P (FilterGainStripTest, PickingAPresetClearsTheOvershoot)
{
    setParameter (ids::outputGain, meterscale::proportionOfLengthToValue (66.0 / 80.0));
    play (1.0f, 40);
    settle();
    ASSERT_EQ (overshootText(), "+6 dB");
    play (0.25f, 4);
    settle (1);
    ASSERT_EQ (overshootText(), "+6 dB") << "the latch keeps it";
    // Picked from the main page's list, as the user does.
    PointerInput user;
    pickFromComboList (user, editor->getPresetControls().mainCombo, "Rain");
    ASSERT_EQ (editor->getPresetControls().mainCombo.getText(), "Rain");
    settle (1);
    EXPECT_TRUE (overshootText().isEmpty());
    EXPECT_TRUE (strip().getDrawnReadouts().overshootBox.isEmpty());
}

// A meter tick repaints the bar alone, and that repaint over the earlier picture draws what a
// whole repaint draws (but for the framework's rounding of smoothed edges at the clip's edge).
TEST_P (FilterGainStripTest, AMeterTickRepaintsTheMeterBarOnly)
{
    play (0.5f);
    settle();
    auto picture = snapshot();
    RepaintRecorder recorder (*editor);
    for (int tick = 0; tick < 5; ++tick)
    {
        play (tick % 2 == 0 ? 0.1f : 0.9f, 1);
        nowMs += 25.0;
        editor->timerCallback();
    }
    EXPECT_FALSE (recorder.whole);
    EXPECT_FALSE (recorder.areas.isEmpty());
    // The bar, inside the strip: never the canvas.
    EXPECT_EQ (recorder.areas.getBounds(), editor->getLocalArea (&strip(), strip().meterBar()));
    EXPECT_TRUE (editorBoundsOf (strip()).contains (recorder.areas.getBounds()));

    {
        juce::Graphics g (picture);
        g.reduceClipRegion (recorder.areas);
        editor->paintEntireComponent (g, true);
    }
    const auto whole = snapshot();
    int different = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
        {
            const auto a = whole.getPixelAt (x, y), b = picture.getPixelAt (x, y);
            different += std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                     std::abs (a.getBlue() - b.getBlue()) }) > 2 ? 1 : 0;
        }
    EXPECT_EQ (different, 0);
}

TEST_P (FilterGainStripTest, ASilentOrHeldMeterRepaintsNothing)
{
    play (0.5f);
    settle();
    play (0.0f, 40);
    settle (40); // the bar falls to the floor and the clip glow fades
    const auto ticks = [this] (float amplitude)
    {
        RepaintRecorder recorder (*editor);
        for (int tick = 0; tick < 5; ++tick)
        {
            play (amplitude, 1);
            nowMs += 25.0;
            editor->timerCallback();
        }
        return recorder.whole || ! recorder.areas.isEmpty();
    };
    EXPECT_FALSE (ticks (0.0f));
    // Held, quieter music changes nothing drawn; released, it moves the bar again.
    play (0.5f, 40);
    settle();
    pointer->click (holdButton());
    settle (1);
    EXPECT_FALSE (ticks (0.1f));
    pointer->click (holdButton());
    EXPECT_TRUE (ticks (0.1f));
}

INSTANTIATE_TEST_SUITE_P (Scales, FilterGainStripTest, ::testing::Values (100, 200));

TEST (FilterGainStripMidiLearn, ClickingTheFaderLearnsOutputGain)
{
    ScopedHome home;
    auto processor = makeStandaloneProcessor();
    std::unique_ptr<VantrelAudioProcessorEditor> editor (dynamic_cast<VantrelAudioProcessorEditor*> (processor->createEditor()));
    editor->setShowMainFilterGainUi (true);
    processor->setMidiLearnActive (true);
    PointerDriver pointer (*editor);
    pointer.click (editor->getLocalArea (&editor->getMainPage().filterGainStrip.fader,
                                         editor->getMainPage().filterGainStrip.fader.getLocalBounds()).getCentre());
    EXPECT_EQ (processor->getMidiLearnPendingIndex(), learnIndexOf (ids::outputGain));

    // The next controller is bound to it and moves it.
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 0);
    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->midiLearnMap.findMappedParameterId (0, 7), ids::outputGain);
    EXPECT_FLOAT_EQ (processor->parameterState.getRawParameterValue (ids::outputGain)->load(), 1.0f);
}
} // namespace
} // namespace vantrel::test
