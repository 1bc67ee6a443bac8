#pragma once

#include "editor/EditorLooks.h"
#include "editor/controls/FineStepSlider.h"
#include "editor/controls/SectionPowerOverlay.h"
#include "editor/strip/MainFilterGainStrip.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
class VantrelAudioProcessor;

// The main page: four knobs with their kill and on buttons, the optional filter gain strip and
// resonance knob, and the section power buttons with their dimming overlays. The automation bar
// below them belongs to the automation panel.
class MainPage : public juce::Component
{
public:
    MainPage (VantrelAudioProcessor& processor, EditorLooks& looks);
    ~MainPage() override;

    // What the page shows beside its knobs; set by the editor before layout.
    struct Options
    {
        bool showFilterGainStrip = false;
        bool showResonance = false;
        bool automationPanelOpen = false;

        bool operator== (const Options&) const = default;
    };
    void setOptions (Options newOptions);
    const Options& getOptions() const noexcept { return options; }

    // Enables, dims and fronts controls after the section power parameters.
    void syncSectionPower();
    // The main resonance readout follows the settings page's resonance text.
    void setResonanceReadout (const juce::String& text);

    juce::Rectangle<int> knobRowBounds (int index) const;

    FineStepSlider lowKnob { true }, midKnob { true }, highKnob { true }, filterKnob { true };
    juce::TextButton killLowButton { "LOW" }, killMidButton { "MID" }, killHighButton { "HIGH" }, filterOnButton { "FILT" };
    FineStepSlider mainResonanceKnob { false };
    // Over the resonance knob rather than inside it, so that it fades only by its own alpha when
    // the knob is disabled.
    juce::Label mainResonanceReadout;
    MainFilterGainStrip filterGainStrip;
    juce::TextButton eqPowerButton, filterPowerButton;
    SectionPowerOverlay eqOverlay, filterOverlay;

    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void wireKnob (FineStepSlider& knob, const char* parameterId, const char* tooltip);
    void wireButton (juce::TextButton& button, const char* parameterId, bool killStyle, const char* tooltip);
    std::array<FineStepSlider*, 4> knobs() noexcept { return { &lowKnob, &midKnob, &highKnob, &filterKnob }; }
    std::array<juce::TextButton*, 4> knobButtons() noexcept { return { &killLowButton, &killMidButton, &killHighButton, &filterOnButton }; }

    VantrelAudioProcessor& processor;
    EditorLooks& looks;
    Options options;
    std::vector<std::unique_ptr<SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<ButtonAttachment>> buttonAttachments;
    float resonanceReadoutAlpha = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPage)
};
} // namespace vantrel
