#include "editor/automation/AutomationGrillHitLayer.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
const char* const kAutomationBarTooltip =
    "Automation Panel\nClick this bar to open or close the automation panel (lane read/write/power, globals).\n"
    "MotionRec is this plug-in's motion snapshot system: performances are exchanged as compact .more files "
    "via import and export in the strip when the panel is open.";

AutomationGrillHitLayer::AutomationGrillHitLayer()
{
    setTitle ("Automation Panel");
    // The bar never changes while the readouts on it do: they repaint over a stored image.
    setBufferedToImage (true);
}

void AutomationGrillHitLayer::setBar (juce::Rectangle<int> barInLayer)
{
    if (barInLayer == bar)
        return;
    bar = barInLayer;
    repaint();
}

void AutomationGrillHitLayer::setPanelOpen (bool open)
{
    if (open == panelOpen)
        return;
    panelOpen = open;
    repaint();
}

void AutomationGrillHitLayer::paint (juce::Graphics& g)
{
    const auto area = bar.toFloat();
    if (area.isEmpty())
        return;
    g.setColour (colours::darkGrey.withAlpha ((juce::uint8) 0xa6));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (colours::black.withAlpha ((juce::uint8) 0xb2));
    for (float x = area.getX() + 4.0f; x <= area.getRight() - 4.0f; x += (float) layout::main::automationBarGrillStep)
        g.drawLine (x, area.getY() + 3.0f, x, area.getBottom() - 3.0f, 1.0f);
    if (panelOpen)
    {
        g.setColour (colours::white.withAlpha ((juce::uint8) 0xcc));
        g.setFont (VantrelLookAndFeel::font (11.0f));
        g.drawText ("Automation Panel", area, juce::Justification::centred, false);
    }
}

void AutomationGrillHitLayer::mouseDown (const juce::MouseEvent& e)
{
    if (onPress == nullptr)
        return;
    justToggled = true;
    pressedAt = e.position;
    onPress();
}

void AutomationGrillHitLayer::mouseMove (const juce::MouseEvent& e)
{
    pointerMoved (e);
}

void AutomationGrillHitLayer::mouseExit (const juce::MouseEvent& e)
{
    pointerMoved (e);
}

void AutomationGrillHitLayer::pointerMoved (const juce::MouseEvent& e)
{
    // The panel's relayout sends moves of its own where the pointer stands; only a real move
    // counts. The layer keeps its place on the canvas, so its own coordinates compare.
    if (e.position != pressedAt)
        clearJustToggled();
}
} // namespace vantrel
