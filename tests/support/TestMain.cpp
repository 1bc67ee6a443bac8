#include "support/WindowManagerAtoms.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Every test process runs with HOME pointed at a fresh folder of its own, so that nothing a test
// does can touch the real home folder or another test's files.
int main (int argc, char** argv)
{
    char pattern[] = "/tmp/vantrel-test-home-XXXXXX";
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 2;
    setenv ("HOME", home, 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DATA_HOME");

    int result = 0;
    {
        // Before the framework opens its own display connection, which only looks the atoms up.
        vantrel::test::WindowManagerAtoms windowManager;
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
