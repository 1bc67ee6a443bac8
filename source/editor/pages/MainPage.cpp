/*
 * Builds the main page's controls, binds each one to its parameter through attachments kept in two
 * vectors, and places everything from the layout constants. setOptions decides which extras are
 * visible (the resonance knob with its readout, and the filter gain strip) and then reruns
 * resized, which reads those visibilities, so visibility is always settled before layout.
 * knobRowBounds is the one source of knob row geometry, and both the knob placement and the strip
 * placement derive from it. syncSectionPower, called from outside, shows the dimming overlays,
 * keeps them stacked just under the power buttons, and enables or disables each section's
 * controls.
 */
#include "editor/pages/MainPage.h"

#include "editor/Colours.h"
#include "editor/Layout.h"
#include "editor/SectionPower.h"
#include "editor/controls/ArcText.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/strip/MeterScale.h"
#include "editor/tooltips/TooltipTexts.h"
#include "params/ParameterIds.h"
#include "params/ParameterTable.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
MainPage::MainPage (VantrelAudioProcessor& p, EditorLooks& l)
    : filterGainStrip (p.parameterState, { p.meters, p.clipModeIndex }, l.mainHiFiGainSlider),
      eqOverlay (p.parameterState.getParameter (ids::eqPower)),
      filterOverlay (p.parameterState.getParameter (ids::filterPower)),
      processor (p),
      looks (l)
{
    // Clicks on the page's own area pass through; only its children receive them.
    setInterceptsMouseClicks (false, true);

    // The four main knobs share one setup: tooltip, read-only text box below, the gain readout
    // look, the "midiLearnId" property and a slider attachment.
    wireKnob (lowKnob, ids::lowGain, tooltiptexts::lowGain);
    wireKnob (midKnob, ids::midGain, tooltiptexts::midGain);
    wireKnob (highKnob, ids::highGain, tooltiptexts::highGain);
    wireKnob (filterKnob, ids::filter, tooltiptexts::filterCutoff);
    // Kill buttons get the kill colour scheme; the filter on button uses the plain black and dark
    // grey pair.
    wireButton (killLowButton, ids::killLow, true, tooltiptexts::killLow);
    wireButton (killMidButton, ids::killMid, true, tooltiptexts::killMid);
    wireButton (killHighButton, ids::killHigh, true, tooltiptexts::killHigh);
    wireButton (filterOnButton, ids::filterOn, false, tooltiptexts::filterToggle);

    mainResonanceKnob.setLookAndFeel (&looks.filterKnob);
    mainResonanceKnob.setTooltip (tooltiptexts::resonance);
    // A double-click writes the resonance parameter's default value with a synchronous
    // notification, so slider listeners such as the attachment hear it at once.
    mainResonanceKnob.onDoubleClick = [this] { mainResonanceKnob.setValue (parameterInfo (Param::resonance).defaultValue, juce::sendNotificationSync); };
    // Added hidden; setOptions shows it.
    addChildComponent (mainResonanceKnob);
    // Kept with the main knobs' attachments, so the destructor releases it together with them.
    sliderAttachments.push_back (std::make_unique<SliderAttachment> (processor.parameterState, ids::resonance, mainResonanceKnob));
    mainResonanceKnob.getProperties().set ("midiLearnId", ids::resonance);
    mainResonanceReadout.setFont (VantrelLookAndFeel::font (8.5f));
    mainResonanceReadout.setJustificationType (juce::Justification::centred);
    mainResonanceReadout.setMinimumHorizontalScale (0.55f);
    // The readout lies over the knob, so it ignores all clicks and lets presses and drags reach
    // the knob beneath.
    mainResonanceReadout.setInterceptsMouseClicks (false, false);
    mainResonanceReadout.setTooltip (tooltiptexts::resonance);
    addChildComponent (mainResonanceReadout);

    // The strip and its drag readout are separate children of the page, both hidden until
    // setOptions shows the strip.
    addChildComponent (filterGainStrip);
    addChildComponent (filterGainStrip.dragReadout);

    // Both overlays start hidden; syncSectionPower shows one when its section's power is off.
    addChildComponent (eqOverlay);
    addChildComponent (filterOverlay);
    // Both power buttons get the same setup from a list of (button, parameter id, tooltip) tuples.
    for (auto [button, id, tip] : { std::tuple { &eqPowerButton, ids::eqPower, tooltiptexts::eqPower },
                                    std::tuple { &filterPowerButton, ids::filterPower, tooltiptexts::filterPower } })
    {
        button->setClickingTogglesState (true);
        button->setTooltip (tip);
        button->setLookAndFeel (&looks.powerSectionToggle);
        // The knobs' frames reach over the buttons; the symbol changes only with its own repaints.
        button->setBufferedToImage (true);
        button->getProperties().set ("midiLearnId", id);
        addAndMakeVisible (*button);
        buttonAttachments.push_back (std::make_unique<ButtonAttachment> (processor.parameterState, id, *button));
    }
}

