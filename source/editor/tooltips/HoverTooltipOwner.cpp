#include "editor/tooltips/HoverTooltipOwner.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/automation/AutomationPanel.h"
#include "editor/pages/EqSettingsPage.h"
#include "editor/pages/FilterSettingsPage.h"
#include "editor/pages/MainPage.h"
#include "editor/pages/ProgramSettingsPage.h"
#include "editor/presets/PresetControls.h"
#include "editor/tooltips/TooltipTexts.h"

namespace vantrel
{
namespace
{
const juce::Rectangle<int> kMainSettingsArea { 32, 0, 336, 24 };     // between the power buttons
const juce::Rectangle<int> kSettingsPagesSettingsArea { 4, 0, 392, 24 };
constexpr int kEdge = 4;          // the box keeps this far inside the window
constexpr int kMainGap = 6, kSettingsPageGap = 3, kSelectorGap = 2;

// The deepest component under a point of `parent`, whether or not it takes the pointer. A
// container that leaves the pointer to its children, with none of them under the point, is seen
// through: a page or panel that covers the canvas hides nothing that lies under it.
juce::Component* findDeepestComponentAtForTooltip (juce::Component& parent, juce::Point<float> point, const juce::Component* skip)
{
    for (int i = parent.getNumChildComponents(); --i >= 0;)
    {
        auto* child = parent.getChildComponent (i);
        if (child == skip || ! child->isVisible())
            continue;
        const auto inChild = child->getLocalPoint (&parent, point);
        if (! child->getLocalBounds().toFloat().contains (inChild))
            continue;
        if (auto* deeper = findDeepestComponentAtForTooltip (*child, inChild, skip))
            return deeper;
        bool takesPointer = false, childrenTakePointer = false;
        child->getInterceptsMouseClicks (takesPointer, childrenTakePointer);
        if (takesPointer || child->getNumChildComponents() == 0)
            return child;
    }
    return nullptr;
}

bool isInsideComboBox (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::ComboBox*> (c) != nullptr)
            return true;
    return false;
}
} // namespace

// Hears the pointer over every control of the window, which the controls would otherwise keep to
// themselves.
struct HoverTooltipOwner::ChildTooltipMouseForwarder : juce::MouseListener
{
    explicit ChildTooltipMouseForwarder (HoverTooltipOwner& o) : owner (o) {}
    void mouseMove (const juce::MouseEvent& e) override { owner.moved (e); }
    void mouseDown (const juce::MouseEvent& e) override { owner.pressed (e); }
    void mouseDrag (const juce::MouseEvent&) override { owner.dragged(); }
    void mouseUp (const juce::MouseEvent& e) override { owner.released (e); }
    void mouseExit (const juce::MouseEvent& e) override { owner.exited (e); }
    HoverTooltipOwner& owner;
};

HoverTooltipOwner::HoverTooltipOwner (Parts p) : parts (std::move (p)), forwarder (std::make_unique<ChildTooltipMouseForwarder> (*this))
{
    setInterceptsMouseClicks (false, false);
    parts.editor.addMouseListener (forwarder.get(), true);
}

HoverTooltipOwner::~HoverTooltipOwner()
{
    parts.editor.removeMouseListener (forwarder.get());
}

void HoverTooltipOwner::setTooltipsEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    if (! enabled)
        clear();
}

void HoverTooltipOwner::setUiScale (float uiScale)
{
    if (uiScale == metrics.uiScale)
        return;
    metrics = VantrelTT::Metrics (uiScale);
    laidOut = {};
}

void HoverTooltipOwner::clear()
{
    hoverPendingText.clear();
    hoverShownText.clear();
    hoverTargetRect = {};
    laidOut = {};
    setBox ({});
}

bool HoverTooltipOwner::isBoxShownOrPending() const
{
    return ! hoverPendingText.isEmpty() || ! hoverShownText.isEmpty() || ! hoverBoxRect.isEmpty();
}

void HoverTooltipOwner::setBox (juce::Rectangle<int> box)
{
    if (box == hoverBoxRect)
        return;
    // Only where the box was and where it goes.
    repaint (hoverBoxRect.getUnion (box).expanded (1));
    hoverBoxRect = box;
}

juce::Rectangle<int> HoverTooltipOwner::toEditor (juce::Rectangle<int> canvasArea) const
{
    return parts.editor.getLocalArea (&parts.canvas, canvasArea);
}

juce::Rectangle<int> HoverTooltipOwner::editorBoundsOf (const juce::Component& component) const
{
    return parts.editor.getLocalArea (&component, component.getLocalBounds());
}

bool HoverTooltipOwner::isProgramModeListOpen() const
{
    const auto& page = parts.programPage;
    return page.isVisible() && (page.autoGainCombo.isListShowing() || page.outputLimitingCombo.isListShowing());
}

bool HoverTooltipOwner::isSelectorListOpen() const
{
    const auto& page = parts.programPage;
    if (page.isVisible())
        return isProgramModeListOpen() || page.windowSizeCombo.isPopupActive() || parts.presets.settingsCombo.isListShowing();
    return parts.mainPage.isVisible() && parts.presets.mainCombo.isListShowing();
}

