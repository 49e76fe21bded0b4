#pragma once
// A small HTTP server on a thread of its own that answers GET /metrics with the server's
// figures in the Prometheus text format. It reads them through `read`, which must be safe
// to call from its thread. Nothing else is served: it is meant for loopback or a private
// network, where a scraper or an operator's curl reaches it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace manja::server {

class StatsEndpoint {
  public:
    using Read = std::function<std::string()>;
    // Listens at once (port 0: any free port); null with `error` set when it cannot.
    static std::unique_ptr<StatsEndpoint> start(const std::string& host, std::uint16_t port,
                                                Read read, std::string& error);
    ~StatsEndpoint();
    StatsEndpoint(const StatsEndpoint&) = delete;
    StatsEndpoint& operator=(const StatsEndpoint&) = delete;

    std::uint16_t port() const { return port_; }

  private:
    StatsEndpoint(std::unique_ptr<httplib::Server> http, std::uint16_t port);

    std::unique_ptr<httplib::Server> http_;
    std::uint16_t port_;
    std::atomic<bool> listened_{false};  // the listening loop has returned
    std::thread thread_;
};

}  // namespace manja::server
