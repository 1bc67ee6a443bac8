#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's named colours.
namespace vantrel::colours
{
inline const juce::Colour white { 0xffffffff };
inline const juce::Colour black { 0xff000000 };
inline const juce::Colour darkGrey { 0xff555555 };
inline const juce::Colour dimGrey { 0xff696969 };

inline const juce::Colour killButton { 0xff3a3a3a };
inline const juce::Colour clipTitle { 0xff7a2a32 };  // titles and the power symbol while clipping
inline const juce::Colour clipLight { 0xffff6666 };  // the lighter red of a wide glow
inline const juce::Colour powerSymbol { 0xff3a5a9a }; // the power symbol at rest
inline const juce::Colour midiIndicator { 0xff90ee90 };

inline const juce::Colour overlapLow { 0xff79c8ff };
inline const juce::Colour overlapMid { 0xff93ffa0 };
inline const juce::Colour overlapHigh { 0xffffa66e };

// Alphas of dimmed things: a powered-off section's text and a disabled knob.
inline constexpr float kPoweredOffAlpha = 0.38f;
} // namespace vantrel::colours
