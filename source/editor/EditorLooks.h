#pragma once

#include "editor/looks/AutomationPowerToggleLookAndFeel.h"
#include "editor/looks/FilterKnobLookAndFeel.h"
#include "params/EqSettings.h"
#include "editor/looks/GainReadoutLookAndFeel.h"
#include "editor/looks/LinkButtonLookAndFeel.h"
#include "editor/looks/MainHiFiGainSliderLookAndFeel.h"
#include "editor/looks/MainPresetComboLookAndFeel.h"
#include "editor/looks/OverlapSlopePopupLookAndFeel.h"
#include "editor/looks/PowerSectionToggleLookAndFeel.h"
#include "editor/looks/ProgramPageModeComboLookAndFeel.h"
#include "editor/looks/StandaloneLoopComboLookAndFeel.h"

namespace vantrel
{
// The look objects the editor owns; pages attach them to their controls and detach them again
// before the editor lets them go.
struct EditorLooks
{
    GainReadoutLookAndFeel gainReadout;
    MainHiFiGainSliderLookAndFeel mainHiFiGainSlider;
    MainPresetComboLookAndFeel mainPresetCombo;
    ProgramPageModeComboLookAndFeel programPageModeCombo;
    OverlapSlopePopupLookAndFeel overlapSlopePopup;
    FilterKnobLookAndFeel filterKnob;
    LinkButtonLookAndFeel linkButton;
    PowerSectionToggleLookAndFeel powerSectionToggle;
    AutomationPowerToggleLookAndFeel automationPowerToggle;
    StandaloneLoopComboLookAndFeel standaloneLoopCombo;
};

// What the editor holds itself: shown and edited on the settings pages, saved with presets.
struct EditorHeldSettings
{
    EqSettings::Values eq;           // mirrored into the processor's EQ settings
    float highDisplayFreq = 20000.0f; // the split bar's right edge; drawing only
    float lowCurveAmount = 0.0f;      // -1..1, mirrored into lowCurve as 0.08 of it
    float highCurveAmount = 0.0f;
};
} // namespace vantrel
