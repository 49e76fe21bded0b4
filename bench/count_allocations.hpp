#pragma once
// Counts the heap allocations of the whole program: include it in exactly one file of a
// benchmark program and read allocations() around the code measured.

#include <atomic>
#include <cstdlib>
#include <new>

namespace manja::bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace manja::bench

// Kept out of line so the compiler does not pair new expressions with free() and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
    manja::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
