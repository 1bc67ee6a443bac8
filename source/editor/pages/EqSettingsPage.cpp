/*
 * Drives the EQ Settings page, where a press, drag or double-click sets the crossovers, display
 * ceiling, attenuation floors and overlap widths. The crossovers live in the processor's
 * parameters and are read back through splitValue. The floors, widths, slope and display ceiling
 * live in the held settings, and every change except the ceiling is pushed into
 * processor.eqSettings. mouseDown offers the press to MIDI learn first, then picks a handle, a
 * readout or an overlap band into DragState. mouseDrag turns pointer travel into values, and
 * endDrag closes any crossover gesture. followParameters compares the shown crossovers with the
 * parameters, so changes from elsewhere reach the readouts.
 */
#include "editor/pages/EqSettingsPage.h"

#include "editor/Colours.h"
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "editor/controls/PointerAreas.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/tooltips/TooltipTexts.h"
#include "params/ParameterGesture.h"
#include "params/ParameterIds.h"
#include "presets/SettingsPreset.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
constexpr float kSplitBarReach = 14.0f;   // presses this far beyond the bar's ends still reach a handle
constexpr float kHandleReach = 10.0f;     // either side of a crossover line
constexpr int kOverlapGraphReach = 8;     // presses this far below the graph still pick a band
constexpr double kOctavesPerUnit = 0.01;  // a frequency readout dragged 100 units up doubles
constexpr double kFloorDbPerUnit = 0.3;   // fine drags move a tenth as far
constexpr double kWidthPercentPerUnit = 0.6;
constexpr double kFineFactor = 0.1;
// Used in place of a crossover whose parameter cannot be found, both for placing its handle and as
// a drag's start value.
constexpr float kLowMidFallback = 300.0f, kMidHighFallback = 3000.0f;
// The labels' hover texts, in the order of labelsOf.
const char* const kLabelTooltips[] = { tooltiptexts::lowMidCrossover, tooltiptexts::midHighCrossover, tooltiptexts::displayCeiling,
                                       tooltiptexts::lowAttenuation,  tooltiptexts::midAttenuation,   tooltiptexts::highAttenuation,
                                       tooltiptexts::lowOverlap,      tooltiptexts::midOverlap,       tooltiptexts::highOverlap };

// Snaps to the nearest multiple of step. For example, roundedTo (12.34, 0.1) gives round (123.4) =
// 123, times 0.1, about 12.3.
double roundedTo (double value, double step)
{
    return std::round (value / step) * step;
}

juce::Rectangle<float> splitBarReach()
{
    // Widens only sideways, by 14 px on each side; the height stays the bar's own.
    return layout::eq::splitBar.toFloat().expanded (kSplitBarReach, 0.0f);
}

juce::Rectangle<int> overlapGraphReach()
{
    // withHeight keeps the top edge, so only the bottom grows, by 8 px.
    return layout::eq::overlapGraph.withHeight (layout::eq::overlapGraph.getHeight() + kOverlapGraphReach);
}

float overlapGraphX (float x)
{
    const auto graph = layout::eq::overlapGraph.toFloat();
    // The fraction of the graph's width at x. With the graph at x 100 and 200 wide, x 150 gives
    // 0.25.
    return (x - graph.getX()) / graph.getWidth();
}
} // namespace

