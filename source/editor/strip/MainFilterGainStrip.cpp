/*
 * Owns the output gain fader and its readout label, and draws the level meter above them from a
 * LevelMeterState. Each timer tick, updateMeter loads the levels the audio thread published and
 * feeds them to the meter on the clockMs clock. It repaints the bar only when the MeterSection it
 * would draw differs from the one last painted. paint keeps that section and the look's drawn
 * readout rectangles, and mouseDown tests clicks against those rectangles, so clicks follow the
 * last paint. The fader is bound to the output gain parameter through an attachment.
 */
#include "editor/strip/MainFilterGainStrip.h"

#include "editor/Colours.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/strip/MeterScale.h"
#include "editor/tooltips/TooltipTexts.h"
#include "params/ParameterIds.h"

namespace vantrel
{
namespace
{
constexpr float kReadoutGlow = 0.06f; // a fresh clip shows "+0.0 dB" while the level sits at full scale
// Height of the scale labels' row, which starts one pixel below the bar.
constexpr int kLabelRowHeight = 7;
constexpr int kRecaptureBottom = 25;  // presses on the bar above this recapture a hold
} // namespace

MainFilterGainStrip::MainFilterGainStrip (juce::AudioProcessorValueTreeState& state, Meters m, MainHiFiGainSliderLookAndFeel& l)
    : look (l), meters (m)
{
    // It paints its whole area, on the canvas's black: what lies behind need not be drawn.
    setOpaque (true);
    fader.setLookAndFeel (&look);
    fader.getProperties().set ("midiLearnId", ids::outputGain);
    fader.setTooltip (tooltiptexts::outputGain);
    addAndMakeVisible (fader);
    faderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids::outputGain, fader);
    // After the attachment, which installs the parameter's own text functions.
    fader.textFromValueFunction = [] (double value) { return editortext::outputGainText (value); };
    fader.valueFromTextFunction = [] (const juce::String& text) { return editortext::outputGainFromText (text); };
    // The fader's readout requests go to dragReadout, which the owner places on the page.
    fader.onReadout = [this] (bool show, const juce::String& text) { showDragReadout (show, text); };

    dragReadout.setFont (VantrelLookAndFeel::font (12.0f));
    dragReadout.setJustificationType (juce::Justification::centred);
    dragReadout.setMinimumHorizontalScale (0.7f);
    dragReadout.setColour (juce::Label::backgroundColourId, colours::black);
    dragReadout.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    dragReadout.setColour (juce::Label::textColourId, colours::white);
    // The label takes no clicks, so it never holds the pointer away from what lies under it.
    dragReadout.setInterceptsMouseClicks (false, false);
    dragReadout.setTooltip (tooltiptexts::outputGain);
}

MainFilterGainStrip::~MainFilterGainStrip()
{
    // The attachment is dropped first, then the look is taken off, so the fader keeps no pointer
    // to a look that can be destroyed before it.
    faderAttachment.reset();
    fader.setLookAndFeel (nullptr);
}

juce::Rectangle<int> MainFilterGainStrip::sideColumn() const
{
    using namespace layout::strip;
    return { inset, inset + barTop, columnWidth, barHeight };
}

juce::Rectangle<int> MainFilterGainStrip::holdButton() const
{
    using namespace layout::strip;
    // The drawn button stops an inset short of the right edge, while holdHitArea covers the
    // column's full width.
    return { getWidth() - columnWidth, inset + barTop, columnWidth - inset, barHeight };
}

juce::Rectangle<int> MainFilterGainStrip::holdHitArea() const
{
    using namespace layout::strip;
    return { getWidth() - columnWidth, inset + barTop, columnWidth, barHeight };
}

juce::Rectangle<int> MainFilterGainStrip::meterBar() const
{
    using namespace layout::strip;
    // The bar runs between the fader's side margins; its width is clamped at 0 on a narrow strip.
    return { faderX, inset + barTop, std::max (0, getWidth() - 2 * faderX), barHeight };
}

float MainFilterGainStrip::zeroDbPosition() const
{
    // Measured along the bar itself, so that the mark lands on the canvas centre, over the
    // fader's 0 dB, although the bar starts and ends wider than the fader's track.
    float position = (float) meterscale::kUnityProportion;
    // Without a parent there is no canvas to measure against, so the unity proportion stands.
    if (getParentComponent() != nullptr)
    {
        const auto bar = meterBar();
        position = meterscale::proportionAlong (layout::kCanvasWidth * 0.5f, (float) (getX() + bar.getX()), (float) bar.getWidth());
    }
    // Clamped so the mark never sits on the bar's very ends.
    return juce::jlimit (0.02f, 0.98f, position);
}

void MainFilterGainStrip::resized()
{
    using namespace layout::strip;
    const int top = inset + barTop + barHeight + faderGap;
    fader.setBounds (faderX, top, std::max (0, getWidth() - 2 * faderX), std::max (0, getHeight() - inset - bottomMargin - top));
}

