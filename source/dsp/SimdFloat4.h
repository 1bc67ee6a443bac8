#pragma once

namespace vantrel
{
// Four float lanes with plain IEEE element-wise arithmetic (SSE on x86-64, NEON on ARM, scalar
// code elsewhere). Lane-wise results equal the scalar operations done in the same order.
using Float4 = float __attribute__ ((vector_size (16)));

inline Float4 splat (float v) noexcept
{
    return Float4 { v, v, v, v };
}
} // namespace vantrel
