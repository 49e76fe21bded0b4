#pragma once
// Counts the heap allocations of the whole program, for the tests and benchmarks that hold a
// hot path to none. Include it in exactly one file of a program: it replaces the global
// operator new. The array and nothrow forms reach this one through their standard defaults.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace manja::heap {

inline std::atomic<std::size_t> g_allocations{0};

// Allocations since the program started, on every thread.
inline std::size_t allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Allocations made since it was created.
class AllocationCount {
  public:
    std::size_t count() const { return allocations() - start_; }

  private:
    std::size_t start_ = allocations();
};

}  // namespace manja::heap

// Kept out of line so the compiler does not pair new expressions with free() and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
    manja::heap::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
