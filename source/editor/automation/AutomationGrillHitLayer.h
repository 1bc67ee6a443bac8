#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
// The automation bar (the grill) and the strip under it that takes its clicks: a press anywhere
// on it opens or retracts the automation panel. It lies in front of the panel, so the bar stays
// drawn over the panel's background. It carries no tooltip of its own: the bar's text is an area
// text of the editor's tooltip owner (see AutomationPanel::automationBarAreaTooltip).
class AutomationGrillHitLayer : public juce::Component
{
public:
    AutomationGrillHitLayer();

    std::function<void()> onPress;

    // The bar inside this layer, in the layer's own coordinates; the layer may reach below it.
    void setBar (juce::Rectangle<int> barInLayer);
    void setPanelOpen (bool open);

    // Raised by a press that toggled the panel, lowered by the next pointer move: until then the
    // bar's tooltip stays hidden.
    bool isJustToggled() const noexcept { return justToggled; }
    void clearJustToggled() noexcept { justToggled = false; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void pointerMoved (const juce::MouseEvent&);

    juce::Rectangle<int> bar;
    bool panelOpen = false;
    bool justToggled = false;
    juce::Point<float> pressedAt;
};

// The automation bar's tooltip text.
extern const char* const kAutomationBarTooltip;
} // namespace vantrel