EqSettingsPage::EqSettingsPage (VantrelAudioProcessor& p, EditorHeldSettings& h, EditorLooks& l)
    : processor (p), held (h), looks (l)
{
    // This order must match kLabelTooltips, because tooltips are assigned by index.
    auto all = labelsOf (*this);
    for (size_t i = 0; i < all.size(); ++i)
    {
        // The page presses, drags and double-clicks them; a label takes the pointer only while
        // its text is being edited.
        all[i]->setInterceptsMouseClicks (false, true);
        all[i]->setTooltip (kLabelTooltips[i]);
        addAndMakeVisible (*all[i]);
    }
    // Only the two crossover readouts carry a MIDI learn tag; the ceiling, floors and widths have
    // none.
    lowMidSplitLabel.getProperties().set ("midiLearnId", ids::lowMidSplit);
    midHighSplitLabel.getProperties().set ("midiLearnId", ids::midHighSplit);

    lowMidSplitLabel.onTextChange = [this]
    {
        const double typed = editortext::parseFrequencyEntry (lowMidSplitLabel.getText());
        // A typed crossover goes through setCrossover, so it is clamped against the other
        // crossover and sent as one complete change gesture.
        setCrossover (true, typed);
    };
    midHighSplitLabel.onTextChange = [this]
    {
        const double typed = editortext::parseFrequencyEntry (midHighSplitLabel.getText());
        setCrossover (false, typed);
    };
    ceilingLabel.onTextChange = [this]
    {
        // The ceiling is held only, not a parameter. It is clamped, then the label is rewritten,
        // so it shows the clamped value and not what was typed.
        held.highDisplayFreq = (float) editortext::clampHighDisplayFreq (editortext::parseFrequencyEntry (ceilingLabel.getText()));
        ceilingLabel.show (editortext::frequencyLabelText (held.highDisplayFreq));
        repaint();
    };

    ValueLabel* floors[] = { &lowFloorLabel, &midFloorLabel, &highFloorLabel };
    ValueLabel* overlaps[] = { &lowOverlapLabel, &midOverlapLabel, &highOverlapLabel };
    for (int band = 0; band < 3; ++band)
    {
        // band and the label pointer are captured by value, so each lambda keeps its own band
        // after the loop ends.
        floors[band]->onTextChange = [this, band, label = floors[band]]
        { setAttenuation (band, (float) editortext::parseAttenuationEntry (label->getText())); };
        // Kept within what the EQ applies, so the label never shows a width that is not in effect.
        overlaps[band]->onTextChange = [this, band, label = overlaps[band]]
        { setOverlapWidth (band, (float) editortext::parseNumberEntry (label->getText())); };
    }

    // The combo uses the program page's combo look and registers itself in it; the destructor
    // clears that pointer again.
    overlapSlopeCombo.setLookAndFeel (&looks.programPageModeCombo);
    overlapSlopeCombo.popupLook = &looks.overlapSlopePopup;
    overlapSlopeCombo.setTooltip (tooltiptexts::overlapSlope);
    looks.programPageModeCombo.overlapSlopeCombo = &overlapSlopeCombo;
    addAndMakeVisible (overlapSlopeCombo);
    overlapSlopeCombo.onChange = [this]
    {
        // A selected id of 0 means nothing is selected. The held slope is then kept, but it is
        // still pushed.
        if (const int id = overlapSlopeCombo.getSelectedId(); id > 0)
            held.eq.overlapSlope = id;
        pushOverlapsAndSlope();
        repaint();
    };

    // Fills every readout and the combo from the held values before the page is first shown.
    refreshFromHeldSettings();
}

EqSettingsPage::~EqSettingsPage()
{
    // Closes any gesture a drag left open before the page goes away.
    endDrag();
    overlapSlopeCombo.setLookAndFeel (nullptr);
    // Clears the look's back-pointer so the look no longer refers to this page's combo once it is
    // destroyed.
    looks.programPageModeCombo.overlapSlopeCombo = nullptr;
}


juce::RangedAudioParameter* EqSettingsPage::splitParameter (const char* parameterId) const
{
    // Null when the id is not in the parameter state.
    return processor.parameterState.getParameter (parameterId);
}

std::optional<double> EqSettingsPage::splitValue (const char* parameterId) const
{
    // Reads the live raw value, not a cached one; this is empty when the id is unknown.
    if (const auto* value = processor.parameterState.getRawParameterValue (parameterId))
        return (double) value->load();
    return std::nullopt;
}

float EqSettingsPage::handleX (bool low) const
{
    const auto value = splitValue (low ? ids::lowMidSplit : ids::midHighSplit).value_or (low ? kLowMidFallback : kMidHighFallback);
    const auto bar = layout::eq::splitBar.toFloat();
    // The position depends on the display ceiling, so raising or lowering the ceiling moves both
    // handles even when the crossovers stay the same.
    return curveshapes::splitBarX ((float) value, bar.getX(), bar.getWidth(), held.highDisplayFreq);
}

