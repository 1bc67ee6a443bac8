/*
 * Tests placeScalePointsAtPlainValues on Turtle text laid out as the framework's generator writes
 * parameter statements. statement builds one enumeration parameter from a range and a list of
 * scale-point values, so each case pairs the generator's normalised values with the plain values
 * expected in their place. The comparison is exact string equality, so every byte outside those
 * values must survive unchanged. A second test checks that text outside choice statements passes
 * through untouched.
 */
#include "lv2/ScalePoints.h"

#include <gtest/gtest.h>

namespace
{
using vantrel::lv2::placeScalePointsAtPlainValues;

// One parameter statement as the framework's generator writes it.
std::string statement (const std::string& range, const std::vector<std::string>& values)
{
    // The whitespace and punctuation must match the generator's output byte for byte, because the
    // result is compared as a whole string. Labels are L0, L1 and so on, by index.
    std::string text = "plug:p\n\ta lv2:Parameter ;\n\trdfs:label \"P\" ;\n\trdfs:range atom:Float ;\n\tlv2:default 0 ;\n" + range
                       + "\t ;\n\tlv2:portProperty lv2:enumeration ;\n\tlv2:scalePoint ";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i != 0 ? ", " : "") + std::string ("[\n\t\trdfs:label \"L") + std::to_string (i) + "\" ;\n\t\trdf:value "
                + values[i] + " ;\n\t]";
    return text + " .\n\n";
}

TEST (Lv2ScalePoints, ChoiceLabelsMoveToTheirPlainValues)
{
    struct Case
    {
        std::string range;
        std::vector<std::string> generated, expected;
    };
    // Each normalised value v becomes minimum + v × (maximum − minimum). For example, with range 1
    // to 4, 0.333333 becomes 1 + 1 = 2.
    const Case cases[] = {
        { "\tlv2:minimum 0 ;\n\tlv2:maximum 2", { "0", "0.5", "1" }, { "0", "1", "2" } },
        { "\tlv2:minimum 0 ;\n\tlv2:maximum 4", { "0", "0.25", "0.5", "0.75", "1" }, { "0", "1", "2", "3", "4" } },
        { "\tlv2:minimum 1 ;\n\tlv2:maximum 4", { "0", "0.333333", "0.666667", "1" }, { "1", "2", "3", "4" } },
        // Switches: the plain range is 0..1 already.
        { "\tlv2:minimum 0 ;\n\tlv2:maximum 1", { "0", "1" }, { "0", "1" } },
        // Already corrected: a second run changes nothing.
        { "\tlv2:minimum 0 ;\n\tlv2:maximum 2", { "0", "1", "2" }, { "0", "1", "2" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (placeScalePointsAtPlainValues (statement (c.range, c.generated)), statement (c.range, c.expected)) << c.range;
}

TEST (Lv2ScalePoints, KeepsEverythingElse)
{
    const std::string prefixes = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n\n";
    // A float parameter has a range but no scale points, and the port block's rdf:value is not a
    // scale point, so both must stay as written.
    const std::string floating = "plug:f\n\ta lv2:Parameter ;\n\tlv2:minimum 20 ;\n\tlv2:maximum 20000 .\n\n";
    const std::string choice = statement ("\tlv2:minimum 0 ;\n\tlv2:maximum 2", { "0", "0.5", "1" });
    const std::string port = "\tlv2:port [\n\t\tlv2:minimum 0 ;\n\t\tlv2:maximum 8 ;\n\t\trdf:value 0.5 ;\n\t] .\n";
    EXPECT_EQ (placeScalePointsAtPlainValues (prefixes + floating + choice + port),
               prefixes + floating + statement ("\tlv2:minimum 0 ;\n\tlv2:maximum 2", { "0", "1", "2" }) + port);
}
} // namespace
