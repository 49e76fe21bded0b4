#pragma once
// A manja-server inside the game's own process, on a background thread, for when no server
// is configured: it listens on loopback on a free port and stops when this goes away.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/server_config.hpp"
#include "server/service.hpp"

namespace manja::server {

class EnetServer;

class EmbeddedServer {
  public:
    // Null with `error` set when the server cannot listen.
    static std::unique_ptr<EmbeddedServer> start(const ServerConfig& config, std::string& error);
    static std::unique_ptr<EmbeddedServer> start(std::string& error) {
        return start(loopback_config(), error);
    }
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    std::uint16_t port() const;
    // "HOST:PORT" for a client.
    std::string address() const;
    ServiceStats stats() const;
    // The port of the stats endpoint, 0 when the config asked for none.
    std::uint16_t stats_port() const;

  private:
    explicit EmbeddedServer(std::unique_ptr<EnetServer> server);

    std::unique_ptr<EnetServer> server_;
    std::string host_;
    std::thread thread_;
};

}  // namespace manja::server
