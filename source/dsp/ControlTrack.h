#pragma once

namespace vantrel
{
// A control over one run of samples, as its ramp gives it: a value per sample while the ramp
// moves, one value while it rests. Stages take the fast path when none of their tracks move.
struct ControlTrack
{
    const float* values = nullptr;
    bool moving = false;

    float operator[] (int n) const noexcept { return values[moving ? n : 0]; }
    float first() const noexcept { return values[0]; }
};
} // namespace vantrel
