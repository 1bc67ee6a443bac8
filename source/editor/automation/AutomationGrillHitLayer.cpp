#include "editor/automation/AutomationGrillHitLayer.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
AutomationGrillHitLayer::AutomationGrillHitLayer()
{
    setTitle ("Automation Panel");
}

void AutomationGrillHitLayer::setBar (juce::Rectangle<int> barInParent)
{
    if (barInParent == bar)
        return;
    bar = barInParent;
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
    const auto area = (bar - getPosition()).toFloat();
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
    if (e.mods.isLeftButtonDown() && onPress)
        onPress();
}
} // namespace vantrel
