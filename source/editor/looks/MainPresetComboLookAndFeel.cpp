/*
 * Draws the two preset combo boxes and decides which way their lists open. Box drawing, text
 * placement and list direction branch on whether the box is mainPageCombo. List items and the box
 * font branch on whether the text is the program-settings entry. When a list opens, the framework
 * first calls getParentComponentForMenuOptions, which stores the target box, and then
 * preparePopupMenuWindow, which passes the box and the new window to onListWindowOpened. That call
 * order is what ties each window to its box.
 */
#include "editor/looks/MainPresetComboLookAndFeel.h"

#include "presets/SettingsPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

namespace vantrel
{
namespace
{
// Shrinks the program-settings entry's font, both in the box and in the list, to 70 % of the
// normal height.
constexpr float kProgramEntryScale = 0.7f;
constexpr int kMinimumPopupWidth = 100;
// The list's rough height beyond its items (borders, scroll arrows) and the margin kept below it.
constexpr int kPopupFrameHeight = 40;
constexpr int kSpaceBelowMargin = 36;

bool isProgramEntry (const juce::String& text) { return text == kProgramSettingsEntryName; }

// Labels shorter than 15 get 24-pixel items; taller labels get their own height plus 10, so a
// 20-tall label gives 30.
int popupItemHeight (const juce::Label& label) { return label.getHeight() < 15 ? 24 : label.getHeight() + 10; }

// The editor window the combo box sits in, on screen; else the display under its centre.
juce::Rectangle<float> screenAreaAround (const juce::Component& combo)
{
    // Uses the enclosing editor's bounds first, so the list direction follows the room inside the
    // plug-in window rather than on the whole display.
    if (const auto* editor = combo.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor->getScreenBounds().toFloat();
    const auto centre = combo.getScreenBounds().getCentre();
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (centre))
        return display->userArea.toFloat();
    // Falls back to the primary display when no display contains the box's centre.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.toFloat();
}
} // namespace

void MainPresetComboLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // The main-page box draws no background or outline; positionComboBoxText centres its label
    // over the whole box.
    if (&box == mainPageCombo)
        return; // only its text
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (area.reduced (0.5f), 4.0f, 1.0f);
}

void MainPresetComboLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (&box == mainPageCombo)
    {
        label.setBounds (box.getLocalBounds());
        label.setJustificationType (juce::Justification::centred);
    }
    else
    {
        // Settings-page text keeps a 1-pixel margin inside the rounded outline.
        label.setBounds (box.getLocalBounds().reduced (1));
    }
    label.setFont (getComboBoxFont (box));
}

juce::Font MainPresetComboLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    auto font = LookAndFeel_V4::getComboBoxFont (box);
    // The displayed text must match the program-settings name exactly, so the shrink applies only
    // while that entry is selected.
    if (isProgramEntry (box.getText()))
        font.setHeight (font.getHeight() * kProgramEntryScale);
    return font;
}

juce::Font MainPresetComboLookAndFeel::getPopupMenuFont()
{
    auto font = LookAndFeel_V4::getPopupMenuFont();
    // Keeps the list text between 13 and 48, whatever height the base font gives.
    return font.withHeight (juce::jlimit (13.0f, 48.0f, font.getHeight()));
}

void MainPresetComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                                    bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                    const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                    const juce::Colour* textColour)
{
    // Separators and ordinary presets use the stock drawing; only the program-settings entry is
    // drawn here.
    if (isSeparator || ! isProgramEntry (text))
    {
        LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                                           textColour);
        return;
    }
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        const auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
        // Inactive entries are drawn at half alpha.
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }
    const auto font = getPopupMenuFont();
    // Takes the smaller of 70 % of the list font and what fits the row. With a 17 font and a
    // 24-tall row, min(11.9, 17.6) gives 11.9.
    g.setFont (font.withHeight (std::min (font.getHeight() * kProgramEntryScale, (float) (area.getHeight() - 2) / 1.25f)));
    g.drawFittedText (text, area.reduced (1), juce::Justification::centred, 2);
}

bool MainPresetComboLookAndFeel::opensUpwards (int itemHeight, int itemCount, float spaceBelow, float spaceAbove)
{
    // Example: 10 items of height 24 give 280. With 300 below, the margin leaves 264, which is too
    // little, so the list opens upwards if more than 300 lies above. An empty list counts as one
    // item.
    const float estimatedHeight = (float) (itemHeight * std::max (itemCount, 1) + kPopupFrameHeight);
    return spaceBelow - (float) kSpaceBelowMargin < estimatedHeight && spaceBelow < spaceAbove;
}

juce::PopupMenu::Options MainPresetComboLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    const int itemHeight = popupItemHeight (label);
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (&box)
                       .withItemThatMustBeVisible (box.getSelectedId())
                       .withInitiallySelectedItem (box.getSelectedId())
                       .withMinimumWidth (std::max (box.getWidth(), kMinimumPopupWidth))
                       .withMaximumNumColumns (1)
                       .withStandardItemHeight (itemHeight);
    // The main-page box always opens upwards; the others decide from the room around them.
    bool upwards = &box == mainPageCombo;
    if (! upwards)
    {
        // Screen distances, in the combo box's own units like the item heights.
        const auto screen = box.getScreenBounds().toFloat();
        const auto around = screenAreaAround (box);
        // Screen distances are divided by the component's scale so they compare with item heights:
        // 600 screen pixels at scale 2 count as 300. The 0.01 floor keeps the division finite.
        const float scale = std::max (juce::Component::getApproximateScaleFactorForComponent (&box), 0.01f);
        upwards = opensUpwards (itemHeight, box.getNumItems(), (around.getBottom() - screen.getBottom()) / scale,
                                (screen.getY() - around.getY()) / scale);
    }
    return upwards ? options.withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::upwards) : options;
}

juce::Component* MainPresetComboLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // Remembers the box, because the framework calls this before preparePopupMenuWindow for the
    // same list.
    listWindowTarget = options.getTargetComponent();
    return LookAndFeel_V4::getParentComponentForMenuOptions (options);
}

void MainPresetComboLookAndFeel::preparePopupMenuWindow (juce::Component& newWindow)
{
    // Takes the stored box and clears it, so a window made without a preceding parent request
    // reports nothing instead of an older box.
    auto* target = std::exchange (listWindowTarget, nullptr);
    if (target != nullptr && onListWindowOpened)
        onListWindowOpened (*target, newWindow);
}
} // namespace vantrel
