#include "editor/pages/EqSettingsPage.h"

#include "editor/Colours.h"
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "params/ParameterGesture.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
EqSettingsPage::EqSettingsPage (VantrelAudioProcessor& p, EditorHeldSettings& h, EditorLooks& l)
    : processor (p), held (h), looks (l)
{
    setInterceptsMouseClicks (false, true);
    for (auto* label : { &lowMidSplitLabel, &lowFloorLabel, &midHighSplitLabel, &midFloorLabel, &ceilingLabel, &highFloorLabel,
                         &lowOverlapLabel, &midOverlapLabel, &highOverlapLabel })
        addAndMakeVisible (*label);
    lowMidSplitLabel.getProperties().set ("midiLearnId", ids::lowMidSplit);
    midHighSplitLabel.getProperties().set ("midiLearnId", ids::midHighSplit);

    lowMidSplitLabel.onTextChange = [this]
    {
        const double typed = editortext::parseFrequencyEntry (lowMidSplitLabel.getText());
        setCrossover (ids::lowMidSplit, editortext::clampLowMidSplit (typed, splitValue (ids::midHighSplit)));
    };
    midHighSplitLabel.onTextChange = [this]
    {
        const double typed = editortext::parseFrequencyEntry (midHighSplitLabel.getText());
        setCrossover (ids::midHighSplit, editortext::clampMidHighSplit (typed, splitValue (ids::lowMidSplit)));
    };
    ceilingLabel.onTextChange = [this]
    {
        held.highDisplayFreq = (float) editortext::clampHighDisplayFreq (editortext::parseFrequencyEntry (ceilingLabel.getText()));
        ceilingLabel.show (editortext::frequencyLabelText (held.highDisplayFreq));
        repaint();
    };

    ValueLabel* floors[] = { &lowFloorLabel, &midFloorLabel, &highFloorLabel };
    ValueLabel* overlaps[] = { &lowOverlapLabel, &midOverlapLabel, &highOverlapLabel };
    for (size_t band = 0; band < 3; ++band)
    {
        floors[band]->onTextChange = [this, band, label = floors[band]]
        {
            held.eq.attenuation[band] = (float) editortext::parseAttenuationEntry (label->getText());
            label->show (editortext::attenuationLabelText (held.eq.attenuation[band]));
            pushAttenuations();
            repaint();
        };
        overlaps[band]->onTextChange = [this, band, label = overlaps[band]]
        {
            // Kept within what the EQ applies, so the label never shows a width that is not in effect.
            held.eq.overlap[band] = juce::jlimit (0.0f, 100.0f, (float) editortext::parseNumberEntry (label->getText()));
            label->show (editortext::settingLabelText (held.eq.overlap[band]));
            pushOverlapsAndSlope();
            resized();
            repaint();
        };
    }

    overlapSlopeCombo.setLookAndFeel (&looks.programPageModeCombo);
    overlapSlopeCombo.popupLook = &looks.overlapSlopePopup;
    looks.programPageModeCombo.overlapSlopeCombo = &overlapSlopeCombo;
    addAndMakeVisible (overlapSlopeCombo);
    overlapSlopeCombo.onChange = [this]
    {
        if (const int id = overlapSlopeCombo.getSelectedId(); id > 0)
            held.eq.overlapSlope = id;
        pushOverlapsAndSlope();
        repaint();
    };

    refreshFromHeldSettings();
}

EqSettingsPage::~EqSettingsPage()
{
    overlapSlopeCombo.setLookAndFeel (nullptr);
    looks.programPageModeCombo.overlapSlopeCombo = nullptr;
}

std::optional<double> EqSettingsPage::splitValue (const char* parameterId) const
{
    if (const auto* value = processor.parameterState.getRawParameterValue (parameterId))
        return (double) value->load();
    return std::nullopt;
}

void EqSettingsPage::setCrossover (const char* parameterId, double hz)
{
    setParameterAsGesture (processor.parameterState.getParameter (parameterId), (float) hz);
    syncSplitLabelsFromParams();
    repaint(); // the split bar
}

void EqSettingsPage::pushOverlapsAndSlope()
{
    auto& settings = processor.eqSettings;
    settings.setOverlap (Band::low, juce::jlimit (0.0f, 100.0f, held.eq.overlap[0]));
    settings.setOverlap (Band::mid, juce::jlimit (0.0f, 100.0f, held.eq.overlap[1]));
    settings.setOverlap (Band::high, juce::jlimit (0.0f, 100.0f, held.eq.overlap[2]));
    settings.setOverlapSlope (held.eq.overlapSlope < 7 ? 6 : std::min (held.eq.overlapSlope, 24));
}

