/*
 * Holds each editor hover text as a compile-time string whose part before the first newline is the
 * title and whose later newlines are written line breaks. Adjacent literals on consecutive source
 * lines join into one string, so splitting a literal across source lines adds no break; only a
 * written \n does. A text with no newline, such as the kill, toggle and folder texts, is a title
 * alone. The layout picks its rules by title, so renaming a title can change how its text is laid
 * out.
 */
#pragma once

// The hover texts of the editor's pages. Each starts with a title line; the tooltip owner lays a
// text out by its title. The automation panel and the preset controls keep their own.
namespace vantrel::tooltiptexts
{
// One title line and one long body line; any further breaks come from word-wrapping at the box
// width.
inline constexpr const char* settings =
    "Settings\nOpen the settings page from the strip, then use EQ Settings and Filter Settings to edit crossovers, overlap, and filter curves.";

// Main page.
inline constexpr const char* eqPower = "EQ section power\nBypass or enable\nthe EQ stage.\nGlows red when the output clips.";
// Same shape as the EQ power text: a title and a body broken by hand into short lines.
inline constexpr const char* filterPower = "Filter section power\nBypass or enable\nthe filter stage.\nGlows red when the output clips.";
// The three band-gain texts share one two-line body and differ only in the band name.
inline constexpr const char* lowGain = "Low band gain\nBoost or cut for\nthe low EQ band.";
inline constexpr const char* midGain = "Mid band gain\nBoost or cut for\nthe mid EQ band.";
inline constexpr const char* highGain = "High band gain\nBoost or cut for\nthe high EQ band.";
// The cutoff parameter this describes spans 20 to 20000 Hz in the parameter table, with a 1000 Hz
// default.
inline constexpr const char* filterCutoff =
    "Filter cutoff\nCenter frequency of the filter (Hz).\nSets where the filter sweep pivots\nin the spectrum.";
// The three kill texts and the filter toggle text have no newline, so the whole string is the
// title.
inline constexpr const char* killLow = "Kill Low band";
inline constexpr const char* killMid = "Kill Mid band";
inline constexpr const char* killHigh = "Kill High band";
inline constexpr const char* filterToggle = "Filter toggle";
// The resonance parameter spans 0.1 to 2.82 in the parameter table, with a 0.707 default.
inline constexpr const char* resonance =
    "Filter resonance\nResonance (Q) around the cutoff frequency.\nHigher values emphasize a narrow band around the cutoff.";
inline constexpr const char* outputGain =
    "Filter output gain\nLevel after the filter (dB). At 0 dB nothing changes; add gain if the filter reduces level.";

// The filter gain strip's meter.
inline constexpr const char* meterSide =
    "IN / OUT\nChoose whether the level meter shows the input or the output of the channel strip.";
// HOLD and IN / OUT use the button captions as their titles.
inline constexpr const char* meterHold =
    "HOLD\nFreeze the peak and RMS readouts (and overshoot) for a static reference while you mix.";
// The two literals join at compile time; the written break after (IN / OUT). continues the body,
// and the source-line split adds no break.
inline constexpr const char* levelMeter = "Level meter\nShows peak or RMS level\nfor the selected side (IN / OUT).\n"
                                          "Double-click the bar to\nsnap filter output gain to 0 dB.";

// EQ Settings page.
inline constexpr const char* splitBar =
    "EQ split bar\nSpectrum strip showing low/mid and mid/high crossover positions.\nDrag the handles or use the frequency fields below.";
// The crossover texts describe the lowMidSplit parameter (70 to 2000 Hz, default 300) and the
// midHighSplit parameter (800 to 12000 Hz, default 3000).
inline constexpr const char* lowMidCrossover = "Low/mid crossover\nFrequency where the low band ends and the mid band begins (Hz).\n"
                                               "Sets how low-frequency energy hands off into the body of the sound.";
inline constexpr const char* midHighCrossover = "Mid/high crossover\nFrequency where the mid band ends and the high band begins (Hz).\n"
                                                "Sets where midrange detail gives way to air and brilliance.";
inline constexpr const char* displayCeiling = "High band display ceiling\nUpper frequency limit for the high-band (Hz).\n"
                                              "Extends or limits how far the high band is shown and edited.";
// The three attenuation-floor texts describe the EqSettings attenuation values, which its setters
// clamp to 6 through 60 dB.
inline constexpr const char* lowAttenuation =
    "Low band attenuation floor\nMinimum attenuation for the low band (dB).\nCaps how far the low band can be pulled down.";
inline constexpr const char* midAttenuation =
    "Mid band attenuation floor\nMinimum attenuation for the mid band (dB).\nCaps how far the mid band can be pulled down.";
inline constexpr const char* highAttenuation =
    "High band attenuation floor\nMinimum attenuation for the high band (dB).\nCaps how far the high band can be pulled down.";
inline constexpr const char* overlapGraph = "EQ overlap\nCombined low / mid / high crossover blend across the graph.\n"
                                            "Softer overlap makes band transitions gentler in the mix.";
// The three overlap-width texts describe the EqSettings overlap percentages, which its setters
// clamp to 0 through 100, with a default of 35.
inline constexpr const char* lowOverlap = "Low band overlap width\nWidth of the low-to-mid transition region in percent.\n"
                                          "Higher values soften the hand-off from bass into the mids.";
inline constexpr const char* midOverlap = "Mid band overlap width\nWidth of the mid band overlap with low and high neighbors in percent.\n"
                                          "It controls how gradually the midrange meets the bands on either side.";
inline constexpr const char* highOverlap = "High band overlap width\nWidth of the mid-to-high transition region in percent.\n"
                                           "Higher values ease the shift from upper mids into treble.";
// A title alone; EqSettings clamps the slope it names to 6 through 24 dB per octave.
inline constexpr const char* overlapSlope = "Overlap shape slope";

// Filter Settings page.
inline constexpr const char* lowCurve = "Low filter curve\nSpectral shape applied below the filter crossover.\n"
                                        "This is the tonal color of the low side of the split.";
inline constexpr const char* highCurve = "High filter curve\nSpectral shape applied above the filter crossover.\n"
                                         "This is the tonal color of the high side of the split.";
// The -1 to 1 range stated here matches the lowCurve and highCurve rows of the parameter table.
inline constexpr const char* lowCurveAmount = "Low filter curve amount\nStrength of the low-side curve in display units (-1 ->1).\n"
                                              "More extreme values deepen boosts or cuts on the low side.";
inline constexpr const char* highCurveAmount = "High filter curve amount\nStrength of the high-side curve in display units (-1 ->1).\n"
                                               "More extreme values deepen boosts or cuts on the high side.";
inline constexpr const char* curveLink = "Link Low/High curves";

// Program Settings page.
inline constexpr const char* windowSize = "Plugin Window size selector (100% / 200%).";
inline constexpr const char* mainGainVisibility = "Main Gain visibility\nShow or hide the Main Gain meter/strip on the main page.";
inline constexpr const char* mainResonanceVisibility =
    "Main Resonance visibility\nShow or hide the Main Resonance control on the main page.";
inline constexpr const char* presetRefresh = "Refresh from disk\nReloads user .vtp presets from your preset folder.";
inline constexpr const char* presetSetDefault = "Choose default folder for settings preset .vtp files";
inline constexpr const char* presetReveal = "Open the preset folder in Finder";
inline constexpr const char* moreFiles = "Motion rec files";
inline constexpr const char* moreSetDefault = "Choose default folder for MotionRec .more files";
inline constexpr const char* moreReveal = "Open the MotionRec folder in Finder";
// The four modes after the title use the names and order of entries 1 to 4 of
// kAutoGainModeChoices. The title Auto gain followed by a newline is what the program-mode layout
// check matches, so keep it exactly.
inline constexpr const char* autoGain = "Auto gain\nOn RMS: matches post-EQ RMS to input.\nOn Peak: matches post-EQ peaks to input.\n"
                                        "RMS input limit: only attenuates if too loud (RMS).\nPeak input limit: only attenuates if too loud (peak).";
// The modes use the labels of kOutputClipModeChoices, stored as index 0 hard, 1 soft and 2 off. As
// with auto gain, the title selects the program-mode layout.
inline constexpr const char* outputLimiting = "Output limiting\nHard clip: firmer, brighter (good on drums).\n"
                                              "Soft clip: warmer, smoother (good on vocals/master).\nOff: no output-stage limiting.";
// There is no newline, so the whole sentence counts as the title.
inline constexpr const char* midiLearn = "When on, click a control, then move a hardware knob or fader to assign.";
inline constexpr const char* midiClear = "Remove all MIDI CC assignments";
} // namespace vantrel::tooltiptexts
