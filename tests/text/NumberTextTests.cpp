#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The editor's fast number texts must read exactly as the framework's own, whatever the value:
// halfway cases, negative zero, the largest floats, and values that are no number at all. (The
// framework cuts a text at 48 characters; no value the editor shows comes near that.)
TEST (FixedDecimalsText, ReadsAsTheFrameworksText)
{
    std::vector<double> values { 0.0, -0.0, 0.05, -0.05, 0.15, 0.25, 2.675, -2.675, 0.04999999, 1.0e-9, -1.0e-9, 99.95, -99.95,
                                 123456.789, 1.0e20, -1.0e20, std::numeric_limits<double>::denorm_min(),
                                 (double) std::numeric_limits<float>::max(), (double) std::numeric_limits<float>::lowest() };
    juce::Random random (7);
    for (int i = 0; i < 20000; ++i)
        values.push_back ((random.nextDouble() - 0.5) * std::pow (10.0, random.nextInt ({ -6, 7 })));
    for (const double value : values)
        for (const int decimals : { 1, 2, 7 })
            ASSERT_EQ (vantrel::fixedDecimalsText (value, decimals), juce::String (value, decimals)) << value << ", " << decimals;

    for (const double odd : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN() })
        EXPECT_EQ (vantrel::fixedDecimalsText (odd, 1), juce::String (odd, 1)) << odd;
}
