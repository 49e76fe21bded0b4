#pragma once
// The game's HTTP client. Requests are sent from worker threads; every answer is handed to its
// callback on the main thread, between frames (the client is a System of the world, or the
// owner calls deliver() itself). Callbacks never run inside send().

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/core/system.hpp"
#include "platform/http/http_types.hpp"

namespace manja::http {

using RequestId = std::uint64_t;
using Callback = std::function<void(const HttpResponse&)>;

class HttpClient : public System {
  public:
    ~HttpClient() override = default;

    // Queues `request`; `done` gets its answer at a later delivery. A full queue or a client
    // that is shutting down answers at once (status 0, the reason in `error`).
    RequestId send(HttpRequest request, Callback done);
    // The callback of `id` is dropped; the request may still reach the service.
    void cancel(RequestId id);
    // Runs the callbacks of every answer that has arrived, in the order they arrived.
    void deliver();
    // Requests sent and not yet delivered.
    std::size_t pending() const { return callbacks_.size(); }

    void begin_frame(World&) override { deliver(); }

  protected:
    // Takes the request for sending; false when it cannot be taken (`why` says why).
    virtual bool enqueue(RequestId id, HttpRequest request, std::string& why) = 0;
    // Any thread: the answer of a request taken by enqueue.
    void complete(RequestId id, HttpResponse response);

  private:
    std::unordered_map<RequestId, Callback> callbacks_;  // main thread only
    RequestId next_id_ = 1;
    std::mutex done_mutex_;
    std::deque<std::pair<RequestId, HttpResponse>> done_;
    std::deque<std::pair<RequestId, HttpResponse>> delivering_;  // swapped with done_
};

}  // namespace manja::http
