/*
 * Places the preset combo box and its three buttons using the shared settings layout. Those
 * rectangles are in page coordinates, so each one is shifted by the bar's own position on the
 * page.
 */
#include "editor/presets/PresetBar.h"

#include "editor/Colours.h"
#include "editor/Layout.h"

namespace vantrel
{
PresetBar::PresetBar()
{
    // Clicks on the bar's empty area go through to what lies beneath it, while its children still
    // take their own clicks.
    setInterceptsMouseClicks (false, true);
    presetCombo.setColour (juce::ComboBox::backgroundColourId, colours::black);
    presetCombo.setColour (juce::ComboBox::textColourId, colours::white);
    presetCombo.setColour (juce::ComboBox::outlineColourId, colours::darkGrey);
    for (auto* c : std::initializer_list<juce::Component*> { &presetCombo, &saveButton, &renameButton, &deleteButton })
        addAndMakeVisible (c);
}

void PresetBar::resized()
{
    using namespace layout::settings;
    const auto origin = presetBar.getPosition();
    presetCombo.setBounds (layout::settings::presetCombo - origin);
    saveButton.setBounds (layout::settings::saveButton - origin);
    renameButton.setBounds (layout::settings::renameButton - origin);
    deleteButton.setBounds (layout::settings::deleteButton - origin);
}
} // namespace vantrel
