/*
 * Passes jobs from enqueue() to a fixed set of threads through one locked queue, with ready_
 * waking workers and room_ waking a caller held back by a full queue. shutdown() lets the workers
 * empty the queue before it joins them.
 */
#include "server/accounts/bounded_pool.hpp"

namespace manja::server::accounts {

BoundedPool::BoundedPool(std::size_t threads, std::size_t max_queued) : max_queued_(max_queued) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

BoundedPool::~BoundedPool() {
    shutdown();
}

void BoundedPool::enqueue(std::function<void()> fn) {
    std::unique_lock held(mutex_);
    room_.wait(held, [&] { return jobs_.size() < max_queued_ || stopping_; });
    // Even while stopping the job runs: it owns the connection's socket and closes it.
    jobs_.push_back(std::move(fn));
    ready_.notify_one();
}

void BoundedPool::shutdown() {
    {
        std::lock_guard held(mutex_);
        // Lets the destructor call this again after an earlier shutdown has finished.
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    // Joined without holding mutex_, which the workers need to take their last jobs.
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    threads_.clear();
}

void BoundedPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock held(mutex_);
            ready_.wait(held, [&] { return !jobs_.empty() || stopping_; });
            // Only reached with no jobs when stopping, so queued jobs still run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        room_.notify_one();
        job();
    }
}

}  // namespace manja::server::accounts
