#pragma once

#include "editor/EditorLooks.h"
#include "editor/controls/FineStepSlider.h"
#include "editor/controls/ValueLabel.h"
#include "editor/tooltips/HoverText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vantrel
{
class VantrelAudioProcessor;

// The Filter Settings page: the output gain and resonance knobs with their captions, the two
// curve boxes with previews and amounts, and the curve link. The pointer drags a curve box or its
// amount up and down; a double-click resets a curve, or opens its amount for typing. With the link
// on, both curves move together.
class FilterSettingsPage : public juce::Component
{
public:
    FilterSettingsPage (VantrelAudioProcessor& processor, EditorHeldSettings& held, EditorLooks& looks);
    ~FilterSettingsPage() override;

    // Offered a press's parameter first; true when MIDI learn took the press.
    std::function<bool (const char* parameterId)> offerMidiLearn;

    // Written by the editor's timer: tints the "GAIN" title while the output clips.
    float clipGlow = 0.0f;

    // Captions and curve amounts from the knobs and held values.
    void refreshCaptions();
    void refreshFromHeldSettings();
    // Timer upkeep: curves moved by the host or a controller show at once.
    void followParameters();

    // The curve parameter a press at `point` would pick for MIDI learn, or null.
    const char* learnableParameterAt (juce::Point<float> point) const;
    // The hover text of the curve boxes and amounts.
    std::optional<HoverText> areaTooltipAt (juce::Point<int> point) const;

    juce::TextButton linkButton { "Link Low/High curves" };
    FineStepSlider resonanceKnob { false }, outputGainKnob { false };
    juce::Label outputGainCaption, resonanceCaption;
    ValueLabel lowCurveLabel, highCurveLabel;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    // 1 low, 2 high curve under the point (box or amount), else 0.
    int curveAt (juce::Point<float> point) const;
    bool isLinked() const;
    juce::RangedAudioParameter* curveParameter (bool high) const;
    // Opens a gesture on the curve (and on the other one when linked); setCurveAmount moves them.
    void beginCurveGestures (bool high);
    void endCurveGestures();
    void setCurveAmount (bool high, float amount);

    VantrelAudioProcessor& processor;
    EditorHeldSettings& held;
    EditorLooks& looks;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> linkAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> resonanceAttachment, outputGainAttachment;

    // A drag on a curve: which (1 low, 2 high), from where, and the gestures it opened.
    int curveDrag = 0;
    bool fineDrag = false;
    float dragStartY = 0.0f, dragStartAmount = 0.0f;
    std::array<juce::RangedAudioParameter*, 2> openGestures {};
    // The curve parameters as last shown, so that a change from elsewhere is noticed.
    std::array<float, 2> shownCurveParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterSettingsPage)
};
} // namespace vantrel
