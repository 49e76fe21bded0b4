/*
 * Serves GET /metrics from a background thread until the object is destroyed. start() configures
 * and binds the server on the caller's thread, the constructor gives the listening loop to
 * thread_, and the destructor stops that loop and joins it. The two threads share http_ and the
 * atomic listened_.
 */
#include "server/stats_endpoint.hpp"

#include <httplib.h>

#include <thread>

#include "server/http_bind.hpp"

namespace manja::server {

std::unique_ptr<StatsEndpoint> StatsEndpoint::start(const std::string& host, std::uint16_t port,
                                                    Read read, std::string& error) {
    auto http = std::make_unique<httplib::Server>();
    // A scrape is one short request: few threads, no bodies, no lingering connections.
    http->new_task_queue = [] { return new httplib::ThreadPool(2); };
    http->set_payload_max_length(1024);
    http->set_read_timeout(2, 0);
    http->set_write_timeout(2, 0);
    http->set_keep_alive_max_count(4);
    http->Get("/metrics",
              [read = std::move(read)](const httplib::Request&, httplib::Response& res) {
                  res.set_content(read(), "text/plain; version=0.0.4; charset=utf-8");
              });
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404) res.set_content("only /metrics is served here\n", "text/plain");
    });
    // Binding before the thread exists lets a failure reach the caller and gives the real port
    // when 0 was asked for.
    const std::uint16_t bound = bind_http(*http, host, port);
    if (bound == 0) {
        error = "cannot serve stats on " + host + ":" + std::to_string(port) +
                " (not an address of this machine, or the port is in use)";
        return nullptr;
    }
    return std::unique_ptr<StatsEndpoint>(
        new StatsEndpoint(std::move(http), bound));
}

// thread_ is the last member declared, so http_ and listened_ are ready before its lambda touches
// them; keep that order.
StatsEndpoint::StatsEndpoint(std::unique_ptr<httplib::Server> http, std::uint16_t port)
    : http_(std::move(http)), port_(port), thread_([this] {
          http_->listen_after_bind();
          // Set also when the loop returns at once, so the destructor's wait ends even if it never
          // saw is_running() true.
          listened_.store(true);
      }) {}

StatsEndpoint::~StatsEndpoint() {
    // A stop before the listening loop has begun would be lost, and the loop never end.
    while (!http_->is_running() && !listened_.load()) std::this_thread::yield();
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace manja::server
