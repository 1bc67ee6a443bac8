#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// Appends the power symbol (an arc open at the top with a bar through the opening) in a
// coordinate system of about 200 units. The size argument is accepted for the callers' sake and
// does not change the outline; callers scale the path themselves.
void appendCanonicalPowerSymbolPath (juce::Path& path, float size);

// The power symbol as a look strokes it onto its buttons, kept while the button's size and the
// pixel scale stay the same: a button under a moving knob repaints with every frame, but its
// symbol changes only with its size.
class PowerSymbolOutline
{
public:
    PowerSymbolOutline();

    // How a button of some size shows the symbol: the symbol's scale, the area it is centred in
    // and the width of its line.
    struct Stroke
    {
        float scale = 1.0f;
        juce::Rectangle<float> area;
        float thickness = 1.0f;
    };

    // The stroked outline for `button` (its local bounds), from `strokeFor()` when the size or
    // the pixel scale changed since the last call.
    template <typename StrokeFor>
    const juce::Path& get (juce::Rectangle<int> button, float pixelScale, StrokeFor&& strokeFor)
    {
        if (button != outlineButton || pixelScale != outlinePixelScale)
        {
            outlineButton = button;
            outlinePixelScale = pixelScale;
            build (strokeFor(), pixelScale);
        }
        return outline;
    }

private:
    void build (const Stroke& stroke, float pixelScale);

    juce::Path symbol; // in the canonical 200-unit system, built once
    juce::Rectangle<float> symbolBounds;
    juce::Path outline;
    juce::Rectangle<int> outlineButton;
    float outlinePixelScale = 0.0f;
};
} // namespace vantrel
