/*
 * Pins the Audio Unit editor's scale factor at 1 whatever the host passes, and in Apple's hosts
 * also makes it opaque and image-buffered and enables the window-size combo with its tooltip.
 */
#include "editor/VantrelAudioProcessorEditorAU.h"

#include "editor/tooltips/TooltipTexts.h"

namespace vantrel
{
VantrelAudioProcessorEditorAU::VantrelAudioProcessorEditorAU (VantrelAudioProcessor& p)
    : VantrelAudioProcessorEditor (p)
{
}

void VantrelAudioProcessorEditorAU::prepareForHost()
{
    // Runs before the host check, so every host gets the scale of 1.
    setScaleFactor (1.0f);
    if (! isAppleAudioUnitHost())
        return;
    setOpaque (true);
    setBufferedToImage (true);
    auto& combo = getProgramSettingsPage().windowSizeCombo;
    combo.setEnabled (true);
    combo.setTooltip (tooltiptexts::windowSize);
}

void VantrelAudioProcessorEditorAU::setScaleFactor (float)
{
    // Ignores the host's value and calls resized so the layout follows the forced scale.
    VantrelAudioProcessorEditor::setScaleFactor (1.0f);
    resized();
}
} // namespace vantrel
