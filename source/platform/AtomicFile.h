#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace vantrel
{
// Writes a file so that it is either completely replaced or left as it was: the content goes to a
// temporary file beside the target, which is moved over the target only after every write and the
// flush succeeded. `write` returns false when it could not write everything.
juce::Result replaceFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write);
} // namespace vantrel
