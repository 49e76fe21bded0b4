/*
 * Sends HTTP requests from worker threads, so the caller of enqueue does not wait for the network.
 * enqueue adds a job to queue_ and wakes a worker; run takes the oldest job, lets perform do the
 * exchange with the lock released, and passes the result to complete on the worker's thread.
 * mutex_ guards queue_, stopping_ and each worker's busy pointer. The destructor sets stopping_,
 * stops the clients in use and joins the threads.
 */
#include "platform/http/worker_http_client.hpp"

#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>

#include "platform/http/url.hpp"

namespace manja::http {

// clients is used only by the worker's own thread and needs no lock; busy is also read by the
// destructor, so it changes under mutex_.
struct WorkerHttpClient::Worker {
    std::thread thread;
    std::map<std::string, std::unique_ptr<httplib::Client>> clients;  // by base
    httplib::Client* busy = nullptr;  // the one in a request, so shutdown can abort it
};

namespace {

std::string error_text(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection:
            return "cannot reach the service";
        case httplib::Error::Read:
            return "the service did not answer in time";
        case httplib::Error::Write:
            return "the request could not be sent";
        case httplib::Error::Canceled:
            return "cancelled";
        default:
            return "network error (" + httplib::to_string(e) + ")";
    }
}

}  // namespace

WorkerHttpClient::WorkerHttpClient(WorkerHttpSettings settings) : settings_(settings) {
    const int n = settings_.workers < 1 ? 1 : settings_.workers;
    for (int i = 0; i < n; ++i) {
        auto w = std::make_unique<Worker>();
        // The Worker stays at this heap address when workers_ grows, so its thread may keep the
        // pointer.
        Worker* raw = w.get();
        workers_.push_back(std::move(w));
        raw->thread = std::thread([this, raw] { run(*raw); });
    }
}

WorkerHttpClient::~WorkerHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        for (auto& w : workers_) {
            // A worker clears busy under this same lock before it can erase the client, so the
            // pointer is still valid here.
            if (w->busy) w->busy->stop();
        }
    }
    wake_.notify_all();
    // The threads use this object's members and complete, so they must end before anything is
    // destroyed.
    for (auto& w : workers_) {
        if (w->thread.joinable()) w->thread.join();
    }
}

bool WorkerHttpClient::enqueue(RequestId id, HttpRequest request, std::string& why) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            why = "cancelled";
            return false;
        }
        // Jobs already taken by a worker do not count: with the defaults, 64 may wait while 2 run.
        if (queue_.size() >= settings_.max_queued) {
            why = "too many requests waiting";
            return false;
        }
        queue_.push_back({id, std::move(request)});
    }
    wake_.notify_one();
    return true;
}

void WorkerHttpClient::run(Worker& worker) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = perform(worker, job.request);
        complete(job.id, std::move(response));
    }
}

HttpResponse WorkerHttpClient::perform(Worker& worker, const HttpRequest& r) {
    HttpResponse out;
    auto& slot = worker.clients[r.base];
    if (!slot) {
        std::string why;
        // Serves only as a check; the client is built from r.base as given. On failure the empty
        // slot made by the lookup is removed again.
        if (!service_base(r.base, why)) {
            worker.clients.erase(r.base);
            out.error = "bad service address " + r.base;
            return out;
        }
        slot = std::make_unique<httplib::Client>(r.base);
        const auto connect = std::chrono::duration<double>(settings_.connect_timeout_seconds);
        slot->set_connection_timeout(
            std::chrono::duration_cast<std::chrono::microseconds>(connect));
        slot->set_keep_alive(true);
    }
    httplib::Client& client = *slot;
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::duration<double>(r.timeout_seconds));
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);

    httplib::Request req;
    req.method = r.method == Method::Post ? "POST" : "GET";
    req.path = r.target.empty() ? "/" : r.target;
    for (const auto& [k, v] : r.headers) req.set_header(k, v);
    if (!r.bearer.empty()) req.set_header("Authorization", "Bearer " + r.bearer);
    if (r.method == Method::Post) {
        req.body = r.body;
        req.set_header("Content-Type",
                       r.content_type.empty() ? "application/octet-stream" : r.content_type);
    }
    bool too_big = false;
    const std::size_t cap = settings_.max_answer_bytes;
    req.content_receiver = [&out, &too_big, cap](const char* data, std::size_t n, std::uint64_t,
                                                 std::uint64_t) {
        // With the default cap of 4194304 bytes a body of exactly that size passes; one byte more
        // ends the transfer.
        if (out.body.size() + n > cap) {
            too_big = true;
            return false;
        }
        out.body.append(data, n);
        return true;
    };
    {
        // The destructor sets stopping_ and reads busy under one lock, so either it sees this
        // client or the check here sees stopping_.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            out.error = "cancelled";
            return out;
        }
        worker.busy = &client;
    }
    httplib::Response res;
    httplib::Error err = httplib::Error::Success;
    const bool sent = client.send(req, res, err);
    {
        std::lock_guard lock(mutex_);
        worker.busy = nullptr;
    }
    // Must come before the test of sent: refusing data makes send fail too, and its general error
    // would hide this reason.
    if (too_big) {
        out = {};
        out.error = "the answer is too large";
        return out;
    }
    if (!sent) {
        out.body.clear();
        out.error = error_text(err);
        // The connection may be half-used; the next request opens a fresh one.
        worker.clients.erase(r.base);
        return out;
    }
    // Whatever status the service sent counts as an answer, 404 and 500 included, and error stays
    // empty.
    out.status = res.status;
    out.content_type = res.get_header_value("Content-Type");
    out.location = res.get_header_value("Location");
    return out;
}

}  // namespace manja::http