void MainFilterGainStrip::updateMeter (float glow)
{
    LevelMeterState::Readings readings;
    // Each reading is loaded on its own, so one tick may combine values of different blocks.
    readings.inputPeak = meters.levels.inputPeak.load (std::memory_order_relaxed);
    readings.outputPeak = meters.levels.outputPeak.load (std::memory_order_relaxed);
    readings.inputRms = meters.levels.inputRms.load (std::memory_order_relaxed);
    readings.outputRms = meters.levels.outputRms.load (std::memory_order_relaxed);
    readings.overshootPeak = meters.levels.outputOvershootPeak.load (std::memory_order_relaxed);
    readings.clipModeIndex = meters.clipModeIndex.load (std::memory_order_relaxed);
    meter.update (readings, clockMs());
    // In steps of the colours it sets, so that a fading glow comes to rest.
    clipGlow = std::isfinite (glow) ? std::round (juce::jlimit (0.0f, 1.0f, glow) * 255.0f) / 255.0f : 0.0f;
    // Only the bar moves with the levels; the rest changes with a click. A bar that would look
    // the same (silence, a held reading) costs no frame.
    if (meterSection() != painted)
        repaint (meterBar());
}

void MainFilterGainStrip::clearOvershoot()
{
    meter.clearOvershoot();
    repaint();
}

MainHiFiGainSliderLookAndFeel::MeterSection MainFilterGainStrip::meterSection() const
{
    using namespace layout::strip;
    MainHiFiGainSliderLookAndFeel::MeterSection section;
    section.inner = getLocalBounds().reduced (inset).toFloat();
    section.sideColumn = sideColumn().toFloat();
    section.holdButton = holdButton().toFloat();
    section.bar = meterBar().toFloat();
    section.labelRow = section.bar.withY (section.bar.getBottom() + 1.0f).withHeight ((float) kLabelRowHeight);
    section.zeroPosition = zeroDbPosition();
    section.inputSelected = meter.side() == LevelMeterState::Side::input;
    section.showPeak = meter.isShowingPeak();
    section.hold = meter.isHolding();
    section.enabled = isEnabled();
    section.levels = meter.shownLevels();
    // While holding, the held overshoot shows; otherwise the current one shows.
    section.overshootDb = meter.isHolding() ? meter.overshootDb() : meter.currentOvershootDb();
    if (meter.isOvershootShown())
        section.overshootReadoutDb = meter.overshootDb();
    else if (! meter.isHolding() && clipGlow > kReadoutGlow && meter.displayedLevelDb() >= 0.0f)
        section.overshootReadoutDb = 0.0f;
    section.clipGlow = clipGlow;
    return section;
}

void MainFilterGainStrip::paint (juce::Graphics& g)
{
    // Kept so updateMeter can skip repaints and mouseDown can find the readouts where they were
    // drawn.
    painted = meterSection();
    drawn = look.drawMainGainMeterSection (g, painted);
}

void MainFilterGainStrip::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const int x = e.getPosition().x, y = e.getPosition().y, w = getWidth();
    using namespace layout::strip;
    const int barBottom = inset + barTop + barHeight;
    // The order decides overlaps. The readouts come first, then HOLD, then the IN / OUT column
    // left of the fader from the inset to the bar's bottom. Last comes a recapture on the bar's
    // upper part while holding; any other press returns without a repaint.
    if (drawn.overshootBox.contains (p))
        meter.clearOvershoot();
    else if (drawn.levelBox.contains (p))
        meter.toggleShowPeak();
    else if (holdHitArea().contains (e.getPosition()))
        meter.toggleHold();
    else if (x < faderX && y >= inset && y < barBottom)
        meter.toggleSide();
    else if (meter.isHolding() && x >= faderX && x < w - faderX && y >= inset + barTop && y < kRecaptureBottom)
        meter.recapture();
    else
        return;
    repaint();
}

std::optional<HoverText> MainFilterGainStrip::areaTooltipAt (juce::Point<int> d) const
{
    using namespace layout::strip;
    const int w = getWidth();
    const int top = inset + barTop;
    // Only the bar's rows have tips; from there the side column, HOLD and the bar are tried in
    // that order.
    if (d.y < top || d.y > top + barHeight - 1)
        return std::nullopt;
    if (d.x >= 0 && d.x <= columnWidth)
        return HoverText { tooltiptexts::meterSide, { 0, top, faderX, barHeight } };
    if (holdHitArea().contains (d))
        return HoverText { tooltiptexts::meterHold, holdButton() };
    if (d.x >= faderX && d.x < w - faderX)
        return HoverText { tooltiptexts::levelMeter, meterBar() };
    return std::nullopt;
}

void MainFilterGainStrip::showDragReadout (bool show, const juce::String& text)
{
    if (show)
    {
        dragReadout.setText (text, juce::dontSendNotification);
        // Shown only while the strip itself shows; toFront without focus leaves the keyboard focus
        // where it is.
        dragReadout.setVisible (isVisible());
        dragReadout.toFront (false);
    }
    else
    {
        dragReadout.setVisible (false);
    }
}
} // namespace vantrel
