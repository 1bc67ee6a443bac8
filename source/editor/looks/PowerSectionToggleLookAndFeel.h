#pragma once

#include "editor/looks/PowerSymbol.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The EQ and filter section power buttons: a power symbol, dim blue-grey at rest, turning red
// while the output clips and fading back as the editor's clip glow decays.
class PowerSectionToggleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Both written by the editor's timer.
    float glow = 0.0f;             // 0..1
    float glowWidthFactor = 1.0f;  // 1.0, or 1.65 where the glow has more room

    // The symbol's colour for a button state; public so the glow law is testable.
    static juce::Colour symbolColour (bool on, bool highlighted, float glow, float glowWidthFactor);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    PowerSymbolOutline symbol;
};
} // namespace vantrel
