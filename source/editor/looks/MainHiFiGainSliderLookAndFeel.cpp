/*
 * Draws the main gain strip's meter section, and the hi-fi gain slider as a thin track with a
 * round thumb. drawMainGainMeterSection paints in layers: background image, IN/OUT labels, level
 * fill, overshoot, zero marker, HOLD button, readouts, scale, and a veil when disabled. It returns
 * the text and hit box of each readout it drew, for the caller's click handling. The strip's
 * background is one stored image, remade only when its geometry or the pixel scale changes, and
 * copied back through drawImagePart so a meter tick redraws only the clipped part. Labels, the
 * HOLD button and the scale labels are skipped when the clip does not reach them.
 */
#include "editor/looks/MainHiFiGainSliderLookAndFeel.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/looks/ImageParts.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/strip/MeterScale.h"

#include <cmath>

namespace vantrel
{
namespace
{
const juce::Colour kLevel { 0xff3d8c5a };
const juce::Colour kOvershoot { 0xffe04040 };
const juce::Colour kHoldOn { 0x8c8a5a2a };
const juce::Colour kReadoutRed { 0xffff6666 };
constexpr float kSmallTextHeight = 8.5f;
// The gap between the bar's ends and the level and overshoot readouts.
constexpr float kReadoutInset = 4.0f;

// Text with a dark shadow half a unit down and right, as the readouts are drawn; laid out once
// for both.
void drawShadowedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
                       juce::Colour colour)
{
    // Nothing is laid out when the text is empty or neither the text nor its shadow would touch
    // the clip; the union covers the shadow's half-unit offset.
    if (text.isEmpty() || ! g.clipRegionIntersects (area.getUnion (area.translated (0.5f, 0.5f)).getSmallestIntegerContainer()))
        return;
    juce::GlyphArrangement glyphs;
    // Laid out at the origin within the area's width, cut short without an ellipsis if too long,
    // then justified into the area.
    glyphs.addCurtailedLineOfText (g.getCurrentFont(), text, 0.0f, 0.0f, area.getWidth(), false);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
    g.setColour (colours::black.withAlpha ((juce::uint8) 0x8c));
    glyphs.draw (g, juce::AffineTransform::translation (0.5f, 0.5f));
    g.setColour (colour);
    glyphs.draw (g);
}
} // namespace

int MainHiFiGainSliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    // The thumb radius comes from the strip layout, the same value drawLinearSlider draws the
    // thumb with.
    return layout::strip::thumbRadius;
}

void MainHiFiGainSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                                      float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    const float radius = (float) layout::strip::thumbRadius;
    const float centreY = area.getCentreY();
    // The track reaches 6 past the thumb's travel at both ends.
    const float trackInset = 6.0f - radius;
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.drawLine (area.getX() + trackInset, centreY, area.getRight() - trackInset, centreY, 1.0f);

    const auto thumb = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre ({ sliderPos, centreY });
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (thumb);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    // The rim is inset half a unit so its one-unit line stays within the filled circle.
    g.drawEllipse (thumb.reduced (0.5f), 1.0f);
}

void MainHiFiGainSliderLookAndFeel::drawBackground (juce::Graphics& g, const MeterSection& m)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // One unit larger all round than the inner box, so the outline's smoothing is kept in the
    // image.
    const auto area = m.inner.expanded (1.0f);
    // Remade when the pixel scale, the inner box or the bar changes; otherwise each paint only
    // copies the clipped part.
    if (background.isNull() || scale != backgroundScale || m.inner != backgroundInner || m.bar != backgroundBar)
    {
        backgroundScale = scale;
        backgroundInner = m.inner;
        backgroundBar = m.bar;
        // Rounded to whole pixels, at least 1×1: a 200.5×40 area at scale 1.5 gives 301×60.
        background = juce::Image (juce::Image::RGB, std::max (1, juce::roundToInt (area.getWidth() * scale)),
                                  std::max (1, juce::roundToInt (area.getHeight() * scale)), true);
        juce::Graphics image (background);
        image.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
        // The image is opaque RGB, so it is filled black first and the rounded corners show the
        // page's black.
        image.fillAll (colours::black);
        image.setGradientFill (juce::ColourGradient (colours::white.withAlpha ((juce::uint8) 0x24), m.inner.getX(), m.inner.getY(),
                                                     colours::black.withAlpha ((juce::uint8) 0x61), m.inner.getX(), m.inner.getBottom(), false));
        image.fillRoundedRectangle (m.inner, 4.0f);
        image.setColour (colours::white.withAlpha ((juce::uint8) 0x40));
        image.drawRoundedRectangle (m.inner, 4.0f, 1.0f);
        image.setColour (colours::black.withAlpha ((juce::uint8) 0xb2));
        image.fillRoundedRectangle (m.bar, 2.0f);
        image.setColour (colours::white.withAlpha ((juce::uint8) 0x24));
        // A faint one-unit line down the bar's left edge, one unit short of its top and bottom.
        image.drawLine (m.bar.getX() + 0.5f, m.bar.getY() + 1.0f, m.bar.getX() + 0.5f, m.bar.getBottom() - 1.0f, 1.0f);
    }
    g.setOpacity (1.0f);
    drawImagePart (g, background, area, scale, area.getSmallestIntegerContainer());
}

