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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineStepSlider)
};
} // namespace vantrel
