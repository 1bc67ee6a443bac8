#pragma once

#include "dsp/LevelMeter.h"
#include "dsp/LevelMeterState.h"
#include "editor/looks/MainHiFiGainSliderLookAndFeel.h"
#include "editor/strip/MainFilterGainSlider.h"
#include "editor/tooltips/HoverText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace vantrel
{
// The main page's filter gain strip: a fader for the output gain under a level meter that shows
// the input or output (IN / OUT) as peak or RMS, with HOLD and a readout of how far the output
// went over full scale. The meter's 0 dB mark sits under the fader's. Message thread only.
class MainFilterGainStrip : public juce::Component
{
public:
    struct Meters
    {
        const PublishedMeters& levels;   // written by the audio thread once per block
        const std::atomic<int>& clipModeIndex;
    };

    MainFilterGainStrip (juce::AudioProcessorValueTreeState& state, Meters meters, MainHiFiGainSliderLookAndFeel& look);
    ~MainFilterGainStrip() override;

    MainFilterGainSlider fader;
    // "-12.0 dB" while the fader is worked: placed on the page, below the strip, by its owner.
    juce::Label dragReadout;

    // The high-resolution millisecond clock the meter's ballistics run on; tests drive it.
    std::function<double()> clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };

    // One timer tick while the strip shows: the meter takes the published levels, then repaints.
    void updateMeter (float clipGlow);
    // Clears the overshoot readout, as a click on it does.
    void clearOvershoot();
    const LevelMeterState& getMeter() const noexcept { return meter; }

    // What the last paint drew in the readouts, and where: the click rectangles.
    const MainHiFiGainSliderLookAndFeel::DrawnReadouts& getDrawnReadouts() const noexcept { return drawn; }
    // The meter's areas (IN / OUT, HOLD, the bar) with their hover texts, in the strip's coordinates.
    std::optional<HoverText> areaTooltipAt (juce::Point<int> point) const;

    // The meter's rectangles, in the strip's coordinates.
    juce::Rectangle<int> sideColumn() const;
    juce::Rectangle<int> holdButton() const;
    juce::Rectangle<int> meterBar() const;
    // The bar's 0 dB point: where the canvas centre, and with it the fader's 0 dB, lies along the bar.
    float zeroDbPosition() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    // A double-click acts as its two clicks; only the fader's double-click resets the gain.
    void mouseDoubleClick (const juce::MouseEvent&) override {}

private:
    // HOLD takes clicks across its column's full width, beyond the drawn button.
    juce::Rectangle<int> holdHitArea() const;
    void showDragReadout (bool show, const juce::String& text);
    // What the meter draws, from its model and layout.
    MainHiFiGainSliderLookAndFeel::MeterSection meterSection() const;

    MainHiFiGainSliderLookAndFeel& look;
    Meters meters;
    LevelMeterState meter;
    float clipGlow = 0.0f;
    MainHiFiGainSliderLookAndFeel::DrawnReadouts drawn;
    MainHiFiGainSliderLookAndFeel::MeterSection painted;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> faderAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainFilterGainStrip)
};
} // namespace vantrel
