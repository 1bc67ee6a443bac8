#pragma once

// Marks a function compiled for AVX2, to be called only when CpuFeatures says so. AVX2 does not
// bring fused multiply-add, so such code rounds exactly as the baseline does.
#if defined(__x86_64__) || defined(__i386__)
    #define VANTREL_AVX2_CODE __attribute__ ((target ("avx2")))
#else
    #define VANTREL_AVX2_CODE
#endif

namespace vantrel
{
// The processor features that choose among equivalent kernels, as the processor reports them at
// run time.
struct CpuFeatures
{
    bool avx2 = false;
    bool sse41 = false;

    static CpuFeatures detect() noexcept;
};
} // namespace vantrel
