#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace vantrel
{
// Reads a tree in the framework's binary tree format, but only after checking the whole structure
// against the bytes actually present: counts and sizes that exceed the data, nesting deeper than
// 64 levels, empty names and unknown value types make it return an invalid tree instead of
// letting the framework's reader allocate gigabytes, loop for billions of steps or recurse until
// the stack runs out. Properties holding a NaN or infinite number are left out, as if absent.
juce::ValueTree readTreeSafely (const void* data, size_t size);

// An integer property however it was stored (int, 64-bit int, double, bool or text), clamped to
// the int range; `fallback` when absent or not a number.
int integerProperty (const juce::ValueTree& tree, const juce::Identifier& name, int fallback = 0);

// The same conversions for any value: numbers and numeric text, clamped into range; `fallback`
// when the value is absent, not a number or not finite.
int intFromVar (const juce::var& value, int fallback);
float floatFromVar (const juce::var& value, float fallback);
} // namespace vantrel
