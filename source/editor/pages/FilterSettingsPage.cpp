/*
 * Runs the filter settings page: two curve boxes with amount readouts, a curve link button, and
 * resonance and output gain knobs. Each curve amount is held in the held settings and mirrored
 * into its parameter through curveParameterFromAmount; while the link parameter is on, setting one
 * curve also sets the other. Pointer presses on a box or its readout open change gestures through
 * beginCurveGestures, then drags and typed entries set amounts, and endCurveGestures closes them.
 * followParameters compares the raw parameters with shownCurveParameters and converts external
 * changes back into held amounts. The knobs and the link button are bound to their parameters
 * through value tree attachments.
 */
#include "editor/pages/FilterSettingsPage.h"

#include "editor/Colours.h"
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/SectionPower.h"
#include "editor/controls/ArcText.h"
#include "editor/controls/PointerAreas.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/tooltips/TooltipTexts.h"
#include "params/ParameterGesture.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
constexpr float kAmountPerUnit = 0.006f; // a curve dragged 100 units up moves 0.6
constexpr float kFineFactor = 0.1f;
// The grid a fine drag's amount is rounded to.
constexpr float kFineStep = 0.01f;

// Captions only display text, with no fill or outline, and never take the pointer.
void styleCaption (juce::Label& label)
{
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.65f);
    label.setColour (juce::Label::textColourId, colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setInterceptsMouseClicks (false, false);
}

void drawCurvePreview (juce::Graphics& g, juce::Rectangle<float> box, float amount)
{
    // Boxes smaller than 8 px in either direction draw no preview.
    if (box.getWidth() < 8.0f || box.getHeight() < 8.0f)
        return;
    juce::Path outline;
    outline.addRoundedRectangle (box, 6.0f);
    juce::Graphics::ScopedSaveState saved (g);
    // Clipped to the rounded outline so the curve never pokes past the box's corners.
    g.reduceClipRegion (outline);

    g.setColour (colours::dimGrey);
    // A reference diagonal from bottom left to top right, drawn under the curve.
    g.drawLine ({ box.getBottomLeft(), box.getTopRight() }, 1.0f);

    juce::Path curve;
    const auto points = curveshapes::curvePreviewPoints (box, amount);
    curve.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        curve.lineTo (points[i]);
    g.setColour (colours::white);
    g.strokePath (curve, juce::PathStrokeType (2.0f));
}
} // namespace

FilterSettingsPage::FilterSettingsPage (VantrelAudioProcessor& p, EditorHeldSettings& h, EditorLooks& l)
    : processor (p), held (h), looks (l)
{
    auto& state = processor.parameterState;

    linkButton.setClickingTogglesState (true);
    linkButton.setLookAndFeel (&looks.linkButton);
    linkButton.setColour (juce::TextButton::buttonColourId, colours::black);
    linkButton.setColour (juce::TextButton::buttonOnColourId, colours::darkGrey);
    linkButton.setColour (juce::TextButton::textColourOffId, colours::white);
    linkButton.setColour (juce::TextButton::textColourOnId, colours::white);
    linkButton.getProperties().set ("midiLearnId", ids::curveLink);
    linkButton.setTooltip (tooltiptexts::curveLink);
    addAndMakeVisible (linkButton);
    // The attachment keeps the button's toggle state and the link parameter in step both ways.
    linkAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ids::curveLink, linkButton);

    for (auto* knob : { &resonanceKnob, &outputGainKnob })
    {
        knob->setLookAndFeel (&looks.filterKnob);
        addAndMakeVisible (*knob);
    }
    resonanceKnob.getProperties().set ("midiLearnId", ids::resonance);
    outputGainKnob.getProperties().set ("midiLearnId", ids::outputGain);
    resonanceKnob.setTooltip (tooltiptexts::resonance);
    outputGainKnob.setTooltip (tooltiptexts::outputGain);
    // Fine drags leave the unity zone alone: snapping would throw the gain out of it.
    outputGainKnob.fineSnapDeadZone = 0.07;
    // Both attachments are made before the gain knob's text functions are replaced.
    resonanceAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids::resonance, resonanceKnob);
    outputGainAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids::outputGain, outputGainKnob);
    // After the attachment, which installs the parameter's own text functions.
    outputGainKnob.textFromValueFunction = [] (double value) { return editortext::outputGainText (value); };
    outputGainKnob.valueFromTextFunction = [] (const juce::String& text) { return editortext::outputGainFromText (text); };

    styleCaption (outputGainCaption);
    styleCaption (resonanceCaption);
    outputGainCaption.setTooltip (tooltiptexts::outputGain);
    resonanceCaption.setTooltip (tooltiptexts::resonance);
    addAndMakeVisible (outputGainCaption);
    addAndMakeVisible (resonanceCaption);

    for (auto [label, high] : { std::pair { &lowCurveLabel, false }, std::pair { &highCurveLabel, true } })
    {
        label->getProperties().set ("midiLearnId", high ? ids::highCurve : ids::lowCurve);
        label->setTooltip (high ? tooltiptexts::highCurveAmount : tooltiptexts::lowCurveAmount);
        // The page presses, drags and double-clicks it; it takes the pointer only while edited.
        label->setInterceptsMouseClicks (false, true);
        addAndMakeVisible (*label);
        // A typed amount is one change, of both curves when linked.
        label->onTextChange = [this, label = label, high = high]
        {
            beginCurveGestures (high);
            setCurveAmount (high, (float) editortext::parseNumberEntry (label->getText()));
            endCurveGestures();
        };
    }
    // Seeded with the current parameter values, so followParameters reacts only to later changes
    // and does not overwrite the held amounts at construction.
    for (bool high : { false, true })
        if (const auto* value = state.getRawParameterValue (high ? ids::highCurve : ids::lowCurve))
            shownCurveParameters[(size_t) high] = value->load();

    // The captions are filled after the attachments have set the knobs to their parameters.
    refreshFromHeldSettings();
    refreshCaptions();
}

