#pragma once

#include <string>

namespace vantrel::lv2
{
// The framework's LV2 generator describes each parameter with its plain range (lv2:minimum,
// lv2:maximum) but puts the labels of a switch or choice at normalised values (0, 1/n, ... 1).
// Hosts send a label's rdf:value as a plain value, so a choice with more than two steps gets the
// wrong one. Returns the description with the labels of every parameter whose range is not 0..1
// moved to their plain values; everything else, and a description already corrected, unchanged.
std::string placeScalePointsAtPlainValues (const std::string& turtle);
} // namespace vantrel::lv2
