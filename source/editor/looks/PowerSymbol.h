#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
// Appends the power symbol (an arc open at the top with a bar through the opening) in a
// coordinate system of about 200 units. The size argument is accepted for the callers' sake and
// does not change the outline; callers scale the path themselves.
void appendCanonicalPowerSymbolPath (juce::Path& path, float size);
} // namespace vantrel