FilterSettingsPage::~FilterSettingsPage()
{
    // Closes any open curve gesture first.
    endCurveGestures();
    // Attachments are released while the controls they bind still exist, then the looks are
    // cleared.
    linkAttachment.reset();
    resonanceAttachment.reset();
    outputGainAttachment.reset();
    linkButton.setLookAndFeel (nullptr);
    resonanceKnob.setLookAndFeel (nullptr);
    outputGainKnob.setLookAndFeel (nullptr);
}

juce::RangedAudioParameter* FilterSettingsPage::curveParameter (bool high) const
{
    return processor.parameterState.getParameter (high ? ids::highCurve : ids::lowCurve);
}

bool FilterSettingsPage::isLinked() const
{
    const auto* link = processor.parameterState.getRawParameterValue (ids::curveLink);
    // A missing link parameter counts as unlinked; otherwise on means above 0.5.
    return link != nullptr && link->load() > 0.5f;
}

void FilterSettingsPage::beginCurveGestures (bool high)
{
    // Closing first means a gesture is never left open when a new one starts.
    endCurveGestures();
    // The second slot stays null unless linked, and it is skipped both here and when closing.
    openGestures = { curveParameter (high), isLinked() ? curveParameter (! high) : nullptr };
    for (auto* parameter : openGestures)
        if (parameter != nullptr)
            parameter->beginChangeGesture();
}

void FilterSettingsPage::endCurveGestures()
{
    // Taken by reference so each slot is cleared, which makes repeated calls harmless.
    for (auto*& parameter : openGestures)
    {
        if (parameter != nullptr)
            parameter->endChangeGesture();
        parameter = nullptr;
    }
}

void FilterSettingsPage::setCurveAmount (bool high, float amount)
{
    // A non-finite amount becomes 0; others are clamped to -1 to 1, so 1.7 becomes 1.
    const float clamped = std::isfinite (amount) ? juce::jlimit (-1.0f, 1.0f, amount) : 0.0f;
    const auto set = [this, clamped] (bool which)
    {
        (which ? held.highCurveAmount : held.lowCurveAmount) = clamped;
        const float value = editortext::curveParameterFromAmount (clamped);
        setParameterPlain (curveParameter (which), value);
        // Records the value as stored, so followParameters does not see this page's own write as
        // an outside change.
        if (const auto* stored = processor.parameterState.getRawParameterValue (which ? ids::highCurve : ids::lowCurve))
            shownCurveParameters[(size_t) which] = stored->load();
    };
    set (high);
    // The link is read at each call, so turning it on mid-drag pulls the other curve along from
    // the next step.
    if (isLinked())
        set (! high);
    refreshFromHeldSettings();
}

