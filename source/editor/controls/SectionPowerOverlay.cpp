/*
 * Dims a powered-off section with translucent black. A press anywhere on it sets the section's
 * power parameter to 1 through setParameterAsGesture.
 */
#include "editor/controls/SectionPowerOverlay.h"

#include "params/ParameterGesture.h"

namespace vantrel
{
SectionPowerOverlay::SectionPowerOverlay (juce::RangedAudioParameter* powerParameter)
    : power (powerParameter)
{
    // Not opaque, so the section stays visible under the dimming.
    setOpaque (false);
}

void SectionPowerOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (kDimAlpha));
}

void SectionPowerOverlay::mouseDown (const juce::MouseEvent&)
{
    setParameterAsGesture (power, 1.0f);
}
} // namespace vantrel
