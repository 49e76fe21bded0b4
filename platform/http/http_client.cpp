/*
 * Pairs answers with their callbacks by request id. Answers gather in done_ under a lock from any
 * thread, and deliver() hands them out; a refused request takes the same path, so its callback
 * also waits for a delivery.
 */
#include "platform/http/http_client.hpp"

#include <utility>

namespace manja::http {

RequestId HttpClient::send(HttpRequest request, Callback done) {
    const RequestId id = next_id_++;
    callbacks_.emplace(id, std::move(done));
    std::string why;
    if (!enqueue(id, std::move(request), why)) {
        HttpResponse refused;
        refused.error = why;
        complete(id, std::move(refused));
    }
    return id;
}

void HttpClient::cancel(RequestId id) {
    callbacks_.erase(id);
}

void HttpClient::complete(RequestId id, HttpResponse response) {
    std::lock_guard lock(done_mutex_);
    done_.emplace_back(id, std::move(response));
}

void HttpClient::deliver() {
    {
        std::lock_guard lock(done_mutex_);
        if (done_.empty()) return;
        // The swap keeps the lock short: workers can add answers while callbacks run.
        delivering_.swap(done_);
    }
    while (!delivering_.empty()) {
        auto [id, response] = std::move(delivering_.front());
        delivering_.pop_front();
        const auto it = callbacks_.find(id);
        // A cancelled request has no callback left, so its answer is dropped.
        if (it == callbacks_.end()) continue;
        Callback cb = std::move(it->second);
        // Removed before the call, so the callback may itself send or cancel without disturbing
        // this entry.
        callbacks_.erase(it);
        // A callback may send more requests; they answer at a later delivery.
        if (cb) cb(response);
    }
}

}  // namespace manja::http
