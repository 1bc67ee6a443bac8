#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// The automation bar (the grill) and the strip under it that takes its clicks: a press anywhere
// on it opens or retracts the automation panel. It lies in front of the panel, so the bar stays
// drawn over the panel's background.
class AutomationGrillHitLayer : public juce::Component
{
public:
    AutomationGrillHitLayer();

    std::function<void()> onPress;

    // The bar inside this layer, in the parent's coordinates; the layer may reach below it.
    void setBar (juce::Rectangle<int> barInParent);
    void setPanelOpen (bool open);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::Rectangle<int> bar;
    bool panelOpen = false;
};
} // namespace vantrel
