/*
 * Builds the power symbol path once in its own coordinates, then strokes it into an outline that
 * is scaled and centred for a button.
 */
#include "editor/looks/PowerSymbol.h"

#include <cmath>

namespace vantrel
{
void appendCanonicalPowerSymbolPath (juce::Path& path, float)
{
    juce::Path arc;
    // Traces the arc as straight segments 0.05 radians apart on a circle of radius 100 centred at
    // (0, 8), between fixed start and end points.
    arc.startNewSubPath (70.71068f, 78.71068f);
    for (double a = 2.4061944; a < 6.8800883; a += 0.05)
        arc.lineTo ((float) (100.0 * std::sin (a)), (float) (8.0 - 100.0 * std::cos (a)));
    arc.lineTo (56.208374f, -74.70804f);
    // Turns the opening upwards.
    arc.applyTransform (juce::AffineTransform (0.0958457f, 0.9953962f, 0.0f, -0.9953962f, 0.0958457f, 0.0f));

    juce::Path symbol;
    symbol.addPath (arc);
    // The bar is a separate subpath, so it is stroked on its own instead of joining the arc.
    symbol.startNewSubPath (5.4545455f, -105.0f);
    symbol.lineTo (5.4545455f, 21.0f);
    symbol.applyTransform (juce::AffineTransform::translation (16.363636f, 0.0f));
    // Appended with addPath, so anything already in the caller's path is kept.
    path.addPath (symbol);
}

PowerSymbolOutline::PowerSymbolOutline()
{
    // The symbol's bounds are stored so that build can centre any scaled copy.
    appendCanonicalPowerSymbolPath (symbol, 200.0f);
    symbolBounds = symbol.getBounds();
}

void PowerSymbolOutline::build (const Stroke& stroke, float pixelScale)
{
    const auto scaled = symbolBounds * stroke.scale;
    // Scales the symbol, then moves it so the centre of the scaled bounds lands on the area's
    // centre.
    const auto placement = juce::AffineTransform::scale (stroke.scale)
                               .translated (stroke.area.getCentreX() - scaled.getCentreX(), stroke.area.getCentreY() - scaled.getCentreY());
    outline.clear();
    // Uses curved joints and rounded ends. The pixel scale is passed as extra accuracy, so curves
    // are flattened more finely on dense screens.
    juce::PathStrokeType (stroke.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, symbol, placement, pixelScale);
}
} // namespace vantrel
