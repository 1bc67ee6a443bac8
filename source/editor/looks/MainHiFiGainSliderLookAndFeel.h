#pragma once

#include "dsp/LevelMeterState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The filter gain strip: its horizontal fader (a thin track and a round thumb) and the meter
// drawn above it.
class MainHiFiGainSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // What the meter shows, in the strip's coordinates; the strip fills it in from its model.
    struct MeterSection
    {
        juce::Rectangle<float> inner;        // the strip less its inset
        juce::Rectangle<float> sideColumn;   // IN over OUT
        juce::Rectangle<float> holdButton;
        juce::Rectangle<float> bar;
        juce::Rectangle<float> labelRow;     // the scale's labels, under the bar
        float zeroPosition = 0.75f;          // the bar's 0 dB point, 0..1 of its width
        bool inputSelected = false;
        bool showPeak = true;
        bool hold = false;
        bool enabled = true;
        LevelMeterState::ShownLevels levels;
        float overshootDb = 0.0f;            // the red segment reaches this far above 0 dB
        std::optional<float> overshootReadoutDb; // the readout's value, when it is shown
        float clipGlow = 0.0f;               // 0..1

        bool operator== (const MeterSection&) const = default;
    };

    // Where the readouts went and what they say: the strip's click rectangles come from here.
    struct DrawnReadouts
    {
        juce::Rectangle<float> levelBox, overshootBox; // empty when not drawn
        juce::String levelText, overshootText;
    };

    DrawnReadouts drawMainGainMeterSection (juce::Graphics&, const MeterSection&);

    int getSliderThumbRadius (juce::Slider&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    // The strip's background and empty bar, which the meter redraws 40 times a second: drawn once
    // into an image at the screen's pixel scale and copied from there.
    void drawBackground (juce::Graphics&, const MeterSection&);
    juce::Image background;
    juce::Rectangle<float> backgroundInner, backgroundBar;
    float backgroundScale = 0.0f;
};
} // namespace vantrel
