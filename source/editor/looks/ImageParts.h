#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// Draws the part of a stored image that lies in `area` and in the clip, as drawing the whole of it
// would. The image covers `imageArea` (in the caller's coordinates) at `pixelScale` pixels per
// unit. The framework draws an image by intersecting the clip with the whole image's outline, a
// pass over every row of it; a meter tick or a turning knob repaints a small part of a large
// stored image, and only that part is handed over.
void drawImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> imageArea, float pixelScale, juce::Rectangle<int> area);
} // namespace vantrel