MainPage::~MainPage()
{
    // Attachments are released first; then every control that was given a look from looks has it
    // cleared, so none keeps a pointer to a look after the page is gone.
    sliderAttachments.clear();
    buttonAttachments.clear();
    for (auto* knob : knobs())
        knob->setLookAndFeel (nullptr);
    mainResonanceKnob.setLookAndFeel (nullptr);
    eqPowerButton.setLookAndFeel (nullptr);
    filterPowerButton.setLookAndFeel (nullptr);
}

void MainPage::wireKnob (FineStepSlider& knob, const char* parameterId, const char* tooltip)
{
    knob.setTooltip (tooltip);
    // The text box is read-only and sized from the layout constants.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, layout::main::knobTextBoxWidth, layout::main::knobTextBoxHeight);
    knob.setLookAndFeel (&looks.gainReadout);
    knob.getProperties().set ("midiLearnId", parameterId);
    addAndMakeVisible (knob);
    sliderAttachments.push_back (std::make_unique<SliderAttachment> (processor.parameterState, parameterId, knob));
}

void MainPage::wireButton (juce::TextButton& button, const char* parameterId, bool killStyle, const char* tooltip)
{
    button.setTooltip (tooltip);
    button.setClickingTogglesState (true);
    // Kill buttons show the kill colour when off and black when on; the other buttons show black
    // when off and dark grey when on.
    button.setColour (juce::TextButton::buttonColourId, killStyle ? colours::killButton : colours::black);
    button.setColour (juce::TextButton::buttonOnColourId, killStyle ? colours::black : colours::darkGrey);
    button.setColour (juce::TextButton::textColourOffId, colours::white);
    button.setColour (juce::TextButton::textColourOnId, colours::white);
    button.getProperties().set ("midiLearnId", parameterId);
    addAndMakeVisible (button);
    buttonAttachments.push_back (std::make_unique<ButtonAttachment> (processor.parameterState, parameterId, button));
}

void MainPage::setOptions (Options newOptions)
{
    // Equal options, compared over all three flags by the defaulted operator==, cause no layout
    // pass.
    if (newOptions == options)
        return;
    options = newOptions;
    // An open automation panel hides both extras, whatever the show flags say.
    mainResonanceKnob.setVisible (options.showResonance && ! options.automationPanelOpen);
    mainResonanceReadout.setVisible (mainResonanceKnob.isVisible());
    filterGainStrip.setVisible (options.showFilterGainStrip && ! options.automationPanelOpen);
    // The drag readout is only hidden here, never shown; hiding the strip must not leave its
    // readout floating.
    if (! filterGainStrip.isVisible())
        filterGainStrip.dragReadout.setVisible (false);
    // Both knobRowBounds (through options) and resized (through visibility) depend on what was
    // just set, so layout has to come last.
    resized();
}

void MainPage::setResonanceReadout (const juce::String& text)
{
    mainResonanceReadout.setText (text, juce::dontSendNotification);
}

juce::Rectangle<int> MainPage::knobRowBounds (int index) const
{
    using namespace layout::main;
    // The extras row counts only when the panel is closed and at least one extra is shown; it is
    // as tall as the taller shown extra plus extrasGap.
    const bool extras = ! options.automationPanelOpen && (options.showFilterGainStrip || options.showResonance);
    const int extrasHeight = ! extras ? 0
                                      : std::max (options.showFilterGainStrip ? filterGainStripHeight : 0,
                                                  options.showResonance ? resonanceKnobHeight : 0) + extrasGap;
    // The knob height is what is left above the automation bar after the top, the kill buttons and
    // the extras row, capped at knobRowMaxHeight and never negative; e.g. a bar at y 300, a top of
    // 40, 26 for the buttons and 50 for the extras leave 184.
    const int available = automationBar.getY() - knobRowTop - killButtonGap - killButtonHeight - extrasHeight;
    const int height = std::max (0, std::min (knobRowMaxHeight, available));
    // Each knob is a quarter of the canvas width left after both margins and all three gaps,
    // capped at knobMaxWidth; e.g. (800 - 40 - 30) / 4 = 182.
    const int remaining = (layout::kCanvasWidth - 2 * knobRowMargin - (knobGaps[0] + knobGaps[1] + knobGaps[2])) / 4;
    const int width = std::min (knobMaxWidth, remaining);
    int x = knobRowMargin;
    // x adds the width and following gap of every earlier knob, so index must be 0 to 3; index 3
    // uses gaps 0, 1 and 2.
    for (int i = 0; i < index; ++i)
        x += width + knobGaps[i];
    return { x, knobRowTop, width, height };
}

