#pragma once

#include "editor/EditorLooks.h"
#include "editor/controls/FineStepSlider.h"
#include "editor/controls/ValueLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
class VantrelAudioProcessor;

// The Filter Settings page: the output gain and resonance knobs with their captions, the two
// curve boxes with previews and amounts, and the curve link.
class FilterSettingsPage : public juce::Component
{
public:
    FilterSettingsPage (VantrelAudioProcessor& processor, EditorHeldSettings& held, EditorLooks& looks);
    ~FilterSettingsPage() override;

    // Written by the editor's timer: tints the "GAIN" title while the output clips.
    float clipGlow = 0.0f;

    // Captions and curve amounts from the knobs and held values.
    void refreshCaptions();
    void refreshFromHeldSettings();

    juce::TextButton linkButton { "Link Low/High curves" };
    FineStepSlider resonanceKnob { false }, outputGainKnob { false };
    juce::Label outputGainCaption, resonanceCaption;
    ValueLabel lowCurveLabel, highCurveLabel;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    void setCurveAmount (bool high, float amount);

    VantrelAudioProcessor& processor;
    EditorHeldSettings& held;
    EditorLooks& looks;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> linkAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> resonanceAttachment, outputGainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterSettingsPage)
};
} // namespace vantrel
