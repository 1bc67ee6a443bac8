/*
 * Builds the program settings page from labels, toggles, buttons and combo boxes; each user action
 * is forwarded to a matching std::function in the Actions given at construction, and an empty
 * function makes its control do nothing. The two mode combos are bound to parameters through
 * ComboBoxAttachments, while the other values are pushed in by showValues without notifications,
 * so showing values never fires an action. setMidiLearnAvailable shows or hides the MIDI learn
 * pair and reruns resized, which narrows the mode combos to make room for it. tooltipFor maps a
 * control, or any component inside it, to its tooltip text.
 */
#include "editor/pages/ProgramSettingsPage.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/tooltips/TooltipTexts.h"
#include "params/ParameterIds.h"
#include "params/ParameterTable.h"

namespace vantrel
{
namespace
{
// Black background and arrow button, white text, dark grey outline.
void styleCombo (juce::ComboBox& combo)
{
    combo.setColour (juce::ComboBox::backgroundColourId, colours::black);
    combo.setColour (juce::ComboBox::textColourId, colours::white);
    combo.setColour (juce::ComboBox::outlineColourId, colours::darkGrey);
    combo.setColour (juce::ComboBox::buttonColourId, colours::black);
}

// Item ids run from 1 in array order, because a ComboBox uses id 0 for no selection; text i gets
// id i + 1.
template <size_t N>
void addItems (juce::ComboBox& combo, const std::array<const char*, N>& texts)
{
    for (size_t i = 0; i < N; ++i)
        combo.addItem (texts[i], (int) i + 1);
}
} // namespace

ProgramSettingsPage::ProgramSettingsPage (juce::AudioProcessorValueTreeState& state, EditorLooks& l, juce::Component& popupParent, Actions a)
    : looks (l), actions (std::move (a))
{
    // Clicks on the page's own area pass through to whatever lies behind; only children receive
    // them.
    setInterceptsMouseClicks (false, true);

    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::textColourId, colours::white);
    title.setFont (VantrelLookAndFeel::font (15.0f));
    addAndMakeVisible (title);

    // Id 1 is 100% and id 2 is 200%; onChange maps id 2 to 200 and every other id to 100.
    windowSizeCombo.addItem ("100%", 1);
    windowSizeCombo.addItem ("200%", 2);
    windowSizeCombo.onChange = [this]
    {
        if (actions.windowSize)
            actions.windowSize (windowSizeCombo.getSelectedId() == 2 ? 200 : 100);
    };
    addAndMakeVisible (windowSizeCombo);

    for (auto* label : { &visibilityLabel, &tooltipsLabel, &mainGainLabel, &mainResoLabel, &presetFilesLabel, &moreFilesLabel,
                         &autoGainLabel, &outputLimitingLabel, &windowSizeLabel })
    {
        label->setColour (juce::Label::textColourId, colours::white);
        label->setFont (VantrelLookAndFeel::font (13.0f));
        addAndMakeVisible (*label);
    }
    // These three labels take a smaller font than the 13 set in the loop above.
    for (auto* label : { &tooltipsLabel, &mainGainLabel, &mainResoLabel })
        label->setFont (VantrelLookAndFeel::font (11.0f));

    // The pairs point at members of actions, so each lambda reads its function at click time and a
    // function assigned later is still called.
    const std::pair<juce::ToggleButton*, std::function<void (bool)>*> toggles[] = {
        { &tooltipsToggle, &actions.tooltips }, { &mainGainToggle, &actions.mainGain }, { &mainResoToggle, &actions.mainResonance }
    };
    for (auto [toggle, action] : toggles)
    {
        toggle->onClick = [toggle, action]
        {
            if (*action)
                (*action) (toggle->getToggleState());
        };
        addAndMakeVisible (*toggle);
    }

    const std::pair<juce::TextButton*, std::function<void()>*> buttons[] = {
        { &presetRefreshButton, &actions.presetRefresh }, { &presetSetDefaultButton, &actions.presetSetDefault },
        { &presetRevealButton, &actions.presetReveal },    { &moreSetDefaultButton, &actions.moreSetDefault },
        { &moreRevealButton, &actions.moreReveal },        { &midiClearButton, &actions.midiClear },
        { &cancelButton, &actions.cancel },                { &okButton, &actions.ok }
    };
    for (auto [button, action] : buttons)
    {
        // A click with an empty action does nothing.
        button->onClick = [action]
        {
            if (*action)
                (*action)();
        };
        addAndMakeVisible (*button);
    }

