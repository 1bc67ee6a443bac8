/*
 * Stores the seven EQ settings as separate atomics and clamps every value on the way in, with
 * overlapOf and attenuationOf turning a Band into its member. set applies a whole Values through
 * the single setters. load reads the atomics one by one, so a load that overlaps a set can mix old
 * and new values.
 */
#include "params/EqSettings.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
float EqSettings::clampOverlap (float percent) noexcept
{
    return std::isfinite (percent) ? std::clamp (percent, 0.0f, 100.0f) : kDefaultOverlap;
}

int EqSettings::clampOverlapSlope (int decibelsPerOctave) noexcept
{
    // Caps at 24 and lifts anything under 7 to 6: 30 gives 24, 12 stays 12, and 3 or any negative
    // value gives 6.
    const auto limited = std::min (decibelsPerOctave, 24);
    return limited < 7 ? 6 : limited;
}

float EqSettings::clampAttenuation (float decibels) noexcept
{
    return std::isfinite (decibels) ? std::clamp (decibels, 6.0f, 60.0f) : kDefaultAttenuation;
}

std::atomic<float>& EqSettings::overlapOf (Band band) noexcept
{
    switch (band)
    {
        case Band::low: return lowOverlap;
        case Band::mid: return midOverlap;
        // Band::high, and any value outside the three enumerators, falls through to the high
        // member after the switch.
        case Band::high: break;
    }
    return highOverlap;
}

std::atomic<float>& EqSettings::attenuationOf (Band band) noexcept
{
    switch (band)
    {
        case Band::low: return lowAttenuation;
        case Band::mid: return midAttenuation;
        case Band::high: break;
    }
    return highAttenuation;
}

void EqSettings::setOverlap (Band band, float percent) noexcept
{
    overlapOf (band).store (clampOverlap (percent));
}

void EqSettings::setOverlapSlope (int decibelsPerOctave) noexcept
{
    overlapSlope.store (clampOverlapSlope (decibelsPerOctave));
}

void EqSettings::setAttenuation (Band band, float decibels) noexcept
{
    attenuationOf (band).store (clampAttenuation (decibels));
}

void EqSettings::set (const Values& values) noexcept
{
    for (auto band : { Band::low, Band::mid, Band::high })
    {
        // The enumerators are 0, 1 and 2, so the cast indexes the Values arrays in low, mid, high
        // order.
        const auto i = static_cast<std::size_t> (band);
        setOverlap (band, values.overlap[i]);
        setAttenuation (band, values.attenuation[i]);
    }
    setOverlapSlope (values.overlapSlope);
}

EqSettings::Values EqSettings::load() const noexcept
{
    Values v;
    v.overlap = { lowOverlap.load(), midOverlap.load(), highOverlap.load() };
    v.overlapSlope = overlapSlope.load();
    v.attenuation = { lowAttenuation.load(), midAttenuation.load(), highAttenuation.load() };
    return v;
}
} // namespace vantrel
