#pragma once
// Recycled memory for coroutine frames. A timed sequence's frame is allocated when it starts and
// freed when it ends; the game starts sequences all the time (a computer kite's every phase is
// one), so the freed frames of each size are kept per thread and handed out again instead of
// going back to the heap.

#include <cstddef>

namespace manja::frame_pool {

void* allocate(std::size_t bytes);
void release(void* frame, std::size_t bytes) noexcept;

// Frames kept for reuse on this thread, all sizes together (for tests).
std::size_t kept();

}  // namespace manja::frame_pool
