/*
 * Draws text along a circular arc. It measures each glyph's advance, centres the text's whole
 * advance within the arc's length, and turns each character's arc distance into an angle from 12
 * o'clock. Each character is then drawn rotated about its point on the circle.
 */
#include "editor/controls/ArcText.h"

#include <cmath>

namespace vantrel
{
namespace
{
// Clockwise from 12 o'clock.
constexpr float kArcStart = 4.9741883f;
constexpr float kArcEnd = 7.592182f;
} // namespace

void drawTextOnArc (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                    juce::Point<float> centre, float radius)
{
    if (text.isEmpty() || radius <= 0.0f)
        return;

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, glyphs, offsets);
    // Offsets hold one more entry than glyphs (the end of the last one), so at most size - 1
    // characters are placed.
    const int count = std::min (text.length(), offsets.size() - 1);
    if (count <= 0)
        return;

    const float arcLength = radius * (kArcEnd - kArcStart);
    // Half the unused arc is left before the text. Text longer than the arc gets a negative start
    // and overhangs both ends equally.
    const float start = (arcLength - offsets[count]) * 0.5f;
    g.setFont (font);
    for (int i = 0; i < count; ++i)
    {
        const float advance = offsets[i + 1] - offsets[i];
        // Arc distance divided by the radius is an angle. On a radius of 100, a character whose
        // centre lies 10 units along the arc sits 0.1 radians past kArcStart.
        const float angle = kArcStart + (start + offsets[i] + advance * 0.5f) / radius;
        // The sine gives x and the negative cosine gives y, because angles run clockwise from the
        // top and screen y grows downward.
        const juce::Point<float> at (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle));
        // Each character's rotation is undone when this goes out of scope, so the rotations do not
        // build up.
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (angle, at.x, at.y));
        // The cell is twice the character's advance, and never less than 2 wide, so centred
        // drawing has room to spare.
        const auto cell = juce::Rectangle<float> (std::max (advance, 1.0f) * 2.0f, font.getHeight()).withCentre (at);
        g.drawText (juce::String::charToString (text[i]), cell, juce::Justification::centred, false);
    }
}
} // namespace vantrel
