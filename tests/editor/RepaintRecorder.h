#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel::test
{
// Records what a window is asked to repaint while it is installed on it, in the window's pixels.
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& w) : window (w)
    {
        auto* image = new Image (*this);
        window.setCachedComponentImage (image); // takes ownership
        whole = false;                          // installing it repaints everything once
    }

    ~RepaintRecorder() { window.setCachedComponentImage (nullptr); }

    juce::RectangleList<int> areas;
    bool whole = false;

private:
    struct Image : juce::CachedComponentImage
    {
        explicit Image (RepaintRecorder& r) : recorder (r) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            recorder.whole = true;
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            recorder.areas.add (area);
            return true;
        }
        void releaseResources() override {}
        RepaintRecorder& recorder;
    };

    juce::Component& window;

    JUCE_DECLARE_NON_COPYABLE (RepaintRecorder)
};
} // namespace vantrel::test
