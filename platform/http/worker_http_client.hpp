#pragma once
// The HTTP client over the network (cpp-httplib): a few worker threads take requests from a
// bounded queue, each keeping one connection per service alive; answers larger than the cap,
// slower than their timeout or refused by the network come back with status 0 and a reason.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/http_client.hpp"

namespace manja::http {

struct WorkerHttpSettings {
    int workers = 2;  // one may sit in a long poll while the other serves the rest
    std::size_t max_queued = 64;
    std::size_t max_answer_bytes = 4u << 20;
    double connect_timeout_seconds = 3;
};

class WorkerHttpClient final : public HttpClient {
  public:
    explicit WorkerHttpClient(WorkerHttpSettings settings = {});
    // Stops the workers; requests still queued or in flight are answered "cancelled" and never
    // delivered.
    ~WorkerHttpClient() override;
    WorkerHttpClient(const WorkerHttpClient&) = delete;
    WorkerHttpClient& operator=(const WorkerHttpClient&) = delete;

  protected:
    bool enqueue(RequestId id, HttpRequest request, std::string& why) override;

  private:
    struct Job {
        RequestId id;
        HttpRequest request;
    };
    struct Worker;

    void run(Worker& worker);
    HttpResponse perform(Worker& worker, const HttpRequest& request);

    WorkerHttpSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace manja::http
