#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vantrel
{
// The strip's fader for the output gain: -60 dB at the left end, +20 dB at the right, 0 dB under
// the canvas centre, where the meter's 0 dB mark sits too. A drag maps the pointer onto that
// scale (a grab anywhere keeps its offset from the thumb); a double-click sets 0 dB.
class MainFilterGainSlider : public juce::Slider
{
public:
    MainFilterGainSlider();

    // Called while the pointer works the fader: true to show the drag readout with this text,
    // false to hide it.
    std::function<void (bool show, const juce::String& text)> onReadout;

    double valueToProportionOfLength (double value) override;
    double proportionOfLengthToValue (double proportion) override;

    // Where the canvas centre lies along the track, 0..1; 0.75 when not on a canvas.
    double canvasCentreProportion() const;
    // The track, in the fader's own coordinates.
    juce::Rectangle<float> trackArea() const;
    // Where the thumb of a value is drawn, in the fader's own coordinates.
    float thumbCentreX (double value) const;

    bool hitTest (int, int) override { return true; }
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void valueChanged() override;

private:
    void showReadout (bool show);

    bool dragging = false;
    bool readoutShown = false;
    float grabOffset = 0.0f; // pointer x less the thumb's centre at the press
    std::unique_ptr<juce::Slider::ScopedDragNotification> gesture;
};
} // namespace vantrel
