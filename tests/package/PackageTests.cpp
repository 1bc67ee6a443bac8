/*
 * Checks the installed and packaged layout by running CMake, CPack, dpkg-deb,
 * desktop-file-validate and man as shell commands, with tool and build paths pasted in from
 * build-time macros. `run` merges each command's stderr into stdout, appends the exit status as a
 * final marker line, then strips that line off and parses it. Every test works in a fresh
 * temporary folder that SetUp creates and TearDown removes, and `expectLayout` holds the files
 * both tests require under a prefix. One test stages an install under DESTDIR and checks its
 * desktop entry and manual. The other builds the .deb, unpacks it and runs the hosting tests
 * against the unpacked bundles.
 */
#include "support/CommandOutput.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <regex>

#include <unistd.h>

namespace
{
using vantrel::test::commandOutput;

// Runs a shell command; its exit status, with its output (both streams) for the failure message.
struct Run
{
    // Set to -1 when the marker line is not found in the output.
    int status;
    std::string output;
};

// The subshell lets a compound command report one combined status. The bare `echo` ends an
// unterminated last line, so the marker always starts a line. rfind takes the last marker, so a
// command that prints the same text cannot be mistaken for it. Example: a command printing "ok\n"
// gives "ok\n\nexit status: 0\n"; the marker is found at index 3, atoi reads 0, and the output
// kept is "ok\n".
Run run (const juce::String& command)
{
    const auto marker = std::string ("\nexit status: ");
    auto output = commandOutput (("(" + command + ") 2>&1; status=$?; echo; echo \"exit status: $status\"").toStdString());
    const auto at = output.rfind (marker);
    // atoi stops at the newline after the digits. When the marker is missing, `substr (0, npos)`
    // keeps the whole output.
    const int status = at == std::string::npos ? -1 : std::atoi (output.c_str() + at + marker.size());
    return { status, output.substr (0, at) };
}

// Quoting keeps paths that contain spaces as a single shell word.
juce::String quoted (const juce::File& file) { return file.getFullPathName().quoted(); }

class Package : public ::testing::Test
{
protected:
    juce::File folder;

