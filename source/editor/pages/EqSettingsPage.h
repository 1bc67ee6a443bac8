#pragma once

#include "editor/EditorLooks.h"
#include "editor/controls/ProgramSettingsComboBox.h"
#include "editor/controls/ValueLabel.h"

namespace vantrel
{
class VantrelAudioProcessor;

// The EQ Settings page: the split bar with the crossover and ceiling readouts, the attenuation
// floors, and the overlap section with its graph, widths and slope.
class EqSettingsPage : public juce::Component
{
public:
    EqSettingsPage (VantrelAudioProcessor& processor, EditorHeldSettings& held, EditorLooks& looks);
    ~EqSettingsPage() override;

    // The crossover readouts from the parameters, the ceiling from the held value.
    void syncSplitLabelsFromParams();
    // Every readout from the held values.
    void refreshFromHeldSettings();

    ValueLabel lowMidSplitLabel, lowFloorLabel, midHighSplitLabel, midFloorLabel, ceilingLabel, highFloorLabel;
    ValueLabel lowOverlapLabel { true }, midOverlapLabel { true }, highOverlapLabel { true };
    OverlapSlopeComboBox overlapSlopeCombo;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void setCrossover (const char* parameterId, double hz);
    void pushOverlapsAndSlope();
    void pushAttenuations();
    std::optional<double> splitValue (const char* parameterId) const;

    VantrelAudioProcessor& processor;
    EditorHeldSettings& held;
    EditorLooks& looks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqSettingsPage)
};
} // namespace vantrel
