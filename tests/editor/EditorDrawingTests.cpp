/*
 * Checks the editor's drawing and its settings controls through the fixture's helpers: parameters
 * are set, `editor->timerCallback()` is called by hand so the editor takes them up at once, and a
 * snapshot of the editor is then measured by brightness, saturation or alpha over the bounds of a
 * component. Other tests drive labels, combos and knobs with synchronous notifications and read
 * back the parameter, the processor's settings or the editor's held settings. Two tests compare
 * look-and-feel output directly, with no editor: the power symbol's colours, and the main knobs'
 * ring against `juce::LookAndFeel_V4`.
 */
#include "editor/EditorFixture.h"

#include "editor/Colours.h"
#include "editor/looks/GainReadoutLookAndFeel.h"
#include "editor/looks/PowerSectionToggleLookAndFeel.h"
#include "params/ParameterIds.h"

namespace vantrel::test
{
namespace
{
// The most strongly coloured pixel of an area: the power symbol's stroke.
juce::Colour mostSaturated (const juce::Image& image, juce::Rectangle<int> area)
{
    // The default colour is returned only for an empty area; a score of -1 lets the first pixel
    // win even when every pixel scores 0.
    juce::Colour best;
    float bestScore = -1.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Saturation times brightness: a grey pixel scores 0 however bright, and a dark
            // coloured pixel scores low, so the stroke beats both background and grey edges.
            const float score = c.getSaturation() * c.getBrightness();
            // Strictly greater, so among equal scores the first pixel in row order is kept.
            if (score > bestScore)
            {
                bestScore = score;
                best = c;
            }
        }
    return best;
}

// The lit brightness over the low knob is taken before the section is powered off, so the dimming
// is measured against it.
TEST_F (EditorFixture, PoweredOffSectionIsDimmedDisabledAndAClickPowersItOn)
{
    const auto lowKnobArea = editorBoundsOf (editor->getMainPage().lowKnob);
    const float lit = averageBrightness (snapshot(), lowKnobArea);

    setParameter (ids::eqPower, 0.0f);
    // Calling the timer by hand makes the editor take up the new parameter value before the checks
    // below.
    editor->timerCallback();
    auto& page = editor->getMainPage();
    EXPECT_TRUE (page.eqOverlay.isVisible());
    EXPECT_FALSE (page.filterOverlay.isVisible());
    // All six controls of the EQ section are disabled, while the filter knob, in the other
    // section, stays enabled.
    for (auto* control : std::initializer_list<juce::Component*> { &page.lowKnob, &page.midKnob, &page.highKnob, &page.killLowButton,
                                                                    &page.killMidButton, &page.killHighButton })
        EXPECT_FALSE (control->isEnabled());
    EXPECT_TRUE (page.filterKnob.isEnabled());
    const float dimmed = averageBrightness (snapshot(), lowKnobArea);
    // Dimmed must fall below 60 % of lit: with lit at 0.5, dimmed must be under 0.3.
    EXPECT_LT (dimmed, lit * 0.6f);

    // A click anywhere in the dimmed section lands on the overlay and turns the section on.
    auto* target = clickAt (editor->getLocalArea (&page, page.midKnob.getBounds()).getCentre());
    // The click must land on the overlay rather than the disabled knob beneath it.
    EXPECT_EQ (target, &page.eqOverlay);
    EXPECT_GT (parameterValue (ids::eqPower), 0.5f);
    // A further tick is needed before the overlay hides and the controls are enabled again.
    editor->timerCallback();
    EXPECT_FALSE (page.eqOverlay.isVisible());
    EXPECT_TRUE (page.lowKnob.isEnabled());
}

TEST_F (EditorFixture, FilterPowerOffDimsTheFilterSectionAndTheResonanceReadout)
{
    // The resonance knob and readout are shown first, so that the filter section includes them.
    editor->setShowMainResonanceUi (true);
    setParameter (ids::filterPower, 0.0f);
    editor->timerCallback();
    auto& page = editor->getMainPage();
    EXPECT_TRUE (page.filterOverlay.isVisible());
    EXPECT_FALSE (page.filterKnob.isEnabled());
    EXPECT_FALSE (page.mainResonanceKnob.isEnabled());
    // The readout is faded by its alpha, to 0.38 within half a hundredth.
    EXPECT_NEAR (page.mainResonanceReadout.getAlpha(), 0.38f, 0.005f);
    // Powering the filter off leaves the EQ section untouched.
    EXPECT_TRUE (page.lowKnob.isEnabled());
}

TEST_F (EditorFixture, PoweredOffFilterFadesTheResonanceReadoutOnceOnly)
{
    editor->setShowMainResonanceUi (true);
    auto& page = editor->getMainPage();
    // How bright the readout's text comes out: the picture with it, less the picture without.
    const auto textBrightness = [this, &page]
    {
        // A tick on each measurement, so the picture follows the current parameters.
        editor->timerCallback();
        const auto area = editorBoundsOf (page.mainResonanceReadout);
        const auto with = snapshot();
        const auto text = page.mainResonanceReadout.getText();
        // Set without notification, so clearing the text only changes the picture; the text is put
        // back before returning.
        page.mainResonanceReadout.setText ({}, juce::dontSendNotification);
        const auto without = snapshot();
        page.mainResonanceReadout.setText (text, juce::dontSendNotification);
        // Taken as the largest rise in brightness over the area; pixels the text does not touch
        // differ by 0, and starting at 0 drops any negative differences.
        float most = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                most = std::max (most, with.getPixelAt (x, y).getBrightness() - without.getPixelAt (x, y).getBrightness());
        return most;
    };
    const float lit = textBrightness();
    // Asserted, so the ratio below never divides by a dim or absent reading.
    ASSERT_GT (lit, 0.5f);
    setParameter (ids::filterPower, 0.0f);
    // Expected ratio: 0x94 / 255 is about 0.580, leaving 0.420 of the light, and 0.38 × 0.420 is
    // about 0.160, allowed ±0.03.
    const float off = textBrightness();
    // The text at 0.38, under the section's dimming (black at 0x94), and not faded again for the
    // disabled knob.
    EXPECT_NEAR (off / lit, 0.38f * (1.0f - 0x94 / 255.0f), 0.03f);
}

TEST (PowerSymbolColour, BlueGreyAtRestRedWhileClipping)
{
    using Look = PowerSectionToggleLookAndFeel;
    // The two flags change only the alpha (0.72, 0.38, 0.58); the colour stays the same blue-grey.
    EXPECT_EQ (Look::symbolColour (true, false, 0.0f, 1.0f), juce::Colour (0xff3a5a9a).withAlpha (0.72f));
    EXPECT_EQ (Look::symbolColour (false, false, 0.0f, 1.0f), juce::Colour (0xff3a5a9a).withAlpha (0.38f));
    EXPECT_EQ (Look::symbolColour (false, true, 0.0f, 1.0f), juce::Colour (0xff3a5a9a).withAlpha (0.58f));
    // A third argument of 1 swaps in the dark red at the same alpha.
    EXPECT_EQ (Look::symbolColour (true, false, 1.0f, 1.0f), juce::Colour (0xff7a2a32).withAlpha (0.72f));
    // With the strip hidden the wider glow reaches full light red at about 0.61.
    EXPECT_EQ (Look::symbolColour (true, false, 0.61f, 1.65f).withAlpha (1.0f), juce::Colour (0xffff6666));
    // Alpha is forced to 1 on both sides, so only the RGB is compared; at 0.5 the colour is still
    // short of the full light red.
    EXPECT_NE (Look::symbolColour (true, false, 0.5f, 1.65f).withAlpha (1.0f), juce::Colour (0xffff6666));
}

TEST_F (EditorFixture, PowerSymbolTurnsRedRightAfterAClipAndFadesBack)
{
    // The most saturated pixel within the button's bounds is taken as the symbol's stroke.
    const auto button = editorBoundsOf (editor->getMainPage().eqPowerButton);
    editor->timerCallback();
    const auto rest = mostSaturated (snapshot(), button);
    // At rest, blue outweighs red.
    EXPECT_GT (rest.getBlue(), rest.getRed());

    // Setting the meter's clip flag stands for a clip; the next tick reads it.
    processor.meters.outputClipped.store (true);
    editor->timerCallback();
    const auto clipped = mostSaturated (snapshot(), button);
    // Right after the clip, red is more than twice blue.
    EXPECT_GT (clipped.getRed(), 2 * clipped.getBlue());

    // Forty ticks are enough for the colour to fade back until blue outweighs red again.
    for (int i = 0; i < 40; ++i)
        editor->timerCallback();
    const auto faded = mostSaturated (snapshot(), button);
    EXPECT_GT (faded.getBlue(), faded.getRed());
}

// The Program Settings title turns red at a clip, fades back to white, and stays white while
// the page is not shown.
TEST_F (EditorFixture, ProgramSettingsTitleTurnsRedAtAClipAndFadesBack)
{
    const auto& title = editor->getProgramSettingsPage().title;
    const auto titleColour = [&title] { return title.findColour (juce::Label::textColourId); };
    // A clip while the main page is shown leaves the title white.
    processor.meters.outputClipped.store (true);
    editor->timerCallback();
    EXPECT_EQ (titleColour(), colours::white);

    editor->navigateToProgramSettingsPage();
    // The flag is set again before this tick, so the now-shown page sees a clip.
    processor.meters.outputClipped.store (true);
    editor->timerCallback();
    // On the clip's tick the title is exactly the clip colour; one tick later it is already
    // fading, and after 100 more it is white again.
    EXPECT_EQ (titleColour(), colours::clipTitle);
    editor->timerCallback();
    EXPECT_NE (titleColour(), colours::clipTitle);
    for (int i = 0; i < 100; ++i)
        editor->timerCallback();
    EXPECT_EQ (titleColour(), colours::white);
}

// The main knobs' ring comes from stored images; on the page's black it must look as the
// framework's own ring does, wherever the knob stands, enabled or not, at both scales, for the
// main knobs' size and for smaller rings, down to ones too thin for their value arc to be drawn
// in rectangles.
TEST (MainKnobRing, LooksLikeTheFrameworksRingOnBlack)
{
    // The stored-image look is compared with the framework's own V4 look, drawing the same knob.
    GainReadoutLookAndFeel stored;
    juce::LookAndFeel_V4 framework;
    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setRange (-1.0, 1.0);
    // Colours far apart, so that every part of the ring shows.
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::darkgrey);
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::orange);
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    // Positions: 0.004, just past the start, then 65 evenly spaced values from 0 to 1 in steps of
    // 1/64.
    std::vector<float> positions { 0.004f };
    for (int i = 0; i <= 64; ++i)
        positions.push_back ((float) i / 64.0f);
    // Four sizes × two scales × enabled or not × 66 positions gives 1056 cases, each drawn three
    // times.
    for (const auto size : { juce::Point<int> (85, 100), juce::Point<int> (48, 58), juce::Point<int> (46, 56), juce::Point<int> (32, 40) })
        for (float scale : { 1.0f, 2.0f })
            for (bool enabled : { true, false })
                for (float position : positions)
                {
                    // The enabled state is set on the knob, since both looks read it from the
                    // slider they are passed.
                    knob.setEnabled (enabled);
                    // Drawn whole, or as playback repaints it: only the square around the thumb.
                    const auto rotary = knob.getRotaryParameters();
                    // Ring side and radius follow the sizes: 85×100 gives side 65, stroke min(8,
                    // 16.25) = 8 and radius 32.5 − 4 = 28.5; 32×40 gives side 12, stroke 3 and
                    // radius 4.5.
                    const float ringSide = (float) std::min (size.x, size.y) - 20.0f;
                    const float ringRadius = ringSide * 0.5f - std::min (8.0f, ringSide * 0.25f) * 0.5f;
                    // The centre of the bounds reduced by 10 on every side; the thumb sits on the
                    // ring at the angle interpolated by position.
                    const auto thumb = juce::Rectangle<float> (0.0f, 0.0f, (float) size.x, (float) size.y).reduced (10.0f).getCentre()
                                           .getPointOnCircumference (ringRadius, rotary.startAngleRadians + position * (rotary.endAngleRadians - rotary.startAngleRadians));
                    // A 24-pixel square around the thumb, in logical units, grown outward to whole
                    // pixels.
                    const auto repainted = juce::Rectangle<float> (24.0f, 24.0f).withCentre (thumb).getSmallestIntegerContainer();
                    const auto draw = [&] (juce::LookAndFeel& look, bool onlyAroundTheThumb)
                    {
                        // The image is sized in physical pixels, e.g. 85×100 at scale 2 is
                        // 170×200, and filled black before the transform.
                        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) size.x * scale), juce::roundToInt ((float) size.y * scale), true);
                        juce::Graphics g (image);
                        g.fillAll (colours::black);
                        g.addTransform (juce::AffineTransform::scale (scale));
                        // The clip is added after the scale transform, so the logical square
                        // covers its scaled pixels.
                        if (onlyAroundTheThumb)
                            g.reduceClipRegion (repainted);
                        look.drawRotarySlider (g, 0, 0, size.x, size.y, position, rotary.startAngleRadians, rotary.endAngleRadians, knob);
                        return image;
                    };
                    const auto countDifferent = [&] (const juce::Image& expected, const juce::Image& actual, juce::Rectangle<int> area)
                    {
                        int different = 0;
                        for (int y = area.getY(); y < area.getBottom(); ++y)
                            for (int x = area.getX(); x < area.getRight(); ++x)
                            {
                                const auto a = expected.getPixelAt (x, y), b = actual.getPixelAt (x, y);
                                // The largest of the three channel differences; alpha is not
                                // compared.
                                const int d = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                                          std::abs (a.getBlue() - b.getBlue()) });
                                // A pixel counts as different only when some channel is off by
                                // more than 24 of 255.
                                different += d > 24 ? 1 : 0;
                            }
                        return different;
                    };
                    // The reference is always drawn whole, so a partial repaint must match the
                    // full drawing inside its square.
                    const auto expected = draw (framework, false);
                    const auto where = juce::String (size.x) + " wide, scale " + juce::String (scale) + ", enabled " + (enabled ? "yes" : "no")
                                       + ", at " + juce::String (position);
                    EXPECT_LE (countDifferent (expected, draw (stored, false), expected.getBounds()), 2) << where;
                    // The square is scaled to pixels and cut to the image, since near the edge it
                    // can stick out of it.
                    const auto pixels = (repainted.toFloat() * scale).getSmallestIntegerContainer().getIntersection (expected.getBounds());
                    EXPECT_LE (countDifferent (expected, draw (stored, true), pixels), 2) << where << ", around the thumb";
                }
}