MainHiFiGainSliderLookAndFeel::DrawnReadouts MainHiFiGainSliderLookAndFeel::drawMainGainMeterSection (juce::Graphics& g, const MeterSection& m)
{
    DrawnReadouts drawn;
    const auto& bar = m.bar;

    // The strip's background and the empty bar, on black: the strip covers its whole area.
    drawBackground (g, m);

    // IN over OUT, the selected one bold and white. (A meter tick repaints the bar only: what lies
    // outside it is not drawn then.)
    if (g.clipRegionIntersects (m.sideColumn.getSmallestIntegerContainer()))
    {
        const auto dim = colours::white.withAlpha ((juce::uint8) 0x73);
        auto side = m.sideColumn;
        // The top half of the side column holds IN and the rest holds OUT.
        const auto inArea = side.removeFromTop (side.getHeight() * 0.5f);
        g.setFont (VantrelLookAndFeel::font (kSmallTextHeight, m.inputSelected));
        g.setColour (m.inputSelected ? colours::white : dim);
        g.drawText ("IN", inArea, juce::Justification::centred, false);
        g.setFont (VantrelLookAndFeel::font (kSmallTextHeight, ! m.inputSelected));
        g.setColour (m.inputSelected ? dim : colours::white);
        g.drawText ("OUT", side, juce::Justification::centred, false);
    }

    const float zero = m.zeroPosition;
    const auto xOf = [&bar, zero] (float db) { return bar.getX() + meterscale::meterPositionOfDb (db, zero) * bar.getWidth(); };
    // 0 dB sits at `zero` of the bar's width: with zero 0.8 on a 200-wide bar at x 10, zeroX is
    // 170.
    const float zeroX = bar.getX() + zero * bar.getWidth();

    // The level never passes the 0 dB point; above it the overshoot takes over.
    if (! m.levels.silent())
    {
        const auto fillTo = [&g, &bar] (float from, float to, juce::Colour colour)
        {
            if (to > from)
            {
                g.setColour (colour);
                g.fillRect (juce::Rectangle<float>::leftTopRightBottom (from, bar.getY() + 1.0f, to, bar.getBottom() - 1.0f));
            }
        };
        const float rmsX = std::min (xOf (m.levels.rmsDb), zeroX);
        const float peakX = std::min (xOf (m.levels.peakDb), zeroX);
        const auto bright = kLevel.withMultipliedBrightness (1.18f);
        // With peak shown, RMS is a dim fill and the span from RMS to peak is bright; otherwise
        // RMS alone is bright. A peak below RMS adds nothing, as fillTo needs `to` past `from`.
        if (m.showPeak)
        {
            fillTo (bar.getX(), rmsX, kLevel.withMultipliedBrightness (0.42f).withAlpha ((juce::uint8) 0x8c));
            fillTo (rmsX, peakX, bright);
        }
        else
        {
            fillTo (bar.getX(), rmsX, bright);
        }
    }

    if (m.overshootDb > 0.02f)
    {
        // Starts 1.25 before the zero point so it meets the level fill without a gap, is cut to
        // the bar, and spans of 0.2 or less are skipped.
        const float from = std::max (zeroX - 1.25f, bar.getX());
        const float to = std::min (xOf (m.overshootDb), bar.getRight());
        if (to - from > 0.2f)
        {
            const float indication = m.clipGlow > 0.02f ? 0.15f : 0.0f;
            // Strength adds a 0.15 step once the glow passes 0.02, 0.85 of the glow, and the
            // overshoot over 14 dB (at most 1), clamped to 1; 7 dB with no glow gives 0.5 and an
            // alpha of 0.71.
            const float strength = juce::jlimit (0.0f, 1.0f, indication + 0.85f * m.clipGlow + std::min (m.overshootDb / 14.0f, 1.0f));
            g.setColour (kOvershoot.withAlpha (0.42f + 0.58f * strength));
            g.fillRect (juce::Rectangle<float>::leftTopRightBottom (from, bar.getY() + 1.0f, to, bar.getBottom() - 1.0f));
        }
    }

    // Snapped to a pixel centre so the thin marker stays sharp: a zero point at 170.3 gives
    // floor(169.8) + 0.5 = 169.5.
    const float markerX = std::floor (zero * bar.getWidth() + bar.getX() - 0.5f) + 0.5f;
    g.setColour (colours::white.withAlpha ((juce::uint8) 0xe0));
    g.drawLine (markerX, bar.getY(), markerX, bar.getBottom(), 0.85f);

    if (g.clipRegionIntersects (m.holdButton.getSmallestIntegerContainer()))
    {
        // A warm tint while hold is on, translucent black while it is off.
        g.setColour (m.hold ? kHoldOn : colours::black.withAlpha ((juce::uint8) 0x73));
        g.fillRoundedRectangle (m.holdButton, 2.0f);
        g.setFont (VantrelLookAndFeel::font (kSmallTextHeight, m.hold));
        g.setColour (colours::white.withAlpha ((juce::uint8) (m.hold ? 0xf2 : 0xbf)));
        g.drawText ("HOLD", m.holdButton, juce::Justification::centred, false);
    }

    // The level readout, left in the bar; a click on it switches Peak and RMS.
    if (! m.levels.silent())
    {
        // The font follows the bar: one less than its height, kept between 10.5 and 19.
        const auto font = VantrelLookAndFeel::font (juce::jlimit (10.5f, 19.0f, bar.getHeight() - 1.0f), true);
        drawn.levelText = meterscale::levelReadoutText (m.showPeak, m.showPeak ? m.levels.peakDb : m.levels.rmsDb);
        const float width = font.getStringWidthFloat (drawn.levelText);
        // Texts under 18 wide get a fixed 30-wide box; longer ones get their width plus 10, never
        // wider than the bar less both insets.
        const float boxWidth = width < 18.0f ? 30.0f : std::min (bar.getWidth() - 2.0f * kReadoutInset, width + 10.0f);
        g.setFont (font);
        drawShadowedText (g, drawn.levelText, bar.reduced (kReadoutInset, 0.0f), juce::Justification::centredLeft,
                          colours::white.withAlpha ((juce::uint8) 0xf7));
        // Grown for an easier hit, but never into the IN / OUT column beside the bar.
        drawn.levelBox = bar.withWidth (boxWidth).expanded (2.0f).withLeft (bar.getX());
    }

    // How far the output went over, right in the bar; a click on it clears it.
    if (m.overshootReadoutDb.has_value())
    {
        const auto font = VantrelLookAndFeel::font (juce::jlimit (8.0f, 11.0f, bar.getHeight() - 2.0f), true);
        drawn.overshootText = meterscale::overshootReadoutText (*m.overshootReadoutDb);
        g.setFont (font);
        drawShadowedText (g, drawn.overshootText, bar.reduced (kReadoutInset, 0.0f), juce::Justification::centredRight, kReadoutRed);
        const float width = font.getStringWidthFloat (drawn.overshootText) + 2.0f * kReadoutInset;
        // The hit box spans the text plus both insets, measured back from the bar's right end.
        drawn.overshootBox = bar.withLeft (bar.getRight() - width);
    }

    // The scale, shared with the fader: its ticks at the bar's foot, its labels under it.
    const auto scaleColour = colours::white.withAlpha ((juce::uint8) 0xa6);
    // Labels are drawn only if the clip reaches the label row widened by 14 on each side, as each
    // label is 28 wide and centred on its tick; the ticks are drawn on every paint.
    const bool labels = g.clipRegionIntersects (m.labelRow.expanded (14.0f, 0.0f).getSmallestIntegerContainer());
    // The label font is at most 6.5, or one less than the row's height if that is smaller.
    g.setFont (VantrelLookAndFeel::font (std::min (m.labelRow.getHeight() - 1.0f, 6.5f)));
    for (float db : meterscale::kScaleMarksDb)
    {
        const float x = xOf (db);
        g.setColour (scaleColour);
        g.drawLine (x, bar.getBottom() - 3.0f, x, bar.getBottom(), 0.9f);
        if (labels)
            g.drawText (meterscale::scaleLabelText (db), juce::Rectangle<float> (x - 14.0f, m.labelRow.getY(), 28.0f, m.labelRow.getHeight()),
                        juce::Justification::centred, false);
    }

    if (! m.enabled)
    {
        // Drawn last, so the faint black veil dims everything in the inner box beneath it.
        g.setColour (colours::black.withAlpha ((juce::uint8) 0x1a));
        g.fillRoundedRectangle (m.inner, 4.0f);
    }
    // Readouts skipped above leave their fields of `drawn` as constructed.
    return drawn;
}
} // namespace vantrel
