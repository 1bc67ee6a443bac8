/*
 * Replaces every global operator new and delete with versions built on malloc, aligned_alloc and
 * free. On each thread it counts allocations and non-null frees, but only while at least one
 * ScopedAllocationGuard is alive on that thread. Each guard copies the running counters when it is
 * made and raises the depth, and its queries return the growth since then, so nested guards share
 * one pair of counters.
 */
#include "support/AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace
{
// Nesting depth of live guards on this thread; counting happens only while it is above zero.
thread_local int guardDepth = 0;
thread_local std::size_t allocationCount = 0;
thread_local std::size_t freeCount = 0;

void* allocate (std::size_t size)
{
    if (guardDepth > 0)
        ++allocationCount;
    // Asking for one byte when the size is zero keeps new from throwing on the null that malloc
    // may return for zero.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (guardDepth > 0)
        ++allocationCount;
    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: a size of 40 at alignment 32
    // rounds to (40 + 31) / 32 * 32 = 64.
    const auto rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting a null pointer is not counted as a free.
    if (p != nullptr && guardDepth > 0)
        ++freeCount;
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

namespace vantrel::test
{
ScopedAllocationGuard::ScopedAllocationGuard() noexcept
    : allocationsAtStart (allocationCount), freesAtStart (freeCount)
{
    ++guardDepth;
}

ScopedAllocationGuard::~ScopedAllocationGuard() { --guardDepth; }

std::size_t ScopedAllocationGuard::allocations() const noexcept { return allocationCount - allocationsAtStart; }
std::size_t ScopedAllocationGuard::frees() const noexcept { return freeCount - freesAtStart; }
} // namespace vantrel::test
