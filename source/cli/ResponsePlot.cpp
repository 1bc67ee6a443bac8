/*
 * Turns measured response panels into a PNG picture and a CSV table and writes them to disk.
 * writeResponse checks the target folders, calls measureResponses, then draws with
 * drawResponsePlot (drawHeading for the top strip, drawPanel for each panel) and/or formats with
 * responseCsv, writing each file through replaceFileAtomically. Both the drawing and the CSV index
 * each curve's decibels by position in responseFrequencies(), so every curve needs at least one
 * value per frequency. The legend and the CSV header are built from the curves as they come, so
 * panels are expected to list the same curves in the same order.
 */
#include "cli/ResponsePlot.h"

#include "editor/looks/VantrelLookAndFeel.h"
#include "platform/AtomicFile.h"

#include <cmath>

namespace vantrel::cli
{
namespace
{
// The plot spans 80 dB, from +10 down to -70, and three decades upwards from 20 Hz, so 20 kHz
// lands exactly on the right edge (log10(20000 / 20) = 3).
constexpr double kTopDecibels = 10.0, kBottomDecibels = -70.0;
constexpr double kLowestFrequency = 20.0, kDecades = 3.0;

const juce::Colour kBackground { 0xffffffff };
const juce::Colour kPlotBackground { 0xfffafafa };
const juce::Colour kText { 0xff202020 };
const juce::Colour kMinorGrid { 0xffe9e9e9 };
const juce::Colour kMajorGrid { 0xffc9c9c9 };
const juce::Colour kZeroLine { 0xff8c8c8c };

juce::Font font (float height, bool bold = false)
{
    return juce::Font (VantrelLookAndFeel::typeface (bold)).withHeight (height);
}

// Values of 1000 Hz and above are shown in thousands with a "k" suffix, so 5000 is labelled from 5
// and 500 stays as it is.
juce::String frequencyLabel (double hertz)
{
    return hertz >= 1000.0 ? juce::String (hertz / 1000.0) + "k" : juce::String (hertz);
}

// Lays out from the top: a 28 px title row, a 22 px subtitle row, an 8 px gap, then 20 px legend
// rows. With the 110 px heading less the 10 px margins top and bottom, 32 px remain after the
// text, so one full legend row fits and a second one only partly.
void drawHeading (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, const juce::String& subtitle,
                  const std::vector<ResponseCurve>& legend)
{
    area.reduce (16.0f, 10.0f);
    g.setColour (kText);
    g.setFont (font (22.0f, true));
    g.drawText (title, area.removeFromTop (28.0f), juce::Justification::centredLeft);
    g.setFont (font (15.0f));
    g.drawText (subtitle, area.removeFromTop (22.0f), juce::Justification::centredLeft);

    // Legend entries side by side, wrapping onto a second row when the picture is narrow.
    area.removeFromTop (8.0f);
    const auto legendFont = font (14.0f);
    g.setFont (legendFont);
    auto row = area.removeFromTop (20.0f);
    for (const auto& curve : legend)
    {
        // Each entry takes the 28 px colour swatch plus a 6 px gap (34), the name's width, and 22
        // px of space before the next entry.
        const float width = 34.0f + legendFont.getStringWidthFloat (curve.name) + 22.0f;
        // When the entry does not fit in what is left of the current row, a fresh 20 px row is
        // taken from the area below.
        if (width > row.getWidth())
            row = area.removeFromTop (20.0f);
        auto entry = row.removeFromLeft (width);
        g.setColour (juce::Colour (curve.colour));
        // The swatch is a 3 px tall bar centred vertically in its 28 px cell, mimicking the
        // stroked curve.
        g.fillRect (entry.removeFromLeft (28.0f).withSizeKeepingCentre (28.0f, 3.0f));
        entry.removeFromLeft (6.0f);
        g.setColour (kText);
        g.drawText (curve.name, entry, juce::Justification::centredLeft);
    }
}

// `scale` shrinks margins, fonts and strokes for sheet panels (0.85); `named` adds a title row
// above the plot. The plot rectangle leaves 64 px on the left for the dB labels and the rotated
// axis title and 46 px below for the frequency labels and their axis title.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const ResponsePanel& panel, float scale, bool named)
{
    auto r = area.reduced (10.0f * scale);
    g.setColour (kText);
    if (named)
    {
        g.setFont (font (17.0f * scale, true));
        g.drawText (panel.title, r.removeFromTop (24.0f * scale), juce::Justification::centred);
    }
    auto plot = r;
    plot.removeFromLeft (64.0f * scale);
    plot.removeFromBottom (46.0f * scale);
    plot.removeFromRight (14.0f * scale);
    plot.removeFromTop (6.0f * scale);

    // Log mapping from the plot's left edge: 20 Hz gives 0, 200 Hz one third, 2 kHz two thirds, 20
    // kHz the full width.
    const auto xOf = [&plot] (double hertz) {
        return plot.getX() + plot.getWidth() * static_cast<float> (std::log10 (hertz / kLowestFrequency) / kDecades);
    };
    // Linear in dB from the top: +10 dB gives 0, 0 dB one eighth of the height (10 / 80), -70 dB
    // the bottom.
    const auto yOf = [&plot] (double decibels) {
        return plot.getY() + plot.getHeight() * static_cast<float> ((kTopDecibels - decibels) / (kTopDecibels - kBottomDecibels));
    };

    g.setColour (kPlotBackground);
    g.fillRect (plot);
    // Minor lines fall at 3, 4, 6, 7, 8 and 9 times each decade strictly inside 20 Hz..20 kHz (30
    // Hz, 40 Hz, ... 9 kHz); multiples 2 and 5 are skipped because the labelled major lines below
    // already cover them.
    for (double decade : { 10.0, 100.0, 1000.0, 10000.0 })
        for (int multiple = 2; multiple <= 9; ++multiple)
            if (const double hertz = decade * multiple; hertz > kLowestFrequency && hertz < 20000.0 && multiple != 2 && multiple != 5)
            {
                g.setColour (kMinorGrid);
                g.drawVerticalLine (juce::roundToInt (xOf (hertz)), plot.getY(), plot.getBottom());
            }

    const auto labelFont = font (13.0f * scale);
    g.setFont (labelFont);
    // Major lines and labels follow a 1-2-5 series; each label box is 60 px wide, centred on its
    // line and not scaled.
    for (double hertz : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        const float x = xOf (hertz);
        g.setColour (kMajorGrid);
        g.drawVerticalLine (juce::roundToInt (x), plot.getY(), plot.getBottom());
        g.setColour (kText);
        g.drawText (frequencyLabel (hertz), juce::Rectangle<float> (x - 30.0f, plot.getBottom() + 4.0f * scale, 60.0f, 16.0f * scale),
                    juce::Justification::centredTop);
    }
    // Nine lines from +10 to -70 dB in steps of 10; the steps are whole numbers, so the doubles
    // stay exact and the equality test with 0.0 picks out the zero line.
    for (double decibels = kTopDecibels; decibels >= kBottomDecibels; decibels -= 10.0)
    {
        const float y = yOf (decibels);
        g.setColour (decibels == 0.0 ? kZeroLine : kMajorGrid);
        g.drawHorizontalLine (juce::roundToInt (y), plot.getX(), plot.getRight());
        g.setColour (kText);
        // Positive levels get an explicit "+"; negative ones already carry their sign.
        g.drawText ((decibels > 0.0 ? "+" : "") + juce::String (static_cast<int> (decibels)),
                    juce::Rectangle<float> (plot.getX() - 44.0f * scale, y - 8.0f * scale, 38.0f * scale, 16.0f * scale),
                    juce::Justification::centredRight);
    }

    g.setFont (font (14.0f * scale));
    g.drawText ("Frequency (Hz)", juce::Rectangle<float> (plot.getX(), plot.getBottom() + 22.0f * scale, plot.getWidth(), 20.0f * scale),
                juce::Justification::centred);
    {
        // Restores the transform once the label is drawn, so nothing after it is rotated.
        juce::Graphics::ScopedSaveState state (g);
        const juce::Point<float> centre (plot.getX() - 54.0f * scale, plot.getCentreY());
        // Rotating by a quarter turn against the clock about a point 54 px left of the plot makes
        // the label read from bottom to top.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
        g.drawText ("Level (dB)", juce::Rectangle<float> (160.0f, 20.0f * scale).withCentre (centre), juce::Justification::centred);
    }

    // The settings curve first and widest, so that curves lying on it still show it around them.
    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the plot keeps curves that leave the level range from drawing over the axis
        // labels.
        g.reduceClipRegion (plot.toNearestInt());
        const auto& frequencies = responseFrequencies();
        for (size_t c = 0; c < panel.curves.size(); ++c)
        {
            const auto& curve = panel.curves[c];
            juce::Path path;
            // Walks the shared frequency list by index, so curve.decibels must be at least as long
            // as it.
            for (size_t i = 0; i < frequencies.size(); ++i)
            {
                // Far below the axis the line would only run along the bottom edge.
                const juce::Point<float> point (xOf (frequencies[i]), yOf (std::clamp (curve.decibels[i], kBottomDecibels - 10.0, kTopDecibels + 10.0)));
                if (i == 0)
                    path.startNewSubPath (point);
                else
                    path.lineTo (point);
            }
            g.setColour (juce::Colour (curve.colour));
            // The first curve (the settings) gets a 3 px stroke, every later one 2 px, both
            // multiplied by the panel scale.
            g.strokePath (path, juce::PathStrokeType ((c == 0 ? 3.0f : 2.0f) * scale, juce::PathStrokeType::curved));
        }
    }
    // The frame is drawn last so it sits over the ends of the curves at the plot edges.
    g.setColour (kMajorGrid.darker (0.3f));
    g.drawRect (plot, 1.0f);
}

// Quotes a field the usual CSV way when it holds a comma, quote or line break, doubling inner
// quotes: Bass "cut", mid becomes "Bass ""cut"", mid".
juce::String csvField (const juce::String& text)
{
    if (! text.containsAnyOf (",\"\n\r"))
        return text;
    return "\"" + text.replace ("\"", "\"\"") + "\"";
}

// Builds the subtitle from the options. A preset is named only when exactly one is given, because
// with several each panel carries its own title. For example, one preset Warm plus a parameter
// setting gain 0.5 gives "preset Warm, gain=0.5"; with nothing set the text falls back to "default
// settings" or "each preset as stored".
juce::String settingsSummary (const RenderOptions& o, bool autoGainLeftOut)
{
    juce::StringArray parts;
    if (o.presets.size() == 1)
        parts.add ("preset " + o.presets[0]);
    if (o.state != juce::File())
        parts.add ("state " + o.state.getFileName());
    for (const auto& [id, value] : o.parameterSettings)
        parts.add (id + "=" + value);
    for (const auto& [name, value] : o.eqSettings)
        parts.add (name + "=" + value);
    auto summary = parts.isEmpty() ? juce::String (o.presets.size() > 1 ? "each preset as stored" : "default settings")
                                   : parts.joinIntoString (", ");
    if (autoGainLeftOut)
        summary << "; auto gain off while measured";
    if (o.kills)
        summary << "; cut: the band's gain at -1, down to its attenuation floor";
    return summary;
}

// An empty File means that output was not asked for and passes. Only the parent folder's existence
// is checked, not permissions.
juce::Result checkWritable (const juce::File& file)
{
    if (file == juce::File() || file.getParentDirectory().isDirectory())
        return juce::Result::ok();
    return juce::Result::fail ("cannot write " + file.getFullPathName() + ": no folder " + file.getParentDirectory().getFullPathName());
}
} // namespace