int EqSettingsPage::handleAt (float x) const
{
    // The low handle first: a press within reach of both drags the low one.
    if (std::abs (x - handleX (true)) <= kHandleReach)
        return 1;
    if (std::abs (x - handleX (false)) <= kHandleReach)
        return 2;
    return 0;
}

const char* EqSettingsPage::learnableParameterAt (juce::Point<float> p) const
{
    // A handle is looked for only inside the widened bar, and it wins over the readouts.
    if (splitBarReach().contains (p))
        if (const int handle = handleAt (p.x); handle != 0)
            return handle == 1 ? ids::lowMidSplit : ids::midHighSplit;
    if (lowMidSplitLabel.getBounds().toFloat().contains (p))
        return ids::lowMidSplit;
    if (midHighSplitLabel.getBounds().toFloat().contains (p))
        return ids::midHighSplit;
    return nullptr;
}

std::optional<HoverText> EqSettingsPage::areaTooltipAt (juce::Point<int> p) const
{
    using namespace layout::eq;
    // The order decides overlaps: the split bar, then the six crossover, ceiling and floor
    // readouts, then the overlap graph, then the three width readouts.
    if (splitBar.contains (p))
        return HoverText { tooltiptexts::splitBar, splitBar };
    const auto all = labelsOf (*this);
    for (size_t i = 0; i < 6; ++i)
        if (all[i]->getBounds().contains (p))
            return HoverText { kLabelTooltips[i], all[i]->getBounds() };
    if (overlapGraph.contains (p))
        return HoverText { tooltiptexts::overlapGraph, overlapGraph };
    for (size_t i = 6; i < all.size(); ++i)
        if (all[i]->getBounds().contains (p))
            return HoverText { kLabelTooltips[i], all[i]->getBounds() };
    return std::nullopt;
}

//==============================================================================
// Values

double EqSettingsPage::clampedCrossover (bool low, double hz) const
{
    // Each crossover is clamped against the other's current value. That value may be empty when
    // its parameter is missing.
    return low ? editortext::clampLowMidSplit (hz, splitValue (ids::midHighSplit)) : editortext::clampMidHighSplit (hz, splitValue (ids::lowMidSplit));
}

void EqSettingsPage::setCrossover (bool low, double hz)
{
    // A whole change gesture for one-off edits such as typing or a double-click reset.
    setParameterAsGesture (splitParameter (low ? ids::lowMidSplit : ids::midHighSplit), (float) clampedCrossover (low, hz));
    syncSplitLabelsFromParams();
    repaint(); // the split bar
}

void EqSettingsPage::setCrossoverStep (bool low, double hz)
{
    // No gesture of its own; a drag relies on the one beginDrag opened.
    setParameterPlain (splitParameter (low ? ids::lowMidSplit : ids::midHighSplit), (float) clampedCrossover (low, hz));
    // The readouts are refreshed from the parameter, so they show the value as stored, not the
    // value requested.
    syncSplitLabelsFromParams();
    repaint();
}

void EqSettingsPage::setOverlapWidth (int band, float width)
{
    // Width is clamped to 0 to 100. The width readouts sit at indices 6 to 8 of labelsOf.
    held.eq.overlap[(size_t) band] = juce::jlimit (0.0f, 100.0f, width);
    labelsOf (*this)[6 + (size_t) band]->show (editortext::settingLabelText (held.eq.overlap[(size_t) band]));
    pushOverlapsAndSlope();
    resized();
    repaint();
}

void EqSettingsPage::setAttenuation (int band, float floorDb)
{
    // The floor is clamped to 6 to 60 dB. The floor readouts sit at indices 3 to 5 of labelsOf.
    held.eq.attenuation[(size_t) band] = juce::jlimit (6.0f, 60.0f, floorDb);
    labelsOf (*this)[3 + (size_t) band]->show (editortext::attenuationLabelText (held.eq.attenuation[(size_t) band]));
    pushAttenuations();
    repaint();
}