void MainPage::resized()
{
    using namespace layout::main;
    auto knobArray = knobs();
    auto buttons = knobButtons();
    for (int i = 0; i < 4; ++i)
    {
        const auto knob = knobRowBounds (i);
        knobArray[(size_t) i]->setBounds (knob);
        // Each button is centred under its knob, killButtonGap below it.
        buttons[(size_t) i]->setBounds (knob.getX() + (knob.getWidth() - killButtonWidth) / 2, knob.getBottom() + killButtonGap,
                                        killButtonWidth, killButtonHeight);
    }

    const auto filterKnobArea = knobRowBounds (3);
    // The extras row starts below the filter on button, which was just placed in the loop above.
    const int extrasTop = filterOnButton.getBottom() + extrasGap;
    if (mainResonanceKnob.isVisible())
    {
        // The resonance knob is centred under the filter knob; its readout keeps the knob's centre
        // at its own size.
        mainResonanceKnob.setBounds (filterKnobArea.getCentreX() - resonanceKnobWidth / 2, extrasTop, resonanceKnobWidth, resonanceKnobHeight);
        mainResonanceReadout.setBounds (mainResonanceKnob.getBounds().withSizeKeepingCentre (resonanceReadoutWidth, resonanceReadoutHeight));
    }
    else
    {
        // Hidden extras get empty bounds.
        mainResonanceKnob.setBounds ({});
        mainResonanceReadout.setBounds ({});
    }

    if (filterGainStrip.isVisible())
    {
        // Under the low knob, reaching past the high knob's centre, its 0 dB under the canvas centre.
        const auto low = knobRowBounds (0);
        const int x0 = low.getX() + (low.getWidth() - filterGainStripValueBoxWidth) / 2 - filterGainStripLeftMargin;
        const int available = knobRowBounds (2).getCentreX() + filterGainStripReach - x0;
        // The strip starts a margin left of the low knob's value box, and meterscale::stripWidth
        // sizes it from that start and the span reaching past the high knob's centre.
        filterGainStrip.setBounds (x0, extrasTop, meterscale::stripWidth (x0, available), filterGainStripHeight);
        filterGainStrip.dragReadout.setBounds (filterGainDragReadout);
    }
    else
    {
        filterGainStrip.setBounds ({});
    }

    eqPowerButton.setBounds (layout::eqPowerButton);
    filterPowerButton.setBounds (layout::filterPowerButton);
    // The overlays are sized from bounds placed above, so this must stay after them: the EQ
    // overlay spans the low knob through the high knob and its kill button; the filter overlay
    // covers the filter knob, its on button and, when shown, the resonance knob.
    eqOverlay.setBounds (lowKnob.getBounds().getUnion (killHighButton.getBounds()).getUnion (highKnob.getBounds()));
    auto filterSection = filterKnob.getBounds().getUnion (filterOnButton.getBounds());
    if (mainResonanceKnob.isVisible())
        filterSection = filterSection.getUnion (mainResonanceKnob.getBounds());
    filterOverlay.setBounds (filterSection);
}

void MainPage::syncSectionPower()
{
    const bool eqOn = isSectionPowerOn (processor.parameterState, ids::eqPower);
    const bool filterOn = isSectionPowerOn (processor.parameterState, ids::filterPower);
    eqOverlay.setVisible (! eqOn);
    filterOverlay.setVisible (! filterOn);
    // The overlays lie over the section's controls and under the power buttons. Reordering
    // repaints, so it happens only when something came in between.
    const int count = getNumChildComponents();
    // The power buttons must be the last two children; when anything else has come to the front,
    // all four are fronted again in this order, leaving the overlays under the buttons. toFront
    // (false) does not take keyboard focus.
    if (getIndexOfChildComponent (&eqPowerButton) != count - 2 || getIndexOfChildComponent (&filterPowerButton) != count - 1)
    {
        eqOverlay.toFront (false);
        filterOverlay.toFront (false);
        eqPowerButton.toFront (false);
        filterPowerButton.toFront (false);
    }

    // Disabling follows the power parameters; the resonance knob follows the filter section even
    // when it is hidden.
    for (auto* c : std::initializer_list<juce::Component*> { &lowKnob, &midKnob, &highKnob, &killLowButton, &killMidButton, &killHighButton })
        c->setEnabled (eqOn);
    for (auto* c : std::initializer_list<juce::Component*> { &filterKnob, &filterOnButton, &mainResonanceKnob })
        c->setEnabled (filterOn);

    const float alpha = filterSectionTextAlpha (processor.parameterState);
    // The alpha is set only when it changes, so an unchanged section causes no repaint.
    if (alpha != resonanceReadoutAlpha)
    {
        resonanceReadoutAlpha = alpha;
        mainResonanceReadout.setAlpha (alpha);
    }
}

void MainPage::paintOverChildren (juce::Graphics& g)
{
    // The arc caption is drawn only while the resonance knob is shown, and never for a knob
    // narrower than 8 pixels, such as the empty bounds resized gives a hidden knob.
    if (options.automationPanelOpen || ! options.showResonance || mainResonanceKnob.getWidth() < 8)
        return;
    const auto knob = mainResonanceKnob.getBounds().toFloat();
    g.setColour (colours::white.withAlpha (filterSectionTextAlpha (processor.parameterState)));
    // The caption curves around the knob's centre moved 2 pixels down, at a radius just past half
    // the knob's width, in the same alpha as the filter section's text.
    drawTextOnArc (g, "RESONANCE", VantrelLookAndFeel::font (8.0f), knob.getCentre().translated (0.0f, 2.0f),
                   knob.getWidth() * 0.5f + 0.55f);
}
} // namespace vantrel