    addItems (autoGainCombo, kAutoGainModeChoices);
    addItems (outputLimitingCombo, kOutputClipModeChoices);
    for (auto* combo : { &autoGainCombo, &outputLimitingCombo })
    {
        styleCombo (*combo);
        // The combos' popup menus open inside popupParent.
        combo->popupParent = &popupParent;
        combo->setLookAndFeel (&looks.programPageModeCombo);
        addAndMakeVisible (*combo);
    }
    // The combo look is given pointers to both combos; the destructor clears them.
    looks.programPageModeCombo.autoGainCombo = &autoGainCombo;
    looks.programPageModeCombo.outputLimitingCombo = &outputLimitingCombo;
    // The attachments are made after the items exist, so the parameter's current choice can find
    // its item.
    autoGainAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ids::autoGainMode, autoGainCombo);
    outputLimitingAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ids::outputClipMode, outputLimitingCombo);

    midiLearnButton.setClickingTogglesState (true);
    midiLearnButton.onClick = [this]
    {
        if (actions.midiLearn)
            actions.midiLearn (midiLearnButton.getToggleState());
    };
    // Both shown by setMidiLearnAvailable, in the standalone application only.
    addChildComponent (midiLearnButton);
    // The clear button was made visible by the button loop above, so it is hidden again here to
    // match the learn button.
    midiClearButton.setVisible (false);
}

ProgramSettingsPage::~ProgramSettingsPage()
{
    // Attachments go first, then the look is detached and its pointers to both combos are cleared,
    // so the look never refers to combos that no longer exist.
    autoGainAttachment.reset();
    outputLimitingAttachment.reset();
    autoGainCombo.setLookAndFeel (nullptr);
    outputLimitingCombo.setLookAndFeel (nullptr);
    looks.programPageModeCombo.autoGainCombo = nullptr;
    looks.programPageModeCombo.outputLimitingCombo = nullptr;
}

void ProgramSettingsPage::showValues (int percent, bool tooltips, bool mainGain, bool mainResonance, bool midiLearn)
{
    // Any percent of 200 or more shows 200%, everything else 100%; e.g. 150 shows 100%.
    windowSizeCombo.setSelectedId (percent >= 200 ? 2 : 1, juce::dontSendNotification);
    tooltipsToggle.setToggleState (tooltips, juce::dontSendNotification);
    mainGainToggle.setToggleState (mainGain, juce::dontSendNotification);
    mainResoToggle.setToggleState (mainResonance, juce::dontSendNotification);
    midiLearnButton.setToggleState (midiLearn, juce::dontSendNotification);
}

void ProgramSettingsPage::setMidiLearnAvailable (bool available)
{
    // The same value again causes no layout pass.
    if (available == midiLearnAvailable)
        return;
    midiLearnAvailable = available;
    midiLearnButton.setVisible (available);
    midiClearButton.setVisible (available);
    resized();
}

void ProgramSettingsPage::setTitleGlow (float glow)
{
    // NaN and infinities count as 0 and other values are clamped to 0..1; e.g. 1.7 gives 1, the
    // full clip colour.
    const float amount = std::isfinite (glow) ? juce::jlimit (0.0f, 1.0f, glow) : 0.0f;
    const auto colour = colours::white.interpolatedWith (colours::clipTitle, amount);
    // The label's colour is set only when it changes.
    if (colour == titleColour)
        return;
    titleColour = colour;
    title.setColour (juce::Label::textColourId, colour);
}

juce::String ProgramSettingsPage::tooltipFor (const juce::Component& component) const
{
    // The first entry whose component is the one asked about, or one of its parents, gives the
    // text.
    const std::pair<const juce::Component*, const char*> texts[] = {
        { &mainGainLabel, tooltiptexts::mainGainVisibility },
        { &mainGainToggle, tooltiptexts::mainGainVisibility },
        { &mainResoLabel, tooltiptexts::mainResonanceVisibility },
        { &mainResoToggle, tooltiptexts::mainResonanceVisibility },
        { &presetRefreshButton, tooltiptexts::presetRefresh },
        { &presetSetDefaultButton, tooltiptexts::presetSetDefault },
        { &presetRevealButton, tooltiptexts::presetReveal },
        { &moreFilesLabel, tooltiptexts::moreFiles },
        { &moreSetDefaultButton, tooltiptexts::moreSetDefault },
        { &moreRevealButton, tooltiptexts::moreReveal },
        { &autoGainLabel, tooltiptexts::autoGain },
        { &autoGainCombo, tooltiptexts::autoGain },
        { &outputLimitingLabel, tooltiptexts::outputLimiting },
        { &outputLimitingCombo, tooltiptexts::outputLimiting },
        { &midiLearnButton, tooltiptexts::midiLearn },
        { &midiClearButton, tooltiptexts::midiClear },
    };
    // A selector's own text and button count as the selector.
    for (const auto& [owner, text] : texts)
        if (&component == owner || owner->isParentOf (&component))
            return text;
    // Components without an entry, such as the title, the window size selector, the tooltips
    // toggle and the cancel and OK buttons, get empty text.
    return {};
}

