#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// The editor's knobs: rotary, dragged vertically. With a modifier key held a drag snaps to steps of
// 0.01, except inside the dead zone around the centre; a double-click runs onDoubleClick when
// set, else the framework's reset to the parameter's default.
class FineStepSlider : public juce::Slider
{
public:
    explicit FineStepSlider (bool withTextBox);

    // While |value| <= this (and it is > 0), modifier drags do not snap.
    double fineSnapDeadZone = 0.0;
    std::function<void()> onDoubleClick;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Shows a value that playback turned the knob to, without notifying anyone. A turn repaints
    // only the part of the ring it changed (the framework would repaint the whole knob); the value
    // box repaints itself when its text changes. Only for knobs drawn with the framework's ring
    // geometry (the main knobs' look).
    void showTurnedValue (double value);

private:
    // Narrows the framework's whole-knob repaints to the turned part while a turn is shown; paints
    // as if it were not there.
    class TurnRepaints : public juce::CachedComponentImage
    {
    public:
        explicit TurnRepaints (FineStepSlider& k) : knob (k) {}
        void paint (juce::Graphics& g) override { knob.paintEntireComponent (g, false); }
        bool invalidateAll() override;
        bool invalidate (const juce::Rectangle<int>&) override { return true; }
        void releaseResources() override {}
        bool turning = false;
        double turnedFrom = 0.0;

    private:
        FineStepSlider& knob;
    };

    TurnRepaints* turnRepaints = nullptr; // owned by the component

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineStepSlider)
};
} // namespace vantrel
