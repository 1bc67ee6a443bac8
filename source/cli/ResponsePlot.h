#pragma once

#include "cli/Renderer.h"
#include "cli/ResponseMeasurement.h"

#include <juce_graphics/juce_graphics.h>

namespace vantrel::cli
{
// Picture sizes: one panel fills 1000 × 540 pixels; several panels take 600 × 380 each, three to
// a row. A heading of kHeadingHeight pixels with the title, the settings and the legend is on top.
constexpr int kSinglePanelWidth = 1000, kSinglePanelHeight = 540;
constexpr int kSheetPanelWidth = 600, kSheetPanelHeight = 380, kSheetColumns = 3;
constexpr int kHeadingHeight = 110;

// Draws the panels on a log frequency axis from 20 Hz to 20 kHz and a level axis from -70 to
// +10 dB, in the typeface the editor ships. Every panel holds the same curves, so one legend serves.
juce::Image drawResponsePlot (const std::vector<ResponsePanel>& panels, const juce::String& title, const juce::String& subtitle);

// The curves as comma-separated values: the frequency in Hz, then one column in dB per curve
// (named "<preset>: <curve>" when there are several panels).
juce::String responseCsv (const std::vector<ResponsePanel>& panels);

// Measures what the options ask for and writes the PNG and/or the CSV file they name. Each file
// appears only when complete.
RenderOutcome writeResponse (const RenderOptions& options);
} // namespace vantrel::cli