void EqSettingsPage::pushOverlapsAndSlope()
{
    auto& settings = processor.eqSettings;
    settings.setOverlap (Band::low, juce::jlimit (0.0f, 100.0f, held.eq.overlap[0]));
    settings.setOverlap (Band::mid, juce::jlimit (0.0f, 100.0f, held.eq.overlap[1]));
    settings.setOverlap (Band::high, juce::jlimit (0.0f, 100.0f, held.eq.overlap[2]));
    // Slopes below 7 become 6, and those above 24 become 24. For example, 0 becomes 6, 12 stays
    // 12, and 48 becomes 24.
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
    // Stored for followParameters to compare against. A readout whose parameter is missing keeps
    // its old text.
    shownLowMidSplit = splitValue (ids::lowMidSplit);
    shownMidHighSplit = splitValue (ids::midHighSplit);
    if (shownLowMidSplit.has_value())
        lowMidSplitLabel.show (editortext::frequencyLabelText (*shownLowMidSplit));
    if (shownMidHighSplit.has_value())
        midHighSplitLabel.show (editortext::frequencyLabelText (*shownMidHighSplit));
    ceilingLabel.show (editortext::frequencyLabelText (held.highDisplayFreq));
}

void EqSettingsPage::followParameters()
{
    // Both optionals are compared, an empty one included, so nothing is redrawn while neither
    // crossover has moved.
    if (splitValue (ids::lowMidSplit) == shownLowMidSplit && splitValue (ids::midHighSplit) == shownMidHighSplit)
        return;
    syncSplitLabelsFromParams();
    // Only the bar area is redrawn, with a 2 px margin around it.
    repaint (layout::eq::splitBar.expanded (2));
}

void EqSettingsPage::refreshFromHeldSettings()
{
    syncSplitLabelsFromParams();
    for (int band = 0; band < 3; ++band)
    {
        labelsOf (*this)[3 + (size_t) band]->show (editortext::attenuationLabelText (held.eq.attenuation[(size_t) band]));
        labelsOf (*this)[6 + (size_t) band]->show (editortext::settingLabelText (held.eq.overlap[(size_t) band]));
    }
    // Without notification, so onChange does not fire and push the slope again.
    overlapSlopeCombo.setSelectedId (held.eq.overlapSlope, juce::dontSendNotification);
    repaint();
}

//==============================================================================
// The pointer

bool EqSettingsPage::hitTest (int x, int y)
{
    const juce::Point<int> p (x, y);
    // The page claims only its pointer areas and readouts; points elsewhere go to its children
    // through childTakesPointer.
    if (splitBarReach().contains (p.toFloat()) || overlapGraphReach().contains (p))
        return true;
    for (auto* label : labelsOf (*this))
        if (label->getBounds().contains (p))
            return true;
    return childTakesPointer (*this, p);
}

void EqSettingsPage::beginDrag (const juce::MouseEvent& e, double startValue, const char* gestureParameter)
{
    // Shift is read once at the press; pressing or releasing it mid-drag changes nothing.
    drag.fineDrag = e.mods.isShiftDown();
    drag.startX = e.position.x;
    drag.startY = e.position.y;
    drag.startValue = startValue;
    if (gestureParameter != nullptr)
    {
        // Only crossover drags pass an id. A missing parameter leaves the gesture null, and the
        // drag still runs.
        drag.gesture = splitParameter (gestureParameter);
        if (drag.gesture != nullptr)
            drag.gesture->beginChangeGesture();
    }
}

void EqSettingsPage::endDrag()
{
    if (drag.gesture != nullptr)
        drag.gesture->endChangeGesture();
    // Resets every field, the drag kinds included, so mouseDrag does nothing until the next press.
    drag = {};
}

