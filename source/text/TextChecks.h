#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace vantrel
{
// Strict UTF-8 (no truncated or overlong sequences, no surrogates): the framework's string code
// walks multi-byte sequences by their lead byte and would read past a truncated one.
bool isValidUtf8 (const std::uint8_t* text, size_t length);

// Text the framework's recursive JSON parser may be given: valid UTF-8, no NUL bytes, arrays and
// objects nested no deeper than maximumDepth (so a hostile file cannot exhaust the stack) and no
// number with more than 18 digits before its fraction or 5 in its exponent (which would overflow
// the parser's integers).
bool isSafeJsonText (const char* text, size_t length, int maximumDepth = 32);

// Parses JSON that passed isSafeJsonText; nothing for anything else.
std::optional<juce::var> parseJsonSafely (const void* data, size_t size);

// Text the framework's recursive XML parser may be given: valid UTF-8, no NUL bytes, no references
// but the predefined entities and character references of Unicode characters, at most maximumMarkup '<' characters (which bounds how deep it can nest,
// so a hostile file cannot exhaust the stack), no processing instruction but a leading XML
// declaration, and no document type declaration (whose entities the parser would expand).
bool isSafeXmlText (const char* text, size_t length, int maximumMarkup = 32);

// Parses XML that passed isSafeXmlText; nothing for anything else.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const void* data, size_t size);
} // namespace vantrel
