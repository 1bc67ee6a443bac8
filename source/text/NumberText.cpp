#include "text/NumberText.h"

#include <charconv>

namespace vantrel
{
juce::String fixedDecimalsText (double value, int decimals)
{
    jassert (decimals > 0); // the framework writes a shortest form for 0
    char buffer[512]; // room for the largest double written in full, with its sign and decimals
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return juce::String (value, decimals);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace vantrel
