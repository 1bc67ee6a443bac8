/*
 * Checks a binary ValueTree block in full before the framework parses it. Validator walks the
 * names, counts, value sizes and types against the bytes left and a depth limit, and builds
 * nothing. Only when that walk succeeds are the same bytes read into a tree, and any non-finite
 * doubles are then removed from it. The number helpers read loosely typed values through one
 * parser, which refuses anything that is not a finite number, and then clamp the result into the
 * target range.
 */
#include "state/SafeTreeReader.h"

#include "text/TextChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace vantrel
{
namespace
{
constexpr int kMaximumDepth = 64;

// Walks the format exactly as the framework's reader consumes it, without building anything.
class Validator
{
public:
    Validator (const std::uint8_t* d, size_t n) : data (d), size (n) {}

    // Each property or child needs at least two bytes (a one-character name and its terminator),
    // so a count above half the remaining bytes is rejected before any loop runs; depth grows by
    // one for each nested tree or value.
    bool tree (int depth)
    {
        if (depth > kMaximumDepth || ! nonEmptyString())
            return false;
        int numProperties = 0;
        if (! compressedInt (numProperties) || numProperties < 0 || static_cast<size_t> (numProperties) > remaining() / 2)
            return false;
        for (int i = 0; i < numProperties; ++i)
            if (! nonEmptyString() || ! value (depth + 1))
                return false;
        int numChildren = 0;
        if (! compressedInt (numChildren) || numChildren < 0 || static_cast<size_t> (numChildren) > remaining() / 2)
            return false;
        for (int i = 0; i < numChildren; ++i)
            if (! tree (depth + 1))
                return false;
        return true;
    }

private:
    size_t remaining() const { return size - position; }

    bool skip (size_t bytes)
    {
        if (bytes > remaining())
            return false;
        position += bytes;
        return true;
    }

    // The position moves past the terminator even when the name is empty or not UTF-8, but the
    // false result ends the whole walk, so that position is never used; no terminator in the
    // remaining bytes, including no bytes at all, also fails.
    bool nonEmptyString()
    {
        const void* end = std::memchr (data + position, 0, remaining());
        if (end == nullptr)
            return false;
        const auto length = static_cast<size_t> (static_cast<const std::uint8_t*> (end) - (data + position));
        const bool valid = length > 0 && isValidUtf8 (data + position, length);
        position += length + 1;
        return valid;
    }

    // The size byte gives the byte count in its low seven bits and the sign in its top bit, and up
    // to four little-endian bytes follow: 0x81 0x05 reads as -5. Magnitudes above INT_MAX are
    // refused, so the negation cannot overflow.
    bool compressedInt (int& result)
    {
        if (remaining() < 1)
            return false;
        const std::uint8_t sizeByte = data[position++];
        const int numBytes = sizeByte & 0x7f;
        if (numBytes > 4 || static_cast<size_t> (numBytes) > remaining())
            return false;
        std::uint8_t bytes[4] = {};
        std::memcpy (bytes, data + position, static_cast<size_t> (numBytes));
        position += static_cast<size_t> (numBytes);
        const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);
        if (magnitude > static_cast<std::uint32_t> (std::numeric_limits<int>::max()))
            return false;
        result = (sizeByte & 0x80) != 0 ? -static_cast<int> (magnitude) : static_cast<int> (magnitude);
        return true;
    }

    // numBytes counts the type marker plus the payload. Fixed-width types consume their own width,
    // as the framework reads them, while strings and other types use numBytes - 1, which cannot
    // underflow because numBytes is at least 1 there.
    bool value (int depth)
    {
        if (depth > kMaximumDepth)
            return false;
        int numBytes = 0;
        if (! compressedInt (numBytes))
            return false;
        if (numBytes <= 0)
            return true; // a void value
        if (static_cast<size_t> (numBytes) > remaining())
            return false;
        const std::uint8_t marker = data[position++];
        switch (marker)
        {
            case 1: return skip (4);                        // int
            case 2: case 3: return true;                    // bool true / false
            case 4: return skip (8);                        // double
            case 6: return skip (8);                        // 64-bit int
            case 5:                                         // string
            {
                const auto length = static_cast<size_t> (numBytes - 1);
                return length <= remaining() && isValidUtf8 (data + position, length) && skip (length);
            }
            case 7:                                         // array
            {
                int count = 0;
                // Each element takes at least its one size byte, so a count larger than the bytes
                // left cannot be real.
                if (! compressedInt (count) || count < 0 || static_cast<size_t> (count) > remaining())
                    return false;
                for (int i = 0; i < count; ++i)
                    if (! value (depth + 1))
                        return false;
                return true;
            }
            default: return skip (static_cast<size_t> (numBytes - 1)); // string, binary, or skipped

        }
    }

    const std::uint8_t* data;
    size_t size;
    size_t position = 0;
};
} // namespace