TEST_F (EditorFixture, CurvePreviewOfAmountZeroIsTheDiagonal)
{
    // Opens the settings on the filter page, where the curve box is drawn.
    editor->toggleSettingsOpen();
    editor->showSettingsPage (VantrelAudioProcessorEditor::filterSettingsPage);
    const auto box = layout::filter::lowCurveBox;
    // t runs along the box's diagonal from its bottom left (0) to its top right (1); t = 0.5 is
    // the box's centre, mapped to editor pixels.
    const auto pointOn = [&] (float t) { return editorPointOfLogical ({ box.getX() + juce::roundToInt (t * (float) box.getWidth()),
                                                                        box.getBottom() - juce::roundToInt (t * (float) box.getHeight()) }); };
    // At amount 0 the diagonal's pixels are bright at all three points.
    auto image = snapshot();
    for (float t : { 0.3f, 0.5f, 0.7f })
        EXPECT_GT (image.getPixelAt (pointOn (t).x, pointOn (t).y).getBrightness(), 0.7f) << t;

    // Amount 1 bows the curve up: the middle of the diagonal is dark apart from the dim guide.
    editor->getFilterSettingsPage().lowCurveLabel.setText ("1", juce::sendNotificationSync);
    // Synchronous notification, so the label has written the parameter before it is read.
    EXPECT_NEAR (parameterValue (ids::lowCurve), 0.08f, 1.0e-6f);
    image = snapshot();
    // With the curve bowed away, the diagonal's midpoint stays under 0.6.
    EXPECT_LT (image.getPixelAt (pointOn (0.5f).x, pointOn (0.5f).y).getBrightness(), 0.6f);
}

