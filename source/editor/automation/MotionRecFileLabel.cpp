/*
 * Shows a file name with its ".more" extension stripped, in the largest font that fits the box, or
 * a smaller one when the name is too wide. When even the smallest font cannot fit the name, the
 * pointer's position across the box scrolls it sideways. setFileName and resized both go through
 * fitFont, which stores the font and the text's width. paint and mouseMove read those stored
 * values, and paint draws the text shifted left by scrollOffset. A new name or the pointer leaving
 * the box puts the offset back to zero.
 */
#include "editor/automation/MotionRecFileLabel.h"

#include "automation/MotionRecFile.h"
#include "editor/Colours.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
namespace
{
constexpr float kSmallestFontHeight = 6.0f;
constexpr float kShrinkStep = 0.94f;
constexpr int kMaximumShrinkSteps = 16;
constexpr float kTextBoxPadding = 4.0f;
const juce::Colour kTextColour = colours::white.withAlpha ((juce::uint8) 0xc7);
} // namespace

float motionRecFontHeightForName (const juce::String& name, float areaWidth, float areaHeight)
{
    // The start is 2 below the area's height, and at least 1. For a height of 20 it starts at 18
    // and shrinks to 16.92, then 15.90, and so on. After all 16 steps it would be about 6.69, so
    // the loop can end above the smallest height while the name is still too wide.
    float height = std::max (areaHeight, 3.0f) - 2.0f;
    for (int step = 0; step < kMaximumShrinkSteps && height > kSmallestFontHeight; ++step)
    {
        if (VantrelLookAndFeel::font (height).getStringWidthFloat (name) <= areaWidth)
            break;
        height *= kShrinkStep;
    }
    // When shrinking ends below 6, the result is raised back to 6.
    return std::max (height, kSmallestFontHeight);
}

void MotionRecFileLabel::setFileName (const juce::String& fileName)
{
    const auto stripped = motionRecStripMoreExtension (fileName);
    // The same name again keeps its scroll position and causes no repaint.
    if (stripped == text)
        return;
    text = stripped;
    scrollOffset = 0.0f;
    fitFont();
    repaint();
}

juce::Rectangle<float> MotionRecFileLabel::textArea() const
{
    // fitFont, paint and mouseMove all use this inset area (2 from each side, 1 from top and
    // bottom), so the fit, the drawing and the scroll range agree.
    return getLocalBounds().toFloat().reduced (2.0f, 1.0f);
}

void MotionRecFileLabel::fitFont()
{
    const auto area = textArea();
    font = VantrelLookAndFeel::font (motionRecFontHeightForName (text, area.getWidth(), area.getHeight()));
    textWidth = font.getStringWidthFloat (text);
}

void MotionRecFileLabel::resized()
{
    fitFont();
}

void MotionRecFileLabel::paint (juce::Graphics& g)
{
    const auto area = textArea();
    if (area.isEmpty() || text.isEmpty())
        return;
    // The text box may start left of the area and run past its right edge; the clip hides whatever
    // is scrolled out.
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (kTextColour);
    g.setFont (font);
    g.drawText (text, juce::Rectangle<float> (area.getX() - scrollOffset, area.getY(), textWidth + kTextBoxPadding, area.getHeight()),
                juce::Justification::centredLeft, false);
}

void MotionRecFileLabel::mouseMove (const juce::MouseEvent& e)
{
    const auto area = textArea();
    if (area.isEmpty() || text.isEmpty() || textWidth <= area.getWidth())
    {
        setScrollOffset (0.0f);
        return;
    }
    // For a box 100 wide, the area is 96 wide. With a text width of 150 the scroll range is 150 -
    // 96 + 4 = 58. A pointer at x 50 gives 0.5 × 58 = 29.
    const float along = juce::jlimit (0.0f, 1.0f, e.position.x / (float) getWidth());
    setScrollOffset (along * (textWidth - area.getWidth() + kTextBoxPadding));
}

void MotionRecFileLabel::mouseExit (const juce::MouseEvent&)
{
    setScrollOffset (0.0f);
}

void MotionRecFileLabel::setScrollOffset (float offset)
{
    // When the name fits, every move asks for 0, and this check avoids repainting each time.
    if (offset == scrollOffset)
        return;
    scrollOffset = offset;
    repaint();
}
} // namespace vantrel
