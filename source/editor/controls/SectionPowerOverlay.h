#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
// Lies over a powered-off section of the main page: dims it, and a click anywhere on it turns the
// section back on.
class SectionPowerOverlay : public juce::Component
{
public:
    explicit SectionPowerOverlay (juce::RangedAudioParameter* powerParameter);

    static constexpr juce::uint8 kDimAlpha = 0x94;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::RangedAudioParameter* power;
};
} // namespace vantrel
