/*
 * Checks where the standalone app's settings, presets and shared settings files resolve on Linux,
 * and how its settings file moves from the older location. The first test asserts the home folder
 * is a test-only one, so the files these tests create never land in a real home. ScopedEnvironment
 * sets or unsets XDG variables for one scope and restores them afterwards, so each case sees only
 * its own environment. The Migration fixture creates the legacy file's folder before each test and
 * removes both settings files after it.
 */
#include "platform/PlatformFolders.h"
#include "standalone/SettingsMigration.h"
#include "standalone/StandaloneSettings.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// With no XDG overrides, the app folder lies under ~/.config, and the legacy file sits directly in
// ~/.config. The settings are per-user XML, saved 3000 ms after a change.
TEST (PlatformFolders, SettingsLiveInTheApplicationSupportFolder)
{
    EXPECT_EQ (platform::applicationSupportFolder(), home().getChildFile (".config/Quillmoor/Vantrel"));
    EXPECT_EQ (platform::standaloneSettingsFile(), home().getChildFile (".config/Quillmoor/Vantrel/Vantrel.settings"));
    EXPECT_EQ (platform::legacyStandaloneSettingsFile(), home().getChildFile (".config/Vantrel.settings"));
    EXPECT_TRUE (home().getFullPathName().contains ("vantrel-test-home")) << "tests never touch the real home";

    const auto options = platform::standaloneSettingsOptions();
    EXPECT_EQ (options.applicationName, "Vantrel");
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE (options.commonToAllUsers);
}

// Each case sets or unsets the XDG variables and gives the base folders expected. Absolute values
// are used with their trailing slash dropped. Relative or empty entries are skipped, so
// "/opt/a:relative/b::/opt/c/" yields /opt/a and /opt/c. If no absolute entry remains, as with
// ":relative", the defaults /usr/local/share and /usr/share apply.
TEST (PlatformFolders, FollowTheXdgVariablesWhenTheyHoldAbsolutePaths)
{
    using vantrel::test::ScopedEnvironment;
    const auto h = home().getFullPathName();
    struct Case
    {
        ScopedEnvironment::Changes environment;
        juce::String config, data;
        juce::StringArray systemData;
    };
    const Case cases[] = {
        { { { "XDG_CONFIG_HOME", std::nullopt }, { "XDG_DATA_HOME", std::nullopt }, { "XDG_DATA_DIRS", std::nullopt } },
          h + "/.config", h + "/.local/share", { "/usr/local/share", "/usr/share" } },
        { { { "XDG_CONFIG_HOME", "/xdg/config" }, { "XDG_DATA_HOME", "/xdg/data/" }, { "XDG_DATA_DIRS", "/opt/a:relative/b::/opt/c/" } },
          "/xdg/config", "/xdg/data", { "/opt/a", "/opt/c" } },
        { { { "XDG_CONFIG_HOME", "relative/config" }, { "XDG_DATA_HOME", "" }, { "XDG_DATA_DIRS", ":relative" } },
          h + "/.config", h + "/.local/share", { "/usr/local/share", "/usr/share" } },
    };
    for (const auto& c : cases)
    {
        // Created inside the loop, so each case's variables are restored before the next case sets
        // its own.
        const ScopedEnvironment environment (c.environment);
        SCOPED_TRACE (c.config);
        EXPECT_EQ (platform::applicationSupportFolder(), juce::File (c.config).getChildFile ("Quillmoor/Vantrel"));
        EXPECT_EQ (platform::standaloneSettingsFile(), juce::File (c.config).getChildFile ("Quillmoor/Vantrel/Vantrel.settings"));
        EXPECT_EQ (platform::legacyStandaloneSettingsFile(), juce::File (c.config).getChildFile ("Vantrel.settings"));
        EXPECT_EQ (platform::defaultPresetFolder(), juce::File (c.data).getChildFile ("Quillmoor/Vantrel/Presets"));
        juce::Array<juce::File> system;
        for (const auto& folder : c.systemData)
            system.add (juce::File (folder).getChildFile ("Quillmoor/Vantrel/Presets"));
        // System preset folders must come in the order the variable lists them.
        EXPECT_EQ (platform::systemPresetFolders(), system);
    }
}

