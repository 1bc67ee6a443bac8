/*
 * Splits a Turtle description into statements and rewrites the scale point values of some
 * parameter statements. Only statements naming both lv2:Parameter and lv2:scalePoint are
 * considered, and only when their range is read and is not 0..1. Their rdf:value numbers are then
 * checked against the evenly spaced steps i/n, and replaced with the matching plain value. Every
 * other statement is copied unchanged.
 */
#include "lv2/ScalePoints.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <vector>

namespace vantrel::lv2
{
namespace
{
const std::string kNumber = "[-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?";

std::optional<double> valueAfter (const std::string& block, const std::string& predicate)
{
    const std::regex pattern (predicate + "\\s+(" + kNumber + ")");
    std::smatch match;
    if (! std::regex_search (block, match, pattern))
        return std::nullopt;
    return std::stod (match[1].str());
}

std::string format (double value)
{
    // Near-whole values print as integers, e.g. 2.0000001 gives "2"; others keep up to nine
    // significant digits.
    const double whole = std::round (value);
    if (std::abs (value - whole) < 1.0e-6)
        return std::to_string (static_cast<long long> (whole));
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", value);
    return text;
}

// One parameter's statement, its labels moved when they sit at the normalised steps 0, 1/n .. 1.
std::string correctStatement (const std::string& block)
{
    if (block.find ("lv2:Parameter") == std::string::npos || block.find ("lv2:scalePoint") == std::string::npos)
        return block;
    const auto minimum = valueAfter (block, "lv2:minimum");
    const auto maximum = valueAfter (block, "lv2:maximum");
    // With a 0..1 range, normalised and plain values coincide, so nothing moves.
    if (! minimum || ! maximum || (*minimum == 0.0 && *maximum == 1.0))
        return block;

    const std::regex valuePattern ("(rdf:value\\s+)(" + kNumber + ")");
    std::vector<double> values;
    for (auto it = std::sregex_iterator (block.begin(), block.end(), valuePattern); it != std::sregex_iterator(); ++it)
        values.push_back (std::stod ((*it)[2].str()));
    if (values.size() < 2)
        return block;
    const auto steps = static_cast<double> (values.size() - 1);
    // The 1e-4 tolerance absorbs the generator's rounding, e.g. 0.333 for 1/3. Plain labels such
    // as 0, 1, 2 fail at index 1, so they stay as they are.
    for (size_t i = 0; i < values.size(); ++i)
        if (std::abs (values[i] - static_cast<double> (i) / steps) > 1.0e-4)
            return block;

    std::string result;
    size_t index = 0;
    auto last = block.cbegin();
    for (auto it = std::sregex_iterator (block.begin(), block.end(), valuePattern); it != std::sregex_iterator(); ++it, ++index)
    {
        result.append (last, (*it)[0].first);
        // From the step index: the generator printed the normalised steps rounded.
        result += (*it)[1].str() + format (*minimum + static_cast<double> (index) / steps * (*maximum - *minimum));
        last = (*it)[0].second;
    }
    result.append (last, block.cend());
    return result;
}
} // namespace

std::string placeScalePointsAtPlainValues (const std::string& turtle)
{
    // Statements of the generator's description are separated by blank lines.
    std::string result;
    size_t start = 0;
    while (start < turtle.size())
    {
        auto end = turtle.find ("\n\n", start);
        // Each piece keeps its blank line, so concatenating the pieces rebuilds the text exactly.
        // A last statement with no blank line runs to the end.
        end = end == std::string::npos ? turtle.size() : end + 2;
        result += correctStatement (turtle.substr (start, end - start));
        start = end;
    }
    return result;
}
} // namespace vantrel::lv2
