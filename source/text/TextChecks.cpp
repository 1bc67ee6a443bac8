/*
 * Screens raw text before the framework's JSON and XML parsers read it. Both paths first require
 * well-formed UTF-8, then make one linear pass against fixed limits on number lengths, nesting,
 * references and markup kinds. The parse helpers also refuse null data and sizes beyond int,
 * because the framework's UTF-8 conversion takes an int length. They return nothing when a check
 * fails.
 */
#include "text/TextChecks.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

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
        // Written as a subtraction that cannot underflow, since i < length; a lead byte whose
        // sequence runs past the end is refused.
        if (extra > length - i - 1)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((text[i + k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (text[i + k] & 0x3fu);
        }
        // Refuses overlong forms, values past U+10FFFF and surrogates: C0 80 decodes to 0, which
        // is below the 0x80 that a two-byte form needs, so it fails.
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
        // Characters inside strings are counted neither as digits nor as brackets, and an escaped
        // quote does not end the string.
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
            // Integer digits stop counting at '.', 'e' or 'E', fraction digits are unlimited and
            // exponent digits are capped: 19 leading digits, or "1e123456", are refused.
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
        // Signs leave the counters alone, so an exponent sign keeps the number going; any other
        // character ends the number.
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

// Only text that passes every check reaches juce::JSON::parse, and a parse error also gives
// nothing.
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

namespace
{
// Only the five predefined entities and character references of Unicode characters: the parser
// reads any other reference as markup past the end of its text, and turns a character reference
// into whatever code it spells, which outside Unicode would put invalid UTF-8 into its strings.
bool hasOnlyKnownReferences (std::string_view text)
{
    for (auto at = text.find ('&'); at != std::string_view::npos; at = text.find ('&', at + 1))
    {
        const auto rest = text.substr (at + 1);
        // Names match case-insensitively because only the text is lowercased before the
        // comparison: "&AMP;" passes, "&nbsp;" does not.
        if (rest.empty() || rest[0] != '#')
        {
            const auto predefined = [&rest] (std::string_view name) {
                return rest.size() >= name.size()
                       && std::equal (name.begin(), name.end(), rest.begin(), [] (char a, char b) {
                              return a == (b >= 'A' && b <= 'Z' ? static_cast<char> (b - 'A' + 'a') : b);
                          });
            };
            if (! (predefined ("amp;") || predefined ("lt;") || predefined ("gt;") || predefined ("quot;") || predefined ("apos;")))
                return false;
            continue;
        }
        size_t i = 1;
        // Accepts decimal digits, or hex digits after an x, up to ';'. At most eight digits are
        // allowed, so code stays within 32 bits: "&#x41;" gives 0x41 and passes.
        const bool hex = i < rest.size() && (rest[i] == 'x' || rest[i] == 'X');
        i += hex ? 1 : 0;
        std::uint32_t code = 0;
        int digits = 0;
        for (; i < rest.size() && rest[i] != ';'; ++i, ++digits)
        {
            const char c = rest[i];
            const int value = c >= '0' && c <= '9' ? c - '0'
                            : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1;
            if (value < 0 || digits >= 8)
                return false;
            code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t> (value);
        }
        // Refuses a reference with no ';' before the end, no digits, code 0, or a value that is
        // not a Unicode scalar.
        if (i == rest.size() || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
    }
    return true;
}
} // namespace

bool isSafeXmlText (const char* text, size_t length, int maximumMarkup)
{
    if (! isValidUtf8 (reinterpret_cast<const std::uint8_t*> (text), length) || std::memchr (text, 0, length) != nullptr)
        return false;
    const std::string_view all (text, length);
    if (! hasOnlyKnownReferences (all))
        return false;

    // The parser carries on after most errors, reading what follows in ways no simple scan can
    // predict. Every element it nests starts at a '<', so their count bounds its recursion.
    int markup = 0;
    // Every '<' counts, including those in text and comments, so the bound applies to markup
    // characters and not only to elements.
    for (auto at = all.find ('<'); at != std::string_view::npos; at = all.find ('<', at + 1))
    {
        if (++markup > maximumMarkup)
            return false;
        const auto rest = all.substr (at);
        // It loops for ever on an instruction inside an element that text follows: only a leading
        // XML declaration may be one.
        if (rest.substr (0, 2) == "<?" && all.find_first_not_of (" \t\r\n") != at)
            return false;
        // Under the declaration rule just above, " <?xml" passes but "<a><?x?>" fails; here every
        // '<!' other than a comment or CDATA, such as a DOCTYPE, is refused.
        if (rest.substr (0, 2) == "<!" && rest.substr (0, 4) != "<!--" && rest.substr (0, 9) != "<![CDATA[")
            return false;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseXmlSafely (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);
    if (text == nullptr || size > static_cast<size_t> (std::numeric_limits<int>::max()) || ! isSafeXmlText (text, size))
        return nullptr;
    return juce::XmlDocument::parse (juce::String::fromUTF8 (text, static_cast<int> (size)));
}
} // namespace vantrel