juce::Image drawResponsePlot (const std::vector<ResponsePanel>& panels, const juce::String& title, const juce::String& subtitle)
{
    // A single panel gets the large 1000 × 540 layout; several go on a sheet of up to three
    // columns with rows rounded up, so 5 panels give 3 × 2 cells, an image of 1800 × (110 + 2 ×
    // 380) = 870 pixels.
    const bool single = panels.size() == 1;
    const int count = static_cast<int> (panels.size());
    const int columns = single ? 1 : std::min (count, kSheetColumns);
    const int rows = single ? 1 : (count + columns - 1) / columns;
    const int panelWidth = single ? kSinglePanelWidth : kSheetPanelWidth;
    const int panelHeight = single ? kSinglePanelHeight : kSheetPanelHeight;

    // The image has no alpha and is created without clearing its pixels, which is why it is filled
    // with the background straight away.
    juce::Image image (juce::Image::RGB, columns * panelWidth, kHeadingHeight + rows * panelHeight, false);
    juce::Graphics g (image);
    g.fillAll (kBackground);
    drawHeading (g, { 0.0f, 0.0f, static_cast<float> (image.getWidth()), static_cast<float> (kHeadingHeight) }, title, subtitle,
                 panels.empty() ? std::vector<ResponseCurve>() : panels.front().curves);
    for (int i = 0; i < count; ++i)
    {
        // Panels fill the grid row by row: with three columns, panel 4 goes to column 1 of row 1.
        const juce::Rectangle<float> area (static_cast<float> ((i % columns) * panelWidth),
                                           static_cast<float> (kHeadingHeight + (i / columns) * panelHeight),
                                           static_cast<float> (panelWidth), static_cast<float> (panelHeight));
        // A single panel's preset is named in the heading already.
        drawPanel (g, area, panels[static_cast<size_t> (i)], single ? 1.0f : 0.85f, ! single);
    }
    return image;
}