void EqSettingsPage::mouseDown (const juce::MouseEvent& e)
{
    // Clears anything a press that never got its release left behind.
    endDrag();
    const auto p = e.position;
    // learnableParameterAt may return null. What offerMidiLearn does with that decides whether the
    // press goes on to the page.
    if (offerMidiLearn != nullptr && offerMidiLearn (learnableParameterAt (p)))
        return;

    if (splitBarReach().contains (p))
    {
        if (const int handle = handleAt (p.x); handle != 0)
        {
            const bool low = handle == 1;
            (low ? drag.draggingLowHandle : drag.draggingHighHandle) = true;
            const auto* id = low ? ids::lowMidSplit : ids::midHighSplit;
            beginDrag (e, splitValue (id).value_or (low ? kLowMidFallback : kMidHighFallback), id);
            return;
        }
    }
    auto all = labelsOf (*this);
    for (size_t i = 0; i < all.size(); ++i)
    {
        if (! all[i]->getBounds().toFloat().contains (p))
            continue;
        // Indices 3 to 5 and 6 to 8 both map to bands 0 to 2. For example, i 7 gives band 1, the
        // mid width.
        const int band = (int) i % 3;
        if (i == 0 || i == 1)
        {
            // i 0 gives 1 (low/mid) and i 1 gives 2 (mid/high), matching DragState's coding.
            drag.splitLabelDrag = (int) i + 1;
            const auto* id = i == 0 ? ids::lowMidSplit : ids::midHighSplit;
            beginDrag (e, splitValue (id).value_or (i == 0 ? kLowMidFallback : kMidHighFallback), id);
        }
        else if (i == 2)
        {
            drag.splitLabelDrag = 3;
            // The ceiling has no parameter, so no gesture is opened.
            beginDrag (e, held.highDisplayFreq);
        }
        else if (i < 6)
        {
            drag.attenuationDrag = band + 1;
            beginDrag (e, held.eq.attenuation[(size_t) band]);
        }
        else
        {
            drag.overlapLabelDrag = band + 1;
            beginDrag (e, held.eq.overlap[(size_t) band]);
        }
        return;
    }
    if (overlapGraphReach().toFloat().contains (p))
    {
        // A negative band means the press picked none, and no drag starts.
        if (const int band = curveshapes::dominantOverlapBand (held.eq, overlapGraphX (p.x)); band >= 0)
        {
            drag.overlapGraphDrag = band + 1;
            beginDrag (e, held.eq.overlap[(size_t) band]);
        }
    }
}

void EqSettingsPage::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position;
    // Screen y grows downward, so start minus current is positive when moving up.
    const double up = drag.startY - p.y; // positive upwards
    const double fine = drag.fineDrag ? kFineFactor : 1.0;
    if (drag.draggingLowHandle || drag.draggingHighHandle)
    {
        const auto bar = layout::eq::splitBar.toFloat();
        // A normal drag puts the crossover where the pointer is on the bar. A fine drag moves 1 Hz
        // per pixel from the start: starting at 300 Hz and moving 25 px right gives 325 Hz.
        const double hz = drag.fineDrag ? std::round (drag.startValue + (p.x - drag.startX))
                                        : curveshapes::splitBarFrequencyAt (p.x, bar.getX(), bar.getWidth(), held.highDisplayFreq);
        setCrossoverStep (drag.draggingLowHandle, hz);
    }
    else if (drag.splitLabelDrag != 0)
    {
        // A normal readout drag is exponential: 1000 Hz dragged 50 units up gives 1000 × 2^0.5,
        // about 1414 Hz. A fine drag adds 1 Hz per unit.
        const double hz = drag.fineDrag ? std::round (drag.startValue + up) : drag.startValue * std::pow (2.0, up * kOctavesPerUnit);
        if (drag.splitLabelDrag == 3)
        {
            held.highDisplayFreq = (float) editortext::clampHighDisplayFreq (hz);
            syncSplitLabelsFromParams();
            repaint();
        }
        else
        {
            setCrossoverStep (drag.splitLabelDrag == 1, hz);
        }
    }
    else if (drag.attenuationDrag != 0)
    {
        // Dragging down deepens the floor.
        double floorDb = juce::jlimit (6.0, 60.0, drag.startValue - up * kFloorDbPerUnit * fine);
        // For example, 20 dB dragged 10 up gives 17 dB; with shift, 19.7 dB, rounded to a tenth.
        if (drag.fineDrag)
            floorDb = roundedTo (floorDb, 0.1);
        setAttenuation (drag.attenuationDrag - 1, (float) floorDb);
    }
    else if (const int band = std::max (drag.overlapLabelDrag, drag.overlapGraphDrag); band != 0)
    {
        // For example, 50% dragged 10 up gives 56%; with shift, 50.6%.
        double width = juce::jlimit (0.0, 100.0, drag.startValue + up * kWidthPercentPerUnit * fine);
        if (drag.fineDrag)
            width = roundedTo (width, 0.1);
        setOverlapWidth (band - 1, (float) width);
    }
}