TEST_F (EditorFixture, DisabledResonanceKnobDrawsNoValueArcAndAFadedRing)
{
    editor->toggleSettingsOpen();
    editor->showSettingsPage (VantrelAudioProcessorEditor::filterSettingsPage);
    auto& knob = editor->getFilterSettingsPage().resonanceKnob;
    // At the maximum the value arc is drawn in full, so its absence when disabled shows clearly.
    knob.setValue (knob.getMaximum(), juce::sendNotificationSync);

    // Drawn alone on a transparent image, so that alpha shows what is faded.
    const auto opaquePixels = [&knob]
    {
        // The snapshot is cleared to transparent first, so every alpha comes from the knob's
        // drawing alone.
        const auto image = knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
        int count = 0;
        float strongest = 0.0f;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const float alpha = image.getPixelAt (x, y).getFloatAlpha();
                strongest = std::max (strongest, alpha);
                // Only pixels above 0.7 alpha count as opaque.
                count += alpha > 0.7f ? 1 : 0;
            }
        return std::pair { count, strongest };
    };
    const auto [enabledCount, enabledAlpha] = opaquePixels();
    EXPECT_GT (enabledCount, 300); // the full value arc at the maximum
    EXPECT_GT (enabledAlpha, 0.95f);

    knob.setEnabled (false);
    const auto [disabledCount, disabledAlpha] = opaquePixels();
    // Track and thumb at 38 % each: only where the thumb covers the track does it reach 62 %.
    EXPECT_EQ (disabledCount, 0);
    // Two 38 % layers combine to 1 − 0.62 × 0.62 ≈ 0.616, which stays under the 0.7 threshold, so
    // the count is 0.
    EXPECT_NEAR (disabledAlpha, 1.0f - 0.62f * 0.62f, 0.02f);
}

