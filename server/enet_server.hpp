#pragma once
// manja-server's network: an ENet host on one UDP port with a reliable channel for
// operations, calls and events and an unreliable sequenced one for object state, feeding the
// Service on one thread. stop() may be called from any thread or a signal handler.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/server_clock.hpp"
#include "server/server_config.hpp"
#include "server/service.hpp"
#include "server/transport.hpp"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace manja::server {

class EnetServer final : public Transport {
  public:
    // Binds at once, so port() is known on return; null with `error` set on failure.
    static std::unique_ptr<EnetServer> create(const ServerConfig& config, std::string& error);
    ~EnetServer() override;
    EnetServer(const EnetServer&) = delete;
    EnetServer& operator=(const EnetServer&) = delete;

    std::uint16_t port() const { return port_; }
    const std::string& bind_address() const { return bind_; }

    // Serves until stop(), then says goodbye to every client and returns.
    void run();
    void stop();

    // A copy refreshed by the serving thread a few times a second.
    ServiceStats stats() const;

    void send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void send_many(std::span<const SessionId> to, std::uint8_t channel,
                   std::span<const std::uint8_t> bytes) override;
    void close(SessionId session, net::protocol::DisconnectCode code) override;

  private:
    EnetServer(const ServerConfig& config, _ENetHost* host, int wake_fd);
    void handle(_ENetEvent& event);
    void publish_stats();

    ServerClock clock_;
    Service service_;
    _ENetHost* host_;
    int wake_fd_;
    std::uint16_t port_ = 0;
    std::string bind_;
    std::atomic<bool> stop_{false};
    std::unordered_map<SessionId, _ENetPeer*> peers_;
    SessionId next_session_ = 1;
    mutable std::mutex stats_mutex_;
    ServiceStats stats_;
    double last_stats_ = 0;
};

}  // namespace manja::server
