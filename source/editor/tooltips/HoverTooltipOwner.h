#pragma once

#include "editor/tooltips/TooltipLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel
{
class AutomationPanel;
class EqSettingsPage;
class FilterSettingsPage;
class MainPage;
class PresetControls;
class ProgramSettingsPage;

// The editor's tooltips: one box, drawn over everything, with the text of the area or control
// under the pointer. The text is chosen as the pointer moves (the pages answer for the areas they
// draw, controls carry their own texts); the box shows 450 ms later, when no button is down, and
// goes on any press or drag, when the pointer leaves, or when tooltips are switched off. It lies
// over the whole window and never takes the pointer. Message thread only.
class HoverTooltipOwner : public juce::Component
{
public:
    struct Parts
    {
        juce::Component& editor; // the window: pointer positions and the box are in its pixels
        juce::Component& canvas; // the logical canvas the pages lay out on
        MainPage& mainPage;
        EqSettingsPage& eqPage;
        FilterSettingsPage& filterPage;
        ProgramSettingsPage& programPage;
        PresetControls& presets;
        AutomationPanel& automationPanel;
        std::function<bool()> isAutomationPanelOpen;
    };

    explicit HoverTooltipOwner (Parts parts);
    ~HoverTooltipOwner() override;

    // The millisecond clock the delay is measured on; tests drive it.
    std::function<juce::uint32()> clockMs = [] { return juce::Time::getMillisecondCounter(); };

    static constexpr juce::uint32 kDelayMs = 450;

    // The "Tooltips" switch: off hides the box at once and keeps it hidden.
    void setTooltipsEnabled (bool enabled);
    void setUiScale (float uiScale);

    // The pointer is at `editorPoint` (window pixels): chooses the text waiting to show.
    void handleHoverTooltipMouseAt (juce::Point<int> editorPoint);
    // Every timer tick of the editor: shows the waiting text once its delay is over, placed beside
    // what it describes.
    void timerTick();
    // Forgets the text and hides the box.
    void clear();

    const juce::String& getPendingText() const noexcept { return hoverPendingText; }
    const juce::String& getShownText() const noexcept { return hoverShownText; }
    juce::Rectangle<int> getBoxBounds() const noexcept { return hoverBoxRect; }
    juce::Rectangle<int> getTargetBounds() const noexcept { return hoverTargetRect; }

    void paint (juce::Graphics&) override;

private:
    struct Choice
    {
        juce::String text;
        juce::Rectangle<int> target; // window pixels
    };
    // What the box is laid out from: nothing changed, nothing to do.
    struct LayoutInputs
    {
        juce::Point<int> point;
        juce::Rectangle<int> target;
        int editorWidth = -1;
        juce::Rectangle<int> bounds;
        int gap = 0;
        juce::Rectangle<int> avoid;
        bool preferBelow = true;
        juce::String text;
        bool operator== (const LayoutInputs&) const = default;
    };
    struct ChildTooltipMouseForwarder;

    std::optional<Choice> areaTextAt (juce::Point<int> editorPoint) const;
    std::optional<Choice> componentTextAt (juce::Point<int> editorPoint) const;
    juce::Rectangle<int> toEditor (juce::Rectangle<int> canvasArea) const;
    juce::Rectangle<int> editorBoundsOf (const juce::Component& component) const;
    bool isSelectorListOpen() const;
    bool isProgramModeListOpen() const;
    bool isBoxShownOrPending() const;
    void setBox (juce::Rectangle<int> box);
    LayoutInputs layoutInputs() const;

    void pressed (const juce::MouseEvent&);
    void dragged();
    void released (const juce::MouseEvent&);
    void moved (const juce::MouseEvent&);
    void exited (const juce::MouseEvent&);

    Parts parts;
    std::unique_ptr<ChildTooltipMouseForwarder> forwarder;
    bool enabled = false;
    VantrelTT::Metrics metrics { 1.0f };

    juce::Rectangle<int> hoverTargetRect, hoverBoxRect;
    juce::String hoverShownText, hoverPendingText;
    juce::Point<int> hoverLastPoint;
    juce::uint32 hoverStartMs = 0;
    bool pointerHeld = false;
    LayoutInputs laidOut;
    juce::TextLayout shownLayout;
    juce::Rectangle<float> shownTextArea;
};
} // namespace vantrel