TEST_F (EditorFixture, GainKnobTextAtUnityJustBelowAndAtTheBottom)
{
    auto& knob = editor->getFilterSettingsPage().outputGainKnob;
    // The infinity sign, written as UTF-8 bytes.
    const juce::String infinity = juce::String::fromUTF8 ("\xe2\x88\x9e");
    setParameter (ids::outputGain, 0.0f);
    // The parameter at 0 shows the infinity sign alone, at −1 a minus and the sign, and just below
    // 0 a number starting "-0.0".
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), infinity);
    setParameter (ids::outputGain, -0.0701f);
    EXPECT_TRUE (knob.getTextFromValue (knob.getValue()).startsWith ("-0.0")) << knob.getTextFromValue (knob.getValue());
    setParameter (ids::outputGain, -1.0f);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "-" + infinity);

    // Typed entries set the parameter through the knob.
    EXPECT_DOUBLE_EQ (knob.getValueFromText ("-inf"), -1.0);
    // Typed "+10 dB" reads back as 0.535, within 1e-9.
    EXPECT_NEAR (knob.getValueFromText ("+10 dB"), 0.535, 1e-9);
}

TEST_F (EditorFixture, CrossoverLabelsClampAndWriteTheParameters)
{
    editor->toggleSettingsOpen();
    auto& page = editor->getEqSettingsPage();
    page.lowMidSplitLabel.setText ("50", juce::sendNotificationSync);
    // 50 is raised to 70, and the label is rewritten with the value kept.
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 70.0f);
    EXPECT_EQ (page.lowMidSplitLabel.getText(), "70");
    page.midHighSplitLabel.setText ("20 kHz", juce::sendNotificationSync);
    // 20 kHz is lowered to 12000.
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 12000.0f);
    // With the mid-high split at 1k, a low-mid split of 1500 ends at 950, below it.
    page.midHighSplitLabel.setText ("1k", juce::sendNotificationSync);
    page.lowMidSplitLabel.setText ("1500", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameterValue (ids::lowMidSplit), 950.0f);
    EXPECT_EQ (page.lowMidSplitLabel.getText(), "950");
    // Unreadable text reads as 0 and is clamped; the parameter's own range has the last word.
    page.midHighSplitLabel.setText ("abc", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameterValue (ids::midHighSplit), 1000.0f);
    EXPECT_EQ (page.midHighSplitLabel.getText(), "1000");

    // The ceiling writes the editor's held settings, not a parameter: 30000 becomes 24000 and 5000
    // becomes 8000.
    page.ceilingLabel.setText ("30000", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (editor->getHeldSettings().highDisplayFreq, 24000.0f);
    EXPECT_EQ (page.ceilingLabel.getText(), "24000");
    page.ceilingLabel.setText ("5000", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (editor->getHeldSettings().highDisplayFreq, 8000.0f);
}

TEST_F (EditorFixture, SettingsLabelsAndSlopeReachTheProcessor)
{
    editor->toggleSettingsOpen();
    auto& page = editor->getEqSettingsPage();
    page.midFloorLabel.setText ("3", juce::sendNotificationSync);
    // Typed 3 comes out as a floor of 6, shown with its minus sign and stored as 6 dB of
    // attenuation.
    EXPECT_EQ (page.midFloorLabel.getText(), "-6.0");
    EXPECT_FLOAT_EQ (processor.eqSettings.midAttenuation.load(), 6.0f);
    // A floor is a depth: typed with or without its minus sign or unit it means the same floor.
    for (const auto* typed : { "-45", "-45.0", "45 dB", "-45 dB", "45" })
    {
        // Reset to 20 first, so each typed form is a real change.
        page.lowFloorLabel.setText ("20", juce::sendNotificationSync);
        page.lowFloorLabel.setText (typed, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (processor.eqSettings.lowAttenuation.load(), 45.0f) << typed;
        EXPECT_EQ (page.lowFloorLabel.getText(), "-45.0") << typed;
    }
    page.lowOverlapLabel.setText ("150", juce::sendNotificationSync);
    // Overlap 150 is cut to 100; −5 is raised to 0 in both the processor and the held settings.
    EXPECT_FLOAT_EQ (processor.eqSettings.lowOverlap.load(), 100.0f);
    EXPECT_EQ (page.lowOverlapLabel.getText(), "100.0"); // what the EQ applies, not what was typed
    page.highOverlapLabel.setText ("-5", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.eqSettings.highOverlap.load(), 0.0f);
    EXPECT_FLOAT_EQ (editor->getHeldSettings().eq.overlap[2], 0.0f);
    page.overlapSlopeCombo.setSelectedId (24, juce::sendNotificationSync);
    // The combo's selected id is written as the slope, to the processor and to the held settings
    // alike.
    EXPECT_EQ (processor.eqSettings.overlapSlope.load(), 24);
    EXPECT_EQ (editor->getHeldSettings().eq.overlapSlope, 24);

    // A reopened editor shows what the processor holds.
    openEditor();
    // The fresh editor reads these back from the processor.
    EXPECT_EQ (editor->getEqSettingsPage().midFloorLabel.getText(), "-6.0");
    EXPECT_EQ (editor->getEqSettingsPage().overlapSlopeCombo.getSelectedId(), 24);
}

TEST_F (EditorFixture, EveryPageDrawsAtBothScales)
{
    // Page −1 is the main page, 0 and 1 are settings pages, and 2 is the program settings page.
    for (int percent : { 100, 200 })
        for (int page = -1; page < 3; ++page)
        {
            // A fresh editor on each pass, so no navigation carries over from the last.
            openEditor();
            editor->setEditorUiScalePercent (percent);
            editor->setShowMainResonanceUi (true);
            if (page == 2)
                editor->navigateToProgramSettingsPage();
            else if (page >= 0)
            {
                editor->toggleSettingsOpen();
                editor->showSettingsPage (page);
            }
            const auto image = snapshot();
            // The logical width is 400, so 200 % gives an 800-pixel image.
            EXPECT_EQ (image.getWidth(), 400 * percent / 100);
            // Something is drawn on every page, in the canvas's upper half as well as its lower half.
            EXPECT_GT (averageBrightness (image, image.getBounds().withHeight (image.getHeight() / 2)), 0.01f) << page;
            EXPECT_GT (averageBrightness (image, image.getBounds().withTrimmedTop (image.getHeight() / 2)), 0.01f) << page;
        }
}
} // namespace
} // namespace vantrel::test