void EqSettingsPage::pushAttenuations()
{
    processor.eqSettings.setAttenuation (Band::low, held.eq.attenuation[0]);
    processor.eqSettings.setAttenuation (Band::mid, held.eq.attenuation[1]);
    processor.eqSettings.setAttenuation (Band::high, held.eq.attenuation[2]);
}

void EqSettingsPage::syncSplitLabelsFromParams()
{
    if (const auto value = splitValue (ids::lowMidSplit))
        lowMidSplitLabel.show (editortext::frequencyLabelText (*value));
    if (const auto value = splitValue (ids::midHighSplit))
        midHighSplitLabel.show (editortext::frequencyLabelText (*value));
    ceilingLabel.show (editortext::frequencyLabelText (held.highDisplayFreq));
}

void EqSettingsPage::refreshFromHeldSettings()
{
    syncSplitLabelsFromParams();
    lowFloorLabel.show (editortext::attenuationLabelText (held.eq.attenuation[0]));
    midFloorLabel.show (editortext::attenuationLabelText (held.eq.attenuation[1]));
    highFloorLabel.show (editortext::attenuationLabelText (held.eq.attenuation[2]));
    lowOverlapLabel.show (editortext::settingLabelText (held.eq.overlap[0]));
    midOverlapLabel.show (editortext::settingLabelText (held.eq.overlap[1]));
    highOverlapLabel.show (editortext::settingLabelText (held.eq.overlap[2]));
    overlapSlopeCombo.setSelectedId (held.eq.overlapSlope, juce::dontSendNotification);
    repaint();
}

void EqSettingsPage::resized()
{
    using namespace layout::eq;
    ValueLabel* row[] = { &lowMidSplitLabel, &lowFloorLabel, &midHighSplitLabel, &midFloorLabel, &ceilingLabel, &highFloorLabel };
    for (size_t i = 0; i < 6; ++i)
        row[i]->setBounds (labelRow[i]);
    lowOverlapLabel.setBounds (overlapLabels[0]);
    midOverlapLabel.setBounds (overlapLabels[1]);
    highOverlapLabel.setBounds (overlapLabels[2]);
    overlapSlopeCombo.setBounds (layout::eq::overlapSlopeCombo);
}

void EqSettingsPage::paint (juce::Graphics& g)
{
    using namespace layout::eq;
    g.setColour (colours::white);
    g.setFont (VantrelLookAndFeel::font (12.0f));
    g.drawFittedText ("EQ Split Settings", title, juce::Justification::centred, 1);

    const auto bar = splitBar.toFloat();
    g.setColour (colours::darkGrey);
    g.drawRoundedRectangle (bar, 4.0f, 1.0f);
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (splitBar);
        g.setColour (colours::white);
        for (auto [id, fallback] : { std::pair { ids::lowMidSplit, 300.0 }, std::pair { ids::midHighSplit, 3000.0 } })
        {
            const float x = curveshapes::splitBarX ((float) splitValue (id).value_or (fallback), bar.getX(), bar.getWidth(), held.highDisplayFreq);
            g.drawLine (x, bar.getY(), x, bar.getBottom(), 2.0f);
        }
    }

    const auto section = overlapSection.toFloat();
    g.setColour (colours::darkGrey);
    g.drawRoundedRectangle (section, 6.0f, 1.0f);
    g.setColour (colours::white);
    g.setFont (VantrelLookAndFeel::font (11.0f));
    g.drawText ("EQ Overlap / Bandwidth / Slope", section.withHeight ((float) overlapSectionTitleHeight), juce::Justification::centred, false);

    const auto graph = overlapGraph.toFloat();
    g.setColour (colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (graph, 4.0f);
    g.setColour (colours::dimGrey);
    g.drawRoundedRectangle (graph, 4.0f, 1.0f);

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (overlapGraph);
    const auto curves = curveshapes::overlapGraphCurves (held.eq);
    for (auto [curve, colour] : { std::pair { &curves.low, colours::overlapLow }, std::pair { &curves.high, colours::overlapHigh },
                                  std::pair { &curves.mid, colours::overlapMid } })
    {
        juce::Path line;
        for (size_t i = 0; i < curve->size(); ++i)
        {
            const juce::Point<float> point (graph.getX() + graph.getWidth() * (float) i / (float) curveshapes::kOverlapGraphSegments,
                                            graph.getBottom() - (*curve)[i] * graph.getHeight());
            if (i == 0)
                line.startNewSubPath (point);
            else
                line.lineTo (point);
        }
        auto area = line;
        area.lineTo (graph.getRight(), graph.getBottom());
        area.lineTo (graph.getX(), graph.getBottom());
        area.closeSubPath();
        g.setColour (colour.withAlpha ((juce::uint8) 0x38));
        g.fillPath (area);
        g.setColour (colour);
        g.strokePath (line, juce::PathStrokeType (1.5f));
    }
}
} // namespace vantrel
