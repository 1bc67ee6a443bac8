/*
 * Copies only the part of a stored image that lies in the clip: the visible area is mapped into
 * image pixels, rounded outward, and cut to the image, and that sub-image is drawn back through
 * the inverse mapping.
 */
#include "editor/looks/ImageParts.h"

namespace vantrel
{
void drawImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> imageArea, float pixelScale, juce::Rectangle<int> area)
{
    const auto part = area.getIntersection (g.getClipBounds());
    if (part.isEmpty())
        return;
    // For imageArea at (10,10), scale 2 and part (20,15,5,5), the source is (20,10,10,10).
    const auto source = ((part.toFloat() - imageArea.getPosition()) * pixelScale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    if (source.isEmpty())
        return;
    g.drawImageTransformed (image.getClippedImage (source), juce::AffineTransform::translation ((float) source.getX(), (float) source.getY())
                                                                .scaled (1.0f / pixelScale)
                                                                .translated (imageArea.getX(), imageArea.getY()));
}
} // namespace vantrel