// Produces a header row, then one row per response frequency, with columns ordered panel by panel
// and curve by curve within each panel, the same order as the header.
juce::String responseCsv (const std::vector<ResponsePanel>& panels)
{
    juce::StringArray header { "frequency (Hz)" };
    for (const auto& panel : panels)
        for (const auto& curve : panel.curves)
            header.add (csvField (panels.size() > 1 ? panel.title + ": " + curve.name : curve.name));
    juce::String text = header.joinIntoString (",") + "\n";
    const auto& frequencies = responseFrequencies();
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        text << juce::String (frequencies[i], 3);
        // Values smaller than 0.0005 in size would round to zero at three decimals, so they are
        // written as exactly 0.
        for (const auto& panel : panels)
            for (const auto& curve : panel.curves)
                text << "," << juce::String (std::abs (curve.decibels[i]) < 0.0005 ? 0.0 : curve.decibels[i], 3); // no "-0.000"
        text << "\n";
    }
    return text;
}

// Order matters: folders are checked before the measurement, so a bad path fails at once instead
// of after the processing time; the PNG is written before the CSV, and a failure on the PNG
// returns before the CSV is attempted.
RenderOutcome writeResponse (const RenderOptions& o)
{
    RenderOutcome outcome;
    for (const auto& file : { o.responsePng, o.responseCsv })
        if (const auto writable = checkWritable (file); writable.failed())
            return { renderFailed, writable.getErrorMessage() };

    // The elapsed time reported covers the measurement and the writing of both files.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto measured = measureResponses (o);
    if (measured.code != success)
        return { measured.code, measured.error };

    juce::StringArray written;
    if (o.responsePng != juce::File())
    {
        const auto image = drawResponsePlot (measured.panels, "Vantrel: measured response at 48 kHz", settingsSummary (o, measured.autoGainLeftOut));
        const auto result = replaceFileAtomically (o.responsePng, [&image] (juce::OutputStream& out) {
            return juce::PNGImageFormat().writeImageToStream (image, out);
        });
        if (result.failed())
            return { renderFailed, result.getErrorMessage() };
        written.add (o.responsePng.getFullPathName() + " (" + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight())
                     + " pixels)");
    }
    if (o.responseCsv != juce::File())
    {
        const auto text = responseCsv (measured.panels);
        const auto result = replaceFileAtomically (o.responseCsv, [&text] (juce::OutputStream& out) { return out.writeText (text, false, false, "\n"); });
        if (result.failed())
            return { renderFailed, result.getErrorMessage() };
        written.add (o.responseCsv.getFullPathName());
    }

    // Counts the curves of all panels together, so 3 panels of 2 curves report "measured 6
    // curves".
    size_t curves = 0;
    for (const auto& panel : measured.panels)
        curves += panel.curves.size();
    outcome.elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    // For example: "measured 6 curves in 1.42 s; wrote out.png (1800 x 870 pixels) and out.csv".
    outcome.message = "measured " + juce::String (static_cast<int> (curves)) + (curves == 1 ? " curve" : " curves") + " in "
                      + juce::String (outcome.elapsedSeconds, 2) + " s; wrote " + written.joinIntoString (" and ");
    if (measured.autoGainLeftOut)
        outcome.message << "\nauto gain follows the level over time, so the response is measured with it off";
    return outcome;
}
} // namespace vantrel::cli
