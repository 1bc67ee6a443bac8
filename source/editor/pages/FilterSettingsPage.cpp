#include "editor/pages/FilterSettingsPage.h"

#include "editor/Colours.h"
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/SectionPower.h"
#include "editor/controls/ArcText.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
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
    if (box.getWidth() < 8.0f || box.getHeight() < 8.0f)
        return;
    juce::Path outline;
    outline.addRoundedRectangle (box, 6.0f);
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (outline);

    g.setColour (colours::dimGrey);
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
    setInterceptsMouseClicks (false, true);
    auto& state = processor.parameterState;

    linkButton.setClickingTogglesState (true);
    linkButton.setLookAndFeel (&looks.linkButton);
    linkButton.setColour (juce::TextButton::buttonColourId, colours::black);
    linkButton.setColour (juce::TextButton::buttonOnColourId, colours::darkGrey);
    linkButton.setColour (juce::TextButton::textColourOffId, colours::white);
    linkButton.setColour (juce::TextButton::textColourOnId, colours::white);
    linkButton.getProperties().set ("midiLearnId", ids::curveLink);
    addAndMakeVisible (linkButton);
    linkAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ids::curveLink, linkButton);

    for (auto* knob : { &resonanceKnob, &outputGainKnob })
    {
        knob->setLookAndFeel (&looks.filterKnob);
        addAndMakeVisible (*knob);
    }
    resonanceKnob.getProperties().set ("midiLearnId", ids::resonance);
    outputGainKnob.getProperties().set ("midiLearnId", ids::outputGain);
    resonanceAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids::resonance, resonanceKnob);
    outputGainAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ids::outputGain, outputGainKnob);
    // After the attachment, which installs the parameter's own text functions.
    outputGainKnob.textFromValueFunction = [] (double value) { return editortext::outputGainText (value); };
    outputGainKnob.valueFromTextFunction = [] (const juce::String& text) { return editortext::outputGainFromText (text); };

    styleCaption (outputGainCaption);
    styleCaption (resonanceCaption);
    addAndMakeVisible (outputGainCaption);
    addAndMakeVisible (resonanceCaption);

    lowCurveLabel.getProperties().set ("midiLearnId", ids::lowCurve);
    highCurveLabel.getProperties().set ("midiLearnId", ids::highCurve);
    addAndMakeVisible (lowCurveLabel);
    addAndMakeVisible (highCurveLabel);
    lowCurveLabel.onTextChange = [this] { setCurveAmount (false, (float) editortext::parseNumberEntry (lowCurveLabel.getText())); };
    highCurveLabel.onTextChange = [this] { setCurveAmount (true, (float) editortext::parseNumberEntry (highCurveLabel.getText())); };

    refreshFromHeldSettings();
    refreshCaptions();
}

FilterSettingsPage::~FilterSettingsPage()
{
    linkAttachment.reset();
    resonanceAttachment.reset();
    outputGainAttachment.reset();
    linkButton.setLookAndFeel (nullptr);
    resonanceKnob.setLookAndFeel (nullptr);
    outputGainKnob.setLookAndFeel (nullptr);
}

void FilterSettingsPage::setCurveAmount (bool high, float amount)
{
    const float clamped = juce::jlimit (-1.0f, 1.0f, amount);
    (high ? held.highCurveAmount : held.lowCurveAmount) = clamped;
    if (auto* parameter = processor.parameterState.getParameter (high ? ids::highCurve : ids::lowCurve))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (editortext::curveParameterFromAmount (clamped)));
    refreshFromHeldSettings();
}

void FilterSettingsPage::refreshFromHeldSettings()
{
    lowCurveLabel.show (editortext::curveAmountLabelText (held.lowCurveAmount));
    highCurveLabel.show (editortext::curveAmountLabelText (held.highCurveAmount));
    repaint();
}

void FilterSettingsPage::refreshCaptions()
{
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
        g.drawText (title, box.getX() + 6, box.getY() + 2, box.getWidth() - 12, 14, juce::Justification::centred, false);
        drawCurvePreview (g, box.toFloat(), amount);
        g.setColour (colours::darkGrey);
        g.drawRoundedRectangle (box.toFloat(), 6.0f, 1.0f);
    }
}

void FilterSettingsPage::paintOverChildren (juce::Graphics& g)
{
    const auto gain = outputGainKnob.getBounds();
    if (gain.getWidth() >= 8 && gain.getHeight() >= 8)
    {
        const float glow = std::isfinite (clipGlow) ? juce::jlimit (0.0f, 1.0f, clipGlow) : 0.0f;
        g.setColour (colours::white.interpolatedWith (colours::clipTitle, glow));
        g.setFont (VantrelLookAndFeel::font (10.0f));
        g.drawText ("GAIN", gain.getCentreX() - 28, gain.getY() - 20, 56, 12, juce::Justification::centred, false);
    }
    const auto resonance = resonanceKnob.getBounds().toFloat();
    if (resonance.getWidth() >= 8.0f && resonance.getHeight() >= 8.0f)
    {
        g.setColour (colours::white.withAlpha (filterSectionTextAlpha (processor.parameterState)));
        drawTextOnArc (g, "RESONANCE", VantrelLookAndFeel::font (8.0f), resonance.getCentre(), resonance.getWidth() * 0.5f + 1.5f);
    }
}
} // namespace vantrel
