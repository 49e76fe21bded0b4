#include "platform/core/frame_pool.hpp"

#include <array>
#include <new>
#include <vector>

namespace manja::frame_pool {
namespace {

// Frames up to this size are recycled, in steps of kStep bytes; larger ones use the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kBuckets = kLargest / kStep;
// Frames kept per size; more than this many ending at once go back to the heap.
constexpr std::size_t kKeptPerSize = 256;

std::size_t bucket_of(std::size_t bytes) {
    return (bytes + kStep - 1) / kStep - 1;
}

struct Pool {
    std::array<std::vector<void*>, kBuckets> free;
    ~Pool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};

Pool& pool() {
    thread_local Pool p;
    return p;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t b = bucket_of(bytes);
    auto& list = pool().free[b];
    if (list.empty()) return ::operator new((b + 1) * kStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void release(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(frame);
        return;
    }
    auto& list = pool().free[bucket_of(bytes)];
    if (list.size() >= kKeptPerSize) {
        ::operator delete(frame);
        return;
    }
    if (list.capacity() == 0) {
        try {
            list.reserve(kKeptPerSize);
        } catch (...) {
            ::operator delete(frame);
            return;
        }
    }
    list.push_back(frame);
}

std::size_t kept() {
    std::size_t n = 0;
    for (const auto& list : pool().free) n += list.size();
    return n;
}

}  // namespace manja::frame_pool
