#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace vantrel::test
{
// A seed for a randomised test: VANTREL_TEST_SEED when set, so a failure can be replayed, else a
// fresh one. Printed either way, so every failure report carries it.
inline std::uint32_t testSeed (const std::string& what)
{
    std::uint32_t seed = 0;
    if (const char* fixed = std::getenv ("VANTREL_TEST_SEED"))
        seed = static_cast<std::uint32_t> (std::strtoul (fixed, nullptr, 10));
    else
        seed = std::random_device{}();
    std::cout << what << ": seed " << seed << " (replay with VANTREL_TEST_SEED=" << seed << ")" << std::endl;
    return seed;
}
} // namespace vantrel::test
