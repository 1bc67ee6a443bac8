#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>

namespace vantrel::cli
{
// One line on stderr, redrawn in place as the work advances; draws nothing when disabled (not a
// terminal, or --quiet).
class ProgressBar
{
public:
    explicit ProgressBar (bool isEnabled) : enabled (isEnabled) {}

    void show (double fraction, const juce::String& label = {})
    {
        if (! enabled || (fraction - shown < 0.01 && label == shownLabel))
            return;
        shown = fraction;
        shownLabel = label;
        const auto bar = std::string (static_cast<size_t> (juce::jlimit (0.0, 1.0, fraction) * 40.0), '#');
        const int length = std::fprintf (stderr, "\r[%-40s] %3d%% %s", bar.c_str(), static_cast<int> (fraction * 100.0), label.toRawUTF8());
        width = std::max (width, length);
        std::fflush (stderr);
    }

    // Removes the line, so that a message can be printed in its place.
    void clear()
    {
        if (! enabled || width == 0)
            return;
        std::fprintf (stderr, "\r%*s\r", width, "");
        std::fflush (stderr);
        width = 0;
        shown = -1.0;
    }

private:
    bool enabled;
    double shown = -1.0;
    juce::String shownLabel;
    int width = 0;
};
} // namespace vantrel::cli
