#pragma once

#include <cstddef>

namespace vantrel::test
{
// Counts heap allocations and frees made by the current thread while it is alive. The test
// executables replace the global operator new and delete to make this possible.
class ScopedAllocationGuard
{
public:
    ScopedAllocationGuard() noexcept;
    ~ScopedAllocationGuard();

    ScopedAllocationGuard (const ScopedAllocationGuard&) = delete;
    ScopedAllocationGuard& operator= (const ScopedAllocationGuard&) = delete;

    std::size_t allocations() const noexcept;
    std::size_t frees() const noexcept;

private:
    std::size_t allocationsAtStart, freesAtStart;
};
} // namespace vantrel::test
