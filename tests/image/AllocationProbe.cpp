/*
 * Replaces the global operator new and delete with versions built on malloc and free, and records
 * the largest size requested while a probe is alive. The constructor clears the record and
 * switches recording on, and the destructor switches it off. Both values are shared by the whole
 * process, so probes must not overlap in time.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_probing{false};
std::atomic<size_t> g_largest{0};

void* Allocate(size_t size)
{
    if (g_probing.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once another thread has stored a size
        // at least as large.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {}
    }
    // malloc(0) may return null, which operator new would report as out of memory.
    return std::malloc(size ? size : 1);
}

}  // namespace

AllocationProbe::AllocationProbe()
{
    g_largest = 0;
    g_probing = true;
}

AllocationProbe::~AllocationProbe()
{
    g_probing = false;
}

size_t AllocationProbe::Largest() const
{
    return g_largest.load();
}

void* operator new(size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
