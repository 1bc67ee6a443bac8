#pragma once

#include "editor/EditorLooks.h"
#include "editor/controls/ProgramSettingsComboBox.h"
#include "editor/controls/ValueLabel.h"
#include "editor/tooltips/HoverText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vantrel
{
class VantrelAudioProcessor;
struct SettingsPreset;

// The EQ Settings page: the split bar with the crossover and ceiling readouts, the attenuation
// floors, and the overlap section with its graph, widths and slope. The pointer drags the
// crossover handles, the readouts and the graph; a double-click resets a handle or a width to the
// selected preset's, or opens a readout for typing.
class EqSettingsPage : public juce::Component
{
public:
    EqSettingsPage (VantrelAudioProcessor& processor, EditorHeldSettings& held, EditorLooks& looks);
    ~EqSettingsPage() override;

    // Offered a press's parameter first; true when MIDI learn took the press.
    std::function<bool (const char* parameterId)> offerMidiLearn;
    // The preset a double-click resets to; null when none is selected.
    std::function<const SettingsPreset*()> selectedPreset;

    // The crossover readouts from the parameters, the ceiling from the held value.
    void syncSplitLabelsFromParams();
    // Every readout from the held values.
    void refreshFromHeldSettings();
    // Timer upkeep: crossovers moved by the host or a controller show at once.
    void followParameters();

    // The parameter a press at `point` would pick for MIDI learn: a crossover handle within reach,
    // or a crossover readout; null elsewhere.
    const char* learnableParameterAt (juce::Point<float> point) const;
    // The hover text of the area under `point` (the split bar, the readouts, the overlap graph).
    std::optional<HoverText> areaTooltipAt (juce::Point<int> point) const;

    ValueLabel lowMidSplitLabel, lowFloorLabel, midHighSplitLabel, midFloorLabel, ceilingLabel, highFloorLabel;
    ValueLabel lowOverlapLabel { true }, midOverlapLabel { true }, highOverlapLabel { true };
    OverlapSlopeComboBox overlapSlopeCombo;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    // What a press started; everything goes back to none at the release.
    struct DragState
    {
        bool fineDrag = false;             // shift was held at the press
        bool draggingLowHandle = false, draggingHighHandle = false;
        int splitLabelDrag = 0;            // 1 low/mid, 2 mid/high crossover, 3 display ceiling
        int attenuationDrag = 0;           // 1 low, 2 mid, 3 high
        int overlapLabelDrag = 0;          // 1 low, 2 mid, 3 high
        int overlapGraphDrag = 0;          // 1 low, 2 mid, 3 high
        float startX = 0.0f, startY = 0.0f;
        double startValue = 0.0;
        juce::RangedAudioParameter* gesture = nullptr; // the crossover the press opened a gesture on
    };

    // The value labels in the order a press tests them.
    template <typename Page>
    static auto labelsOf (Page& page)
    {
        return std::array { &page.lowMidSplitLabel, &page.midHighSplitLabel, &page.ceilingLabel,    &page.lowFloorLabel,   &page.midFloorLabel,
                            &page.highFloorLabel,   &page.lowOverlapLabel,   &page.midOverlapLabel, &page.highOverlapLabel };
    }
    juce::RangedAudioParameter* splitParameter (const char* parameterId) const;
    std::optional<double> splitValue (const char* parameterId) const;
    float handleX (bool lowMid) const;
    // 0 none, 1 low/mid, 2 mid/high handle within reach of x.
    int handleAt (float x) const;
    // A crossover kept apart from the other one and within its range.
    double clampedCrossover (bool low, double hz) const;
    // Sets a crossover as one change gesture, or as a step of a drag's gesture.
    void setCrossover (bool low, double hz);
    void setCrossoverStep (bool low, double hz);
    void setOverlapWidth (int band, float width);
    void setAttenuation (int band, float floorDb);
    void pushOverlapsAndSlope();
    void pushAttenuations();
    void beginDrag (const juce::MouseEvent& e, double startValue, const char* gestureParameter = nullptr);
    void endDrag();

    VantrelAudioProcessor& processor;
    EditorHeldSettings& held;
    EditorLooks& looks;
    DragState drag;
    std::optional<double> shownLowMidSplit, shownMidHighSplit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqSettingsPage)
};
} // namespace vantrel
