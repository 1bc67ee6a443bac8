#pragma once

#include <limits>

namespace vantrel
{
// Four float lanes with plain IEEE element-wise arithmetic (SSE on x86-64, NEON on ARM, scalar
// code elsewhere). Lane-wise results equal the scalar operations done in the same order.
using Float4 = float __attribute__ ((vector_size (16)));
// Eight lanes alike: one register in AVX code, two in baseline code.
using Float8 = float __attribute__ ((vector_size (32)));
// Lane masks of comparisons between Float4 values: all bits set where true.
using Int4 = int __attribute__ ((vector_size (16)));

inline Float4 splat (float v) noexcept
{
    return Float4 { v, v, v, v };
}

inline Float4 lowHalf (const Float8& v) noexcept
{
    return __builtin_shufflevector (v, v, 0, 1, 2, 3);
}

inline Float4 highHalf (const Float8& v) noexcept
{
    return __builtin_shufflevector (v, v, 4, 5, 6, 7);
}

// |v| lane by lane: the sign bit cleared, as fabs does it.
inline Float4 magnitudes (Float4 v) noexcept
{
    return reinterpret_cast<Float4> (reinterpret_cast<Int4> (v) & 0x7fffffff);
}

// True when every lane is finite.
inline bool allFinite (Float4 v) noexcept
{
    const Int4 finite = magnitudes (v) <= std::numeric_limits<float>::max();
    return (finite[0] & finite[1] & finite[2] & finite[3]) != 0;
}

inline bool allFinite (const Float8& v) noexcept
{
    return allFinite (lowHalf (v)) && allFinite (highHalf (v));
}
} // namespace vantrel
