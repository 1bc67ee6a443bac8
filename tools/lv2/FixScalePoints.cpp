// Build step after the framework's LV2 generator: rewrites the bundle's dsp.ttl in place with the
// choice labels at their plain values.

#include "lv2/ScalePoints.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s BUNDLE/dsp.ttl\n", argv[0]);
        return 2;
    }
    std::ifstream in (argv[1], std::ios::binary);
    if (! in)
    {
        std::fprintf (stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string original ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    in.close();

    const auto corrected = vantrel::lv2::placeScalePointsAtPlainValues (original);
    if (corrected == original)
        return 0;
    std::ofstream out (argv[1], std::ios::binary | std::ios::trunc);
    out << corrected;
    return out.good() ? 0 : 1;
}