namespace
{
// The framework's number-to-text conversion is undefined for NaN, and no reader wants one.
void removeNonFiniteNumbers (juce::ValueTree tree)
{
    // Counts down because each removal shifts the indices of the later properties.
    for (int i = tree.getNumProperties(); --i >= 0;)
    {
        const auto name = tree.getPropertyName (i);
        if (const auto& value = tree.getProperty (name); value.isDouble() && ! std::isfinite (static_cast<double> (value)))
            tree.removeProperty (name, nullptr);
    }
    // ValueTree is a shared handle, so passing the child by value still edits the tree; the
    // recursion depth is bounded by the validator's nesting limit.
    for (auto child : tree)
        removeNonFiniteNumbers (child);
}
} // namespace

juce::ValueTree readTreeSafely (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    Validator validator (static_cast<const std::uint8_t*> (data), size);
    if (! validator.tree (0))
        return {};
    // Reached only after the walk has accepted these exact bytes.
    auto tree = juce::ValueTree::readFromData (data, size);
    removeNonFiniteNumbers (tree);
    return tree;
}

namespace
{
std::optional<double> numberFromVar (const juce::var& v)
{
    double number = 0.0;
    if (v.isString())
    {
        const auto text = v.toString().trim();
        // The framework reads an exponent into an int; more digits than any real number has
        // would overflow it.
        const auto exponent = text.fromFirstOccurrenceOf ("e", false, true).trimCharactersAtStart ("+-");
        // Example: "1e123456" has six exponent digits and is refused, while "2.5E+007" leaves
        // "007" once the sign is trimmed and is read normally.
        if (exponent.initialSectionContainingOnly ("0123456789").length() > 5)
            return std::nullopt;
        number = text.getDoubleValue();
    }
    else if (v.isInt() || v.isInt64() || v.isDouble() || v.isBool())
        number = static_cast<double> (v);
    else
        return std::nullopt;
    // Refuses NaN and infinity whatever their source.
    if (! std::isfinite (number))
        return std::nullopt;
    return number;
}
} // namespace

int intFromVar (const juce::var& value, int fallback)
{
    const auto number = numberFromVar (value);
    if (! number.has_value())
        return fallback;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping first keeps the cast defined: 3e9 gives 2147483647, and fractions are truncated
    // toward zero, so 2.9 gives 2.
    return static_cast<int> (std::clamp (*number, lowest, highest));
}

float floatFromVar (const juce::var& value, float fallback)
{
    const auto number = numberFromVar (value);
    if (! number.has_value())
        return fallback;
    constexpr double highest = std::numeric_limits<float>::max();
    // 1e300 becomes the largest float rather than infinity.
    return static_cast<float> (std::clamp (*number, -highest, highest));
}

int integerProperty (const juce::ValueTree& tree, const juce::Identifier& name, int fallback)
{
    const auto* v = tree.getPropertyPointer (name);
    return v == nullptr ? fallback : intFromVar (*v, fallback);
}
} // namespace vantrel
