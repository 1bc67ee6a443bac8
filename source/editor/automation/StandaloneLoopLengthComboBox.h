#pragma once

#include "automation/MotionRecControl.h"
#include "editor/automation/CustomLoopMinutesDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The closed selector's text: "4b" for four bars, "0.5m" or "120m" for custom minutes.
juce::String getStandaloneLoopShortButtonText (const StandaloneLoopClock& clock);

// The standalone loop-length selector on the automation bar: "1 bars" .. "256 bars" and custom
// minutes. A click opens the list once it is clear no second click follows; a double-click opens
// the custom-minutes dialog instead. The closed box shows the short text.
class StandaloneLoopLengthComboBox : public juce::ComboBox, private juce::Timer
{
public:
    static constexpr int kCustomId = 100;

    explicit StandaloneLoopLengthComboBox (MotionRecControl& processor);
    ~StandaloneLoopLengthComboBox() override;

    // Selects what the processor holds, without reporting it back.
    void syncStandaloneLoopUiFromProcessor();
    // Puts the short text into the closed box; true when it changed.
    bool refreshStandaloneLoopComboLabelText();

    // The custom-minutes dialog, while it is open.
    CustomLoopMinutesDialog* getCustomMinutesDialog() const noexcept { return customMinutesDialog.get(); }
    void showCustomMinutesDialog();

    void mouseDown (const juce::MouseEvent&) override;
    // The framework's box opens its list on release and on a drag; this one opens it only from
    // mouseDown's timer, once no double-click can follow.
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}

private:
    void timerCallback() override;
    void selectionChanged();

    MotionRecControl& processor;
    bool updatingFromProcessor = false;
    std::unique_ptr<CustomLoopMinutesDialog> customMinutesDialog;
};
} // namespace vantrel