void EqSettingsPage::mouseUp (const juce::MouseEvent&)
{
    endDrag();
}

void EqSettingsPage::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The second press started a drag of its own; the reset is a gesture of its own.
    endDrag();
    const auto p = e.position;
    using namespace layout::eq;
    if (splitBar.toFloat().contains (p) || overlapGraph.toFloat().contains (p))
    {
        // Without a selected preset, a double-click on the bar or graph does nothing, and no
        // readout opens.
        const auto* preset = selectedPreset != nullptr ? selectedPreset() : nullptr;
        if (preset == nullptr)
            return;
        if (splitBar.toFloat().contains (p))
        {
            const float lowX = handleX (true), highX = handleX (false);
            // Left of the low handle resets the low crossover; right of the high handle resets the
            // high one. Between them the nearer handle wins, and ties go to low. With handles at
            // 100 and 200, x 140 picks low and x 160 picks high.
            const bool low = p.x < lowX || (p.x <= highX && std::abs (p.x - lowX) <= std::abs (p.x - highX));
            setCrossover (low, low ? preset->lowMidSplit : preset->midHighSplit);
        }
        else if (const int band = curveshapes::dominantOverlapBand (held.eq, overlapGraphX (p.x)); band >= 0)
        {
            const float widths[] = { preset->lowOverlap, preset->midOverlap, preset->highOverlap };
            // band is 0 to 2 here, so it indexes the preset's widths directly.
            setOverlapWidth (band, widths[band]);
        }
        return;
    }
    for (auto* label : labelsOf (*this))
        if (label->getBounds().toFloat().contains (p))
        {
            label->showEditor();
            return;
        }
}

//==============================================================================
// Layout and drawing

void EqSettingsPage::resized()
{
    using namespace layout::eq;
    // The layout's row pairs each crossover with a floor, so this order differs from labelsOf.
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
        // The clip is scoped, so a handle outside the bar is cut off while the later drawing is
        // not.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (splitBar);
        g.setColour (colours::white);
        for (bool low : { true, false })
        {
            const float x = handleX (low);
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

    // This saved state lasts until the end of paint, so every curve is clipped to the graph.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (overlapGraph);
    const auto curves = curveshapes::overlapGraphCurves (held.eq);
    // Low, then high, then mid, so the mid curve is drawn on top.
    for (auto [curve, colour] : { std::pair { &curves.low, colours::overlapLow }, std::pair { &curves.high, colours::overlapHigh },
                                  std::pair { &curves.mid, colours::overlapMid } })
    {
        juce::Path line;
        for (size_t i = 0; i < curve->size(); ++i)
        {
            // Points are spaced at the graph's width over kOverlapGraphSegments. A curve value of
            // 1 reaches the top edge.
            const juce::Point<float> point (graph.getX() + graph.getWidth() * (float) i / (float) curveshapes::kOverlapGraphSegments,
                                            graph.getBottom() - (*curve)[i] * graph.getHeight());
            if (i == 0)
                line.startNewSubPath (point);
            else
                line.lineTo (point);
        }
        // A copy of the curve closed along the bottom edge gives the filled area under it. The
        // fill is translucent and the stroke is solid.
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
