#pragma once
// The HTTP server's workers: a fixed number of threads and a bounded queue of accepted
// connections. When the queue is full the accepting thread waits, so further connections
// wait in the kernel's listen backlog instead of in this process's memory.

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace manja::server::accounts {

class BoundedPool final : public httplib::TaskQueue {
  public:
    BoundedPool(std::size_t threads, std::size_t max_queued);
    ~BoundedPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

  private:
    void work();

    std::size_t max_queued_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace manja::server::accounts