// The per-user settings fall back on a file an administrator can place along $XDG_CONFIG_DIRS
// (/etc/xdg by default), not on one under /var.
TEST (PlatformFolders, AllUsersSettingsLieAlongTheXdgConfigFolders)
{
    using vantrel::test::ScopedEnvironment;
    {
        // Unset XDG_CONFIG_DIRS falls back to /etc/xdg.
        const ScopedEnvironment unset ({ { "XDG_CONFIG_DIRS", std::nullopt } });
        EXPECT_EQ (platform::allUsersSettingsFile(), juce::File ("/etc/xdg/Quillmoor/Vantrel/Vantrel.settings"));
    }

    const auto first = home().getChildFile ("system-a"), second = home().getChildFile ("system-b");
    const ScopedEnvironment dirs ({ { "XDG_CONFIG_DIRS", (first.getFullPathName() + ":" + second.getFullPathName()).toStdString() } });
    // When the shared file exists in neither listed folder, the first folder is the answer.
    EXPECT_EQ (platform::allUsersSettingsFile(), first.getChildFile ("Quillmoor/Vantrel/Vantrel.settings")) << "none exists yet";

    const auto shared = second.getChildFile ("Quillmoor/Vantrel/Vantrel.settings");
    ASSERT_TRUE (shared.getParentDirectory().createDirectory());
    // Once the file exists only in the second folder, that folder's file is chosen over the first.
    ASSERT_TRUE (shared.replaceWithText ("<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"shouldMuteInput\" val=\"0\"/>\n</PROPERTIES>\n"));
    EXPECT_EQ (platform::allUsersSettingsFile(), shared);

    juce::ApplicationProperties properties;
    properties.setStorageParameters (platform::standaloneSettingsOptions());
    // allUsers is held until the end of the test. Meanwhile, reads of the user settings see the
    // shared file's shouldMuteInput, while a value set and saved goes only into the per-user file.
    const auto allUsers = attachAllUsersSettings (properties);
    EXPECT_EQ (properties.getUserSettings()->getValue ("shouldMuteInput"), "0");
    properties.getUserSettings()->setValue ("windowX", 10);
    properties.saveIfNeeded();
    EXPECT_FALSE (shared.loadFileAsString().contains ("windowX")) << "the all-users file is only read";
    EXPECT_TRUE (platform::standaloneSettingsFile().loadFileAsString().contains ("windowX"));
    // These folders live under the test home, not in a temporary folder, so they are removed here
    // so later tests start without them.
    platform::applicationSupportFolder().deleteRecursively();
    second.deleteRecursively();
}

class Migration : public ::testing::Test
{
protected:
    // Both paths are read when the fixture is built, so they follow the environment at that time.
    juce::File older = platform::legacyStandaloneSettingsFile();
    juce::File newer = platform::standaloneSettingsFile();

    void SetUp() override { ASSERT_TRUE (older.getParentDirectory().createDirectory()); }

    void TearDown() override
    {
        older.deleteFile();
        // Removes the newer file's whole folder, so a folder created by migration does not carry
        // over into the next test.
        newer.getParentDirectory().deleteRecursively();
    }
};

TEST_F (Migration, MovesTheOlderFileWhenOnlyItExists)
{
    ASSERT_TRUE (older.replaceWithText ("old settings"));
    migrateLegacySettingsFile (older, newer);
    EXPECT_FALSE (older.exists());
    EXPECT_EQ (newer.loadFileAsString(), "old settings");
}

TEST_F (Migration, LeavesBothWhenTheNewFileExists)
{
    ASSERT_TRUE (older.replaceWithText ("old settings"));
    ASSERT_TRUE (newer.getParentDirectory().createDirectory());
    ASSERT_TRUE (newer.replaceWithText ("new settings"));
    migrateLegacySettingsFile (older, newer);
    EXPECT_EQ (older.loadFileAsString(), "old settings");
    EXPECT_EQ (newer.loadFileAsString(), "new settings");
}

// A plain file is placed where the app folder's parent must go, so creating the new folder fails;
// the old file must then stay where it is.
TEST_F (Migration, KeepsTheOlderFileWhenTheNewFolderCannotBeMade)
{
    ASSERT_TRUE (older.replaceWithText ("old settings"));
    const auto blocker = platform::applicationSupportFolder().getParentDirectory();
    ASSERT_TRUE (blocker.replaceWithText ("a file where the folder belongs"));
    migrateLegacySettingsFile (older, newer);
    EXPECT_EQ (older.loadFileAsString(), "old settings");
    blocker.deleteFile();
}
} // namespace
