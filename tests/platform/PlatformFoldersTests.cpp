#include "platform/PlatformFolders.h"
#include "standalone/SettingsMigration.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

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

class Migration : public ::testing::Test
{
protected:
    juce::File older = platform::legacyStandaloneSettingsFile();
    juce::File newer = platform::standaloneSettingsFile();

    void SetUp() override { ASSERT_TRUE (older.getParentDirectory().createDirectory()); }

    void TearDown() override
    {
        older.deleteFile();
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