    void SetUp() override
    {
        // createTempFile gives a fresh path in the temporary folder, and the next line turns it
        // into a directory; the ASSERT stops the test if that fails.
        folder = juce::File::createTempFile ("vantrel-package");
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    // The files every install has, relative to its prefix.
    static void expectLayout (const juce::File& prefix)
    {
        for (const auto* path : { "lib/vst3/Vantrel.vst3/Contents/x86_64-linux/Vantrel.so", "lib/lv2/Vantrel.lv2/manifest.ttl",
                                  "lib/lv2/Vantrel.lv2/dsp.ttl", "lib/lv2/Vantrel.lv2/libVantrel.so", "bin/vantrel",
                                  "bin/vantrel-render", "share/applications/audio.quillmoor.vantrel.desktop",
                                  "share/icons/hicolor/scalable/apps/audio.quillmoor.vantrel.svg", "share/man/man1/vantrel-render.1" })
            EXPECT_TRUE (prefix.getChildFile (path).existsAsFile()) << path;
        // The preset folder may be empty, so it is checked as a directory rather than for files.
        EXPECT_TRUE (prefix.getChildFile ("share/Quillmoor/Vantrel/Presets").isDirectory()) << "the system preset folder";
        // access with X_OK returns 0 only if the file is executable by this process, so a program
        // installed without its execute bit fails here.
        for (const auto* program : { "bin/vantrel", "bin/vantrel-render" })
            EXPECT_EQ (access (prefix.getChildFile (program).getFullPathName().toRawUTF8(), X_OK), 0) << program;
    }
};

TEST_F (Package, InstallsUnderAPrefixInsideDestdir)
{
    const auto destdir = folder.getChildFile ("stage");
    // The macros are string literals joined by the preprocessor. DESTDIR makes an install meant
    // for /usr/local land under destdir/usr/local instead.
    const auto result = run ("DESTDIR=" + quoted (destdir) + " " VANTREL_CMAKE " --install " VANTREL_BUILD_DIR " --prefix /usr/local");
    ASSERT_EQ (result.status, 0) << result.output;
    expectLayout (destdir.getChildFile ("usr/local"));
    // The staging folder must hold exactly one entry, "usr", so nothing was installed to an
    // absolute path outside the prefix.
    EXPECT_EQ (destdir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing outside the prefix";

    const auto desktop = destdir.getChildFile ("usr/local/share/applications/audio.quillmoor.vantrel.desktop");
    const auto validation = run ("desktop-file-validate " + quoted (desktop));
    EXPECT_EQ (validation.status, 0) << validation.output;
    // man -l formats the local file, and piping through cat keeps man from starting a pager.
    const auto manual = run ("man -l " + quoted (destdir.getChildFile ("usr/local/share/man/man1/vantrel-render.1")) + " | cat");
    EXPECT_NE (manual.output.find ("vantrel-render - render an audio file through Vantrel"), std::string::npos) << manual.output;

    // The manual is written by hand: every option the renderer's own help names must be in it.
    const auto help = run (quoted (destdir.getChildFile ("usr/local/bin/vantrel-render")) + " --help");
    ASSERT_EQ (help.status, 0) << help.output;
    // Matches long options such as "--help": two dashes, one lowercase letter, then lowercase
    // letters and dashes. Each match must appear somewhere in the formatted manual.
    const std::regex option ("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator (help.output.begin(), help.output.end(), option); it != std::sregex_iterator(); ++it)
        EXPECT_NE (manual.output.find (it->str()), std::string::npos) << it->str() << " is missing from the manual";
}

// The .deb as a user gets it: its dependencies declared, and unpacked into a root of its own the
// plug-ins load in a host and the renderer runs.
TEST_F (Package, TheDebRunsFromAnUnpackedRoot)
{
    const auto packages = folder.getChildFile ("packages");
    // -B sends the generated .deb into this test's own folder, so the count on the next lines sees
    // only this build.
    const auto built = run (VANTREL_CPACK " --config " VANTREL_BUILD_DIR "/CPackConfig.cmake -G DEB -B " + quoted (packages));
    ASSERT_EQ (built.status, 0) << built.output;
    const auto debs = packages.findChildFiles (juce::File::findFiles, false, "*.deb");
    ASSERT_EQ (debs.size(), 1) << built.output;
    const auto& deb = debs.getFirst();

    // dpkg-deb -f prints only the Depends control field.
    const auto depends = run ("dpkg-deb -f " + quoted (deb) + " Depends").output;
    // These are substring searches, so "libjack" accepts any dependency name that contains it.
    for (const auto* library : { "libc6", "libstdc++6", "libasound2", "libfreetype6", "libx11-6", "libjack" })
        EXPECT_NE (depends.find (library), std::string::npos) << library << " in " << depends;

    const auto root = folder.getChildFile ("root");
    // -x extracts the files without installing the package, leaving a plain folder tree under
    // root.
    const auto unpacked = run ("dpkg-deb -x " + quoted (deb) + " " + quoted (root));
    ASSERT_EQ (unpacked.status, 0) << unpacked.output;
    // A package installs under /usr, not /usr/local, so the layout is checked under root/usr.
    expectLayout (root.getChildFile ("usr"));

    // The environment variables point the hosting test binary at the unpacked bundles, and the
    // filter runs only the plug-in hosting and LV2 description suites.
    const auto hosted = run ("VANTREL_VST3_BUNDLE=" + quoted (root.getChildFile ("usr/lib/vst3/Vantrel.vst3"))
                             + " VANTREL_LV2_BUNDLE=" + quoted (root.getChildFile ("usr/lib/lv2/Vantrel.lv2")) + " " VANTREL_HOSTING_TESTS
                             " --gtest_filter='Formats/PluginHosting.*:Lv2Description.*'");
    EXPECT_EQ (hosted.status, 0) << hosted.output;
    // The hosting tests must print the unpacked root's path, which shows the bundles were loaded
    // from the package and not from the build tree.
    EXPECT_NE (hosted.output.find (root.getFullPathName().toStdString()), std::string::npos) << "the bundles came from the package";

    const auto help = run (quoted (root.getChildFile ("usr/bin/vantrel-render")) + " --help");
    EXPECT_EQ (help.status, 0) << help.output;
    EXPECT_NE (help.output.find ("usage: vantrel-render"), std::string::npos) << help.output;
}
} // namespace
