/*
 * Draws the loop-length combo as a small rounded box with a down arrow in a 6-pixel column at its
 * right edge. The label is laid out in the space to the left of that column. Box text uses the
 * shipped typeface at a fixed height. The list font and minimum width are divided by the stored
 * scale, so the list, which is scaled with the editor, keeps one physical size.
 */
#include "editor/looks/StandaloneLoopComboLookAndFeel.h"

#include "editor/Colours.h"
#include "editor/looks/VantrelLookAndFeel.h"

namespace vantrel
{
namespace
{
constexpr float kBoxFontHeight = 10.0f;
constexpr float kArrowWidth = 6.0f;
} // namespace

juce::Font StandaloneLoopComboLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return VantrelLookAndFeel::font (kBoxFontHeight);
}

void StandaloneLoopComboLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label spans the box less a 1-pixel margin on each side and the arrow column; its width
    // never goes negative on a very narrow box.
    label.setBounds (1, 0, std::max (0, box.getWidth() - 2 - (int) kArrowWidth), box.getHeight());
    label.setBorderSize ({});
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
    // A horizontal scale of 1 stops the text being squeezed to fit.
    label.setMinimumHorizontalScale (1.0f);
}

void StandaloneLoopComboLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    auto bounds = juce::Rectangle<float> ((float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);

    // Takes the 6-pixel column on the right and insets it 1 horizontally and 35 % of the height
    // top and bottom. A 20-tall box gives a downward triangle 4 wide and 6 tall.
    const auto arrow = bounds.removeFromRight (kArrowWidth).reduced (1.0f, (float) height * 0.35f);
    juce::Path triangle;
    triangle.addTriangle (arrow.getX(), arrow.getY(), arrow.getRight(), arrow.getY(), arrow.getCentreX(), arrow.getBottom());
    // A disabled box dims the arrow to 0.3 alpha.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.3f));
    g.fillPath (triangle);
}

juce::Font StandaloneLoopComboLookAndFeel::getPopupMenuFont()
{
    // A base height of 15 gives 27 before scaling, and at scale 1.5 that becomes 18. The 0.001
    // floor keeps the division finite, and the 12 floor keeps the list readable at large scales.
    const float height = std::min (1.8f * LookAndFeel_V4::getPopupMenuFont().getHeight(), 42.0f) / std::max (scale, 1.0e-3f);
    return VantrelLookAndFeel::font (std::max (height, 12.0f));
}

juce::PopupMenu::Options StandaloneLoopComboLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    const float fontHeight = getPopupMenuFont().getHeight();
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withInitiallySelectedItem (box.getSelectedId())
        .withMinimumWidth (std::max (box.getWidth(), juce::roundToInt (160.0f / std::max (scale, 1.0f))))
        .withMaximumNumColumns (1)
        .withStandardItemHeight (std::max (18, juce::roundToInt (fontHeight + 4.0f)));
}
} // namespace vantrel