void FilterSettingsPage::followParameters()
{
    bool changed = false;
    for (bool high : { false, true })
    {
        const auto* value = processor.parameterState.getRawParameterValue (high ? ids::highCurve : ids::lowCurve);
        // An exact compare with the last value seen; a missing parameter is skipped.
        if (value == nullptr || value->load() == shownCurveParameters[(size_t) high])
            continue;
        shownCurveParameters[(size_t) high] = value->load();
        (high ? held.highCurveAmount : held.lowCurveAmount) = editortext::curveAmountFromParameter (value->load());
        changed = true;
    }
    if (changed)
        refreshFromHeldSettings();
}

int FilterSettingsPage::curveAt (juce::Point<float> p) const
{
    using namespace layout::filter;
    // The box or its readout both count; low is tested first.
    if (lowCurveBox.toFloat().contains (p) || lowCurveLabel.getBounds().toFloat().contains (p))
        return 1;
    if (highCurveBox.toFloat().contains (p) || highCurveLabel.getBounds().toFloat().contains (p))
        return 2;
    return 0;
}

const char* FilterSettingsPage::learnableParameterAt (juce::Point<float> p) const
{
    const int curve = curveAt (p);
    return curve == 0 ? nullptr : curve == 1 ? ids::lowCurve : ids::highCurve;
}

std::optional<HoverText> FilterSettingsPage::areaTooltipAt (juce::Point<int> p) const
{
    using namespace layout::filter;
    if (lowCurveBox.contains (p))
        return HoverText { tooltiptexts::lowCurve, lowCurveBox };
    if (highCurveBox.contains (p))
        return HoverText { tooltiptexts::highCurve, highCurveBox };
    if (lowCurveLabel.getBounds().contains (p))
        return HoverText { tooltiptexts::lowCurveAmount, lowCurveLabel.getBounds() };
    if (highCurveLabel.getBounds().contains (p))
        return HoverText { tooltiptexts::highCurveAmount, highCurveLabel.getBounds() };
    return std::nullopt;
}

//==============================================================================
// The pointer

bool FilterSettingsPage::hitTest (int x, int y)
{
    // The page takes presses only on the curve areas; points elsewhere go to its children.
    return curveAt ({ (float) x, (float) y }) != 0 || childTakesPointer (*this, { x, y });
}

void FilterSettingsPage::mouseDown (const juce::MouseEvent& e)
{
    // Drops whatever an earlier press left, even when this press goes to MIDI learn.
    endCurveGestures();
    curveDrag = 0;
    if (offerMidiLearn != nullptr && offerMidiLearn (learnableParameterAt (e.position)))
        return;
    const int curve = curveAt (e.position);
    if (curve == 0)
        return;
    // From the value in effect now, whoever set it last.
    followParameters();
    curveDrag = curve;
    fineDrag = e.mods.isShiftDown();
    dragStartY = e.position.y;
    // Read after followParameters, so a drag starts from the amount currently in effect.
    dragStartAmount = curve == 2 ? held.highCurveAmount : held.lowCurveAmount;
    beginCurveGestures (curve == 2);
}

void FilterSettingsPage::mouseDrag (const juce::MouseEvent& e)
{
    if (curveDrag == 0)
        return;
    // For example, 0.2 dragged 50 units up gives 0.2 + 0.3 = 0.5; with shift, 0.23.
    float amount = juce::jlimit (-1.0f, 1.0f, dragStartAmount + (dragStartY - e.position.y) * kAmountPerUnit * (fineDrag ? kFineFactor : 1.0f));
    if (fineDrag)
        amount = std::round (amount / kFineStep) * kFineStep;
    setCurveAmount (curveDrag == 2, amount);
}

void FilterSettingsPage::mouseUp (const juce::MouseEvent&)
{
    endCurveGestures();
    curveDrag = 0;
}

