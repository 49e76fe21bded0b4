#pragma once
// A redis-server of the test's own on a free loopback port, with no persistence, in a
// temporary folder that goes with it.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "server/cluster/redis_url.hpp"

namespace manja::server::testing_support {

inline cluster::RedisUrl loopback_redis(std::uint16_t port) {
    cluster::RedisUrl url;
    url.host = "127.0.0.1";
    url.port = port;
    return url;
}

class RedisProcess {
  public:
    // On `port` (0: a free one). Check running(): redis-server may be missing.
    explicit RedisProcess(std::uint16_t port = 0);
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool running() const { return pid_ > 0; }
    std::uint16_t port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    void stop();

    // A port nothing listens on at the moment.
    static std::uint16_t free_port();

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string folder_;
};

}  // namespace manja::server::testing_support
