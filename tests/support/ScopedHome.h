#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace vantrel::test
{
// Points HOME at a fresh folder for one test, so that files one test writes (presets, UI defaults)
// never reach the next test in the same process.
class ScopedHome
{
public:
    ScopedHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          folder (juce::File (previous).getChildFile ("case-" + juce::String (++counter())))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& path() const noexcept { return folder; }

private:
    static int& counter()
    {
        static int value = 0;
        return value;
    }

    juce::String previous;
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedHome)
};
} // namespace vantrel::test
