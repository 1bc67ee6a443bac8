#include "support/WindowManagerAtoms.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    // Presets and settings shared by all users are looked up in folders of the test's own.
    setenv ("XDG_DATA_DIRS", (std::string (home) + "/system-data").c_str(), 1);
    setenv ("XDG_CONFIG_DIRS", (std::string (home) + "/system-config").c_str(), 1);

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