//==============================================================================
// Choosing the text

std::optional<HoverTooltipOwner::Choice> HoverTooltipOwner::areaTextAt (juce::Point<int> p) const
{
    const auto q = parts.canvas.getLocalPoint (&parts.editor, p);
    const bool onMain = parts.mainPage.isVisible();
    if ((onMain ? kMainSettingsArea : kSettingsPagesSettingsArea).contains (q))
        return Choice { tooltiptexts::settings, toEditor (onMain ? kMainSettingsArea : kSettingsPagesSettingsArea) };

    std::optional<HoverText> area;
    if (onMain)
    {
        const auto& strip = parts.mainPage.filterGainStrip;
        if (strip.isVisible() && strip.getBounds().contains (q))
        {
            if (auto inStrip = strip.areaTooltipAt (q - strip.getPosition()))
                return Choice { inStrip->text, toEditor (inStrip->target + strip.getPosition()) };
        }
        // The bar's text, while it is to show: the panel closed, and not between a press that
        // toggled it and the next move.
        const auto barText = parts.automationPanel.automationBarAreaTooltip();
        if (! barText.isEmpty())
        {
            if (parts.automationPanel.automationGrillHitBounds().contains (q))
                return Choice { barText, toEditor (layout::main::automationBar) };
            // The pointer may move onto the bar's open box without losing it.
            if (hoverBoxRect.contains (p) && (hoverShownText == barText || hoverPendingText == barText))
                return Choice { barText, hoverTargetRect };
        }
    }
    else if (parts.filterPage.isVisible())
    {
        area = parts.filterPage.areaTooltipAt (q);
    }
    else if (parts.eqPage.isVisible())
    {
        area = parts.eqPage.areaTooltipAt (q);
    }
    if (area.has_value())
        return Choice { area->text, toEditor (area->target) };
    return std::nullopt;
}

std::optional<HoverTooltipOwner::Choice> HoverTooltipOwner::componentTextAt (juce::Point<int> p) const
{
    for (auto* c = findDeepestComponentAtForTooltip (parts.editor, p.toFloat(), this); c != nullptr && c != &parts.editor; c = c->getParentComponent())
    {
        juce::String text;
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            text = client->getTooltip();
        if (text.isEmpty())
            text = parts.presets.tooltipFor (*c);
        if (text.isEmpty())
            text = parts.programPage.tooltipFor (*c);
        if (text.isNotEmpty())
            return Choice { text, editorBoundsOf (*c).expanded (1) };
    }
    return std::nullopt;
}

void HoverTooltipOwner::handleHoverTooltipMouseAt (juce::Point<int> p)
{
    hoverLastPoint = p;
    if (! enabled || isProgramModeListOpen())
    {
        clear();
        return;
    }
    if (pointerHeld || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        if (isBoxShownOrPending())
            clear();
        return;
    }

    auto choice = areaTextAt (p);
    if (! choice.has_value())
        choice = componentTextAt (p);
    hoverTargetRect = choice.has_value() ? choice->target : juce::Rectangle<int>();

    if (! choice.has_value())
    {
        if (isBoxShownOrPending())
            clear();
        return;
    }
    // Moving within the same area keeps the box, without a new delay.
    if (choice->text == hoverPendingText)
        return;
    hoverStartMs = clockMs();
    hoverPendingText = choice->text;
    hoverShownText.clear();
    laidOut = {};
    setBox ({});
}

//==============================================================================
// Showing the box

