#pragma once

#include <juce_core/juce_core.h>

namespace vantrel
{
// What juce::String (value, decimals) writes for decimals > 0, without building a stream the way
// the framework does: texts the editor writes on every frame (meter readouts, played-back values)
// come from here. (The framework also cuts its text at 48 characters; this does not.)
juce::String fixedDecimalsText (double value, int decimals);
} // namespace vantrel