void FilterSettingsPage::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The second press started a drag of its own; the reset is a change of its own.
    endCurveGestures();
    curveDrag = 0;
    // The readouts are checked first, so a double-click on one opens it for typing instead of
    // resetting the curve.
    for (auto* label : { &lowCurveLabel, &highCurveLabel })
        if (label->getBounds().toFloat().contains (e.position))
        {
            label->showEditor();
            return;
        }
    if (const int curve = curveAt (e.position); curve != 0)
    {
        // Outside the readouts, a curve resets to 0 as one complete gesture, moving the other
        // curve too when linked.
        beginCurveGestures (curve == 2);
        setCurveAmount (curve == 2, 0.0f);
        endCurveGestures();
    }
}

void FilterSettingsPage::refreshFromHeldSettings()
{
    lowCurveLabel.show (editortext::curveAmountLabelText (held.lowCurveAmount));
    highCurveLabel.show (editortext::curveAmountLabelText (held.highCurveAmount));
    repaint();
}

void FilterSettingsPage::refreshCaptions()
{
    // The knobs' own text functions are used, so the gain caption follows outputGainText.
    outputGainCaption.setText (outputGainKnob.getTextFromValue (outputGainKnob.getValue()), juce::dontSendNotification);
    resonanceCaption.setText (resonanceKnob.getTextFromValue (resonanceKnob.getValue()), juce::dontSendNotification);
}

void FilterSettingsPage::resized()
{
    using namespace layout::filter;
    outputGainKnob.setBounds (layout::filter::outputGainKnob);
    outputGainCaption.setBounds (layout::filter::outputGainCaption);
    linkButton.setBounds (layout::filter::linkButton);
    lowCurveLabel.setBounds (layout::filter::lowCurveLabel);
    highCurveLabel.setBounds (layout::filter::highCurveLabel);
    resonanceKnob.setBounds (layout::filter::resonanceKnob);
    resonanceCaption.setBounds (layout::filter::resonanceCaption);
}

void FilterSettingsPage::paint (juce::Graphics& g)
{
    g.setFont (VantrelLookAndFeel::font (11.0f));
    for (auto [box, title, amount] : { std::tuple { layout::filter::lowCurveBox, "Low Curve", held.lowCurveAmount },
                                       std::tuple { layout::filter::highCurveBox, "High Curve", held.highCurveAmount } })
    {
        g.setColour (colours::white);
        // The title fills a 14 px row at the top, inset 6 px on each side.
        g.drawText (title, box.getX() + 6, box.getY() + 2, box.getWidth() - 12, 14, juce::Justification::centred, false);
        drawCurvePreview (g, box.toFloat(), amount);
        g.setColour (colours::darkGrey);
        g.drawRoundedRectangle (box.toFloat(), 6.0f, 1.0f);
    }
}

void FilterSettingsPage::paintOverChildren (juce::Graphics& g)
{
    // Painted over the children, so the labels sit on top of the knobs; a knob smaller than 8 px
    // gets none.
    const auto gain = outputGainKnob.getBounds();
    if (gain.getWidth() >= 8 && gain.getHeight() >= 8)
    {
        // A non-finite glow counts as 0. 0 gives white and 1 gives the clip colour fully, with
        // blends between.
        const float glow = std::isfinite (clipGlow) ? juce::jlimit (0.0f, 1.0f, clipGlow) : 0.0f;
        g.setColour (colours::white.interpolatedWith (colours::clipTitle, glow));
        g.setFont (VantrelLookAndFeel::font (10.0f));
        // A 56 by 12 px label, centred on the knob, 20 px above its top.
        g.drawText ("GAIN", gain.getCentreX() - 28, gain.getY() - 20, 56, 12, juce::Justification::centred, false);
    }
    const auto resonance = resonanceKnob.getBounds().toFloat();
    if (resonance.getWidth() >= 8.0f && resonance.getHeight() >= 8.0f)
    {
        g.setColour (colours::white.withAlpha (filterSectionTextAlpha (processor.parameterState)));
        // The arc runs 1.5 px outside the knob's half-width, centred on the knob.
        drawTextOnArc (g, "RESONANCE", VantrelLookAndFeel::font (8.0f), resonance.getCentre(), resonance.getWidth() * 0.5f + 1.5f);
    }
}
} // namespace vantrel