HoverTooltipOwner::LayoutInputs HoverTooltipOwner::layoutInputs() const
{
    LayoutInputs in;
    in.point = hoverLastPoint;
    in.editorWidth = parts.editor.getWidth();
    in.text = hoverPendingText;
    const int height = parts.editor.getHeight();

    // The window less its edge; on the main page never over the preset list, and with the panel
    // open above the bar.
    int bottom = height - kEdge;
    const auto& mainCombo = parts.presets.mainCombo;
    if (mainCombo.isVisible() && ! mainCombo.getBounds().isEmpty())
        if (const int comboTop = editorBoundsOf (mainCombo).getY(); comboTop >= 9)
            bottom = std::min (comboTop - 2, height - kEdge);
    if (parts.mainPage.isVisible() && parts.isAutomationPanelOpen())
    {
        const int grillTop = toEditor (layout::main::automationBar).getY() - 2;
        if (grillTop > kEdge + 8 && grillTop < bottom)
            bottom = grillTop;
    }
    in.bounds = juce::Rectangle<int>::leftTopRightBottom (kEdge, kEdge, kEdge + std::max (0, in.editorWidth - 2 * kEdge), bottom);

    // On the EQ page the box keeps off the overlap graph, going above what it describes.
    const bool eqPage = parts.eqPage.isVisible();
    in.avoid = eqPage ? toEditor (layout::eq::overlapGraph) : juce::Rectangle<int>();
    in.preferBelow = ! eqPage;

    // The selectors' long texts sit right by their selector, inside the whole window.
    const auto wholeWindow = juce::Rectangle<int> (kEdge, kEdge, std::max (0, in.editorWidth - 2 * kEdge), std::max (0, height - 2 * kEdge));
    const auto bySelector = [&in, &wholeWindow, this] (const juce::Component& selector, bool below)
    {
        in.target = editorBoundsOf (selector);
        in.gap = kSelectorGap;
        in.bounds = wholeWindow;
        in.preferBelow = below;
    };
    in.target = hoverTargetRect;
    in.gap = kMainGap;
    const auto& text = hoverPendingText;
    if (parts.programPage.isVisible())
    {
        const auto& page = parts.programPage;
        if (VantrelTT::isSettingsPresetComboTooltip (text))
            bySelector (parts.presets.settingsCombo, true);
        else if (text == tooltiptexts::windowSize)
            bySelector (page.windowSizeCombo, true);
        else if (text == tooltiptexts::autoGain)
            bySelector (page.autoGainCombo, false);
        else if (text == tooltiptexts::outputLimiting)
            bySelector (page.outputLimitingCombo, false);
    }
    else if (parts.mainPage.isVisible())
    {
        if (VantrelTT::isSettingsPresetComboTooltip (text))
            bySelector (mainCombo, true);
    }
    else
    {
        in.gap = kSettingsPageGap;
    }
    if (in.target.isEmpty())
    {
        in.target = { hoverLastPoint.x, hoverLastPoint.y, 1, 1 };
        in.preferBelow = true;
    }
    return in;
}

void HoverTooltipOwner::timerTick()
{
    if (isProgramModeListOpen())
    {
        if (isBoxShownOrPending())
            clear();
        return;
    }
    if (! enabled || pointerHeld || hoverPendingText.isEmpty())
    {
        if (! hoverBoxRect.isEmpty() || hoverShownText.isNotEmpty())
        {
            hoverShownText.clear();
            hoverTargetRect = {};
            laidOut = {};
            setBox ({});
        }
        return;
    }
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || clockMs() - hoverStartMs < kDelayMs)
    {
        setBox ({});
        return;
    }

    hoverShownText = hoverPendingText;
    const auto in = layoutInputs();
    if (in == laidOut && ! hoverBoxRect.isEmpty())
        return;
    laidOut = in;

    const auto size = VantrelTT::boxSize (hoverShownText, in.editorWidth, metrics);
    const auto box = VantrelTT::placeTooltipBelowOrAboveTarget (in.target, size.x, size.y, in.bounds, in.gap, in.avoid, in.preferBelow);

    // The text as it will be drawn: the selector texts at their own width, the rest centred.
    shownLayout = VantrelTT::layoutTooltipText (hoverShownText, VantrelTT::textWidthInBox (hoverShownText, box.getWidth(), metrics), metrics);
    shownTextArea = box.toFloat().reduced ((float) metrics.px, (float) metrics.py);
    if (VantrelTT::isSettingsPresetComboTooltip (hoverShownText))
        shownTextArea = shownTextArea.withTrimmedLeft (std::max (0.0f, (shownTextArea.getWidth() - shownLayout.getWidth()) * 0.5f))
                            .withWidth (shownLayout.getWidth());
    setBox (box);
}

void HoverTooltipOwner::paint (juce::Graphics& g)
{
    if (hoverBoxRect.isEmpty() || hoverShownText.isEmpty() || isSelectorListOpen())
        return;
    const auto box = hoverBoxRect.toFloat();
    g.setColour (colours::black);
    g.fillRect (box);
    g.setColour (colours::darkGrey);
    g.drawRect (box, 1.0f);
    shownLayout.draw (g, shownTextArea);
}

//==============================================================================
// The pointer, over any control of the window

void HoverTooltipOwner::moved (const juce::MouseEvent& e)
{
    handleHoverTooltipMouseAt (e.getEventRelativeTo (&parts.editor).getPosition());
}

void HoverTooltipOwner::pressed (const juce::MouseEvent& e)
{
    clear();
    // A selector's list takes the release, which would never come back here.
    pointerHeld = ! isInsideComboBox (e.eventComponent);
}

void HoverTooltipOwner::dragged()
{
    pointerHeld = true;
    clear();
}

void HoverTooltipOwner::released (const juce::MouseEvent& e)
{
    pointerHeld = false;
    hoverStartMs = clockMs();
    // A release on a control brings its text back after the delay; one on the window itself (the
    // title strip that switches pages) waits for the pointer to move.
    if (e.eventComponent != &parts.editor)
        handleHoverTooltipMouseAt (e.getEventRelativeTo (&parts.editor).getPosition());
}

void HoverTooltipOwner::exited (const juce::MouseEvent& e)
{
    // Moving between controls exits one for another; only leaving the window counts.
    if (! parts.editor.getScreenBounds().contains (e.getScreenPosition()))
        clear();
}
} // namespace vantrel
