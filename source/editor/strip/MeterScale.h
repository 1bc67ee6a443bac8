#pragma once

#include <juce_core/juce_core.h>

// The numbers of the filter gain strip: the fader's dB law, the meter's scale, where the canvas
// centre falls on both, and the readout texts. Pure functions, so they are tested without a window.
namespace vantrel::meterscale
{
// The fader: linear in dB from -60 dB (left end) to +20 dB (right end), 0 dB at 75 % of the track.
// The parameter's value is -1..1 with a dead zone of +-0.07 around the centre (0 dB).
inline constexpr double kFaderBottomDb = -60.0;
inline constexpr double kFaderTopDb = 20.0;
inline constexpr double kUnityProportion = 0.75;
double faderDbOfValue (double value);
double valueToProportionOfLength (double value);
double proportionOfLengthToValue (double proportion);

// Where a canvas x falls along a run that starts at `runStart` and is `runLength` long, both in
// canvas units: the pixel column of `canvasX` taken at its centre, clamped to 0..1.
float proportionAlong (float canvasX, float runStart, float runLength);

// The fader drag: the pointer at `centre` (the canvas centre's proportion along the track) gives
// 0 dB, left of it -60..0 dB and right of it 0..+20 dB. `pointer` and the result are proportions
// of the track; the inverse places the thumb where that pointer would be.
double faderProportionOfPointer (double pointer, double centre);
double pointerOfFaderProportion (double proportion, double centre);

// The meter bar: -60 dB at its left end, +12 dB at its right end, 0 dB at `zeroPosition`, and the
// breakpoints between linear in dB.
inline constexpr float kMeterBottomDb = -60.0f;
inline constexpr float kMeterTopDb = 12.0f;
float meterPositionOfDb (float db, float zeroPosition);
// The scale's labelled marks, left to right.
inline constexpr float kScaleMarksDb[] = { -60.0f, -36.0f, -24.0f, -18.0f, -10.0f, 0.0f, 6.0f, 12.0f };
juce::String scaleLabelText (float db);

// "Peak -6.0", "Rms -9.0".
juce::String levelReadoutText (bool showPeak, float db);
// "+0.03 dB", "+6 dB", "+2.5 dB".
juce::String overshootReadoutText (float db);

// The strip's width on the main page: starting at `x0`, at most `available` wide, the width whose
// fader 0 dB point lies nearest the canvas centre, plus the strip's right margin.
int stripWidth (int x0, int available);
// The fader's 0 dB point for a strip at `x0` of `width`, in canvas units.
float faderUnityX (int x0, int width);
} // namespace vantrel::meterscale
