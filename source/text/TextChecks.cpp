#include "text/TextChecks.h"

#include <limits>

namespace vantrel
{
bool isValidUtf8 (const std::uint8_t* text, size_t length)
{
    size_t i = 0;
    while (i < length)
    {
        const std::uint8_t lead = text[i];
        size_t extra = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80)
            extra = 0, codePoint = lead;
        else if ((lead & 0xe0) == 0xc0)
            extra = 1, codePoint = lead & 0x1fu;
        else if ((lead & 0xf0) == 0xe0)
            extra = 2, codePoint = lead & 0x0fu;
        else if ((lead & 0xf8) == 0xf0)
            extra = 3, codePoint = lead & 0x07u;
        else
            return false;
        if (extra > length - i - 1)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((text[i + k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (text[i + k] & 0x3fu);
        }
        static constexpr std::uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (codePoint < smallest[extra] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

bool isSafeJsonText (const char* text, size_t length, int maximumDepth)
{
    if (! isValidUtf8 (reinterpret_cast<const std::uint8_t*> (text), length))
        return false;
    int depth = 0;
    bool inString = false, escaped = false;
    // The framework reads a number's digits up to the first '.' or 'e' into a 64-bit integer, and
    // its exponent digits into an int.
    int integerDigits = 0, exponentDigits = 0;
    bool pastIntegerPart = false, inExponent = false;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c >= '0' && c <= '9')
        {
            if ((! pastIntegerPart && ++integerDigits > 18) || (inExponent && ++exponentDigits > 5))
                return false;
            continue;
        }
        if (c == '.' || c == 'e' || c == 'E')
        {
            pastIntegerPart = true;
            inExponent = inExponent || c != '.';
            continue;
        }
        if (c != '+' && c != '-')
        {
            integerDigits = exponentDigits = 0;
            pastIntegerPart = inExponent = false;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maximumDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
        else if (c == '\0')
            return false;
    }
    return true;
}

std::optional<juce::var> parseJsonSafely (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);
    if (text == nullptr || size > static_cast<size_t> (std::numeric_limits<int>::max()) || ! isSafeJsonText (text, size))
        return std::nullopt;
    juce::var result;
    if (juce::JSON::parse (juce::String::fromUTF8 (text, static_cast<int> (size)), result).failed())
        return std::nullopt;
    return result;
}
} // namespace vantrel