void ProgramSettingsPage::resized()
{
    using namespace layout::program;
    title.setBounds (layout::program::title);
    visibilityLabel.setBounds (layout::program::visibilityLabel);
    tooltipsLabel.setBounds (layout::program::tooltipsLabel);
    tooltipsToggle.setBounds (layout::program::tooltipsToggle);
    mainGainLabel.setBounds (layout::program::mainGainLabel);
    mainGainToggle.setBounds (layout::program::mainGainToggle);
    mainResoLabel.setBounds (layout::program::mainResoLabel);
    mainResoToggle.setBounds (layout::program::mainResoToggle);
    presetFilesLabel.setBounds (layout::program::presetFilesLabel);
    presetRefreshButton.setBounds (layout::program::presetRefreshButton);
    presetSetDefaultButton.setBounds (layout::program::presetSetDefaultButton);
    presetRevealButton.setBounds (layout::program::presetFinderButton);
    moreFilesLabel.setBounds (layout::program::moreFilesLabel);
    moreSetDefaultButton.setBounds (layout::program::moreSetDefaultButton);
    moreRevealButton.setBounds (layout::program::moreFinderButton);
    autoGainLabel.setBounds (layout::program::autoGainLabel);
    outputLimitingLabel.setBounds (layout::program::outputLimitingLabel);
    windowSizeLabel.setBounds (layout::program::windowSizeLabel);
    windowSizeCombo.setBounds (layout::program::windowSizeCombo);
    cancelButton.setBounds (layout::program::cancelButton);
    okButton.setBounds (layout::program::okButton);

    // The combos start from their layout areas and are narrowed only while the MIDI learn pair is
    // shown.
    auto autoGainArea = layout::program::autoGainCombo;
    auto limitingArea = layout::program::outputLimitingCombo;
    if (midiLearnAvailable)
    {
        // Both buttons share one width: the wider of their two captions in the button font, plus
        // padding.
        const auto buttonFont = getLookAndFeel().getTextButtonFont (midiLearnButton, midiLearnButtonHeight);
        const int buttonWidth = juce::roundToInt (std::max (buttonFont.getStringWidthFloat (midiLearnButton.getButtonText()),
                                                            buttonFont.getStringWidthFloat (midiClearButton.getButtonText())))
                                + midiLearnTextPadding;
        // The width a combo needs is its widest item text in the combo's font, plus padding.
        const auto widestItem = [] (juce::ComboBox& combo)
        {
            const auto font = combo.getLookAndFeel().getComboBoxFont (combo);
            float widest = 0.0f;
            for (int i = 0; i < combo.getNumItems(); ++i)
                widest = std::max (widest, font.getStringWidthFloat (combo.getItemText (i)));
            return juce::roundToInt (widest) + comboTextPadding;
        };
        const int right = autoGainArea.getRight();
        // The buttons are right-aligned to the auto gain area's edge, one on each combo row.
        midiLearnButton.setBounds (right - buttonWidth, autoGainArea.getY(), buttonWidth, midiLearnButtonHeight);
        midiClearButton.setBounds (right - buttonWidth, limitingArea.getY(), buttonWidth, midiLearnButtonHeight);
        // Each combo takes its widest item's width, but no more than the room left of the buttons
        // less midLearnGap; e.g. an area of 200, a button of 80 and a gap of 8 leave 112, so a
        // combo whose widest item needs 90 becomes 90 wide.
        const int room = autoGainArea.getWidth() - buttonWidth - midiLearnGap;
        autoGainArea.setWidth (std::min (room, widestItem (autoGainCombo)));
        limitingArea.setWidth (std::min (room, widestItem (outputLimitingCombo)));
    }
    else
    {
        // Hidden buttons get empty bounds.
        midiLearnButton.setBounds ({});
        midiClearButton.setBounds ({});
    }
    autoGainCombo.setBounds (autoGainArea);
    outputLimitingCombo.setBounds (limitingArea);
}

void ProgramSettingsPage::paint (juce::Graphics& g)
{
    g.setColour (colours::white.withAlpha ((juce::uint8) 0xe6));
    g.setFont (VantrelLookAndFeel::font (8.0f));
    // The version string is drawn right-aligned in its layout area at slightly reduced opacity,
    // cut off rather than shortened with an ellipsis when too long.
    g.drawText (VANTREL_VERSION_STRING, layout::program::version, juce::Justification::centredRight, false);
}
} // namespace vantrel
