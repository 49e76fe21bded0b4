#pragma once
// manja-server's network: an ENet host on one UDP port with a reliable channel for
// operations, calls and events and an unreliable sequenced one for object state, feeding the
// Service on one thread. stop() may be called from any thread or a signal handler.
//
// With several hosts (--hosts) they share the port: the system spreads clients over their
// sockets by address, and the one thread serves them all, so one process holds more than the
// 4 095 peers of one host.
//
// It keeps connections from locking the server up: connection attempts are limited per
// address and half-open handshakes in number and time before they can take a slot, and a
// client whose queue of unacknowledged bytes passes its bound is sent away.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/connect_guard.hpp"
#include "server/load_watch.hpp"
#include "server/server_clock.hpp"
#include "server/server_config.hpp"
#include "server/service.hpp"
#include "server/stats_endpoint.hpp"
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
    // The port of the stats endpoint (--stats), 0 when there is none.
    std::uint16_t stats_port() const { return stats_endpoint_ ? stats_endpoint_->port() : 0; }

    // Serves until stop(), then says goodbye to every client and returns.
    void run();
    void stop();

    // A copy refreshed by the serving thread a few times a second.
    ServiceStats stats() const;
    // Where ended rooms' results go; before run().
    void set_result_sink(ResultSink sink) { service_.set_result_sink(std::move(sink)); }

    void send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void send_many(std::span<const SessionId> to, std::uint8_t channel,
                   std::span<const std::uint8_t> bytes) override;
    void close(SessionId session, net::protocol::DisconnectCode code) override;
    std::size_t queued_bytes(SessionId session) override;
    std::size_t queued_total() const override { return queued_total_; }

  private:
    // ENet walks every peer slot of a host several times a pass, used or not; it gives a
    // connection the first free slot, so the slots in use stay at the front, and the host's
    // peer count is held to those and a few more (grown as connections come, shrunk as they
    // go), so a server sized for many players walks only the players it has.
    static constexpr std::size_t kSlotReserve = 64;  // free slots kept within the walks
    struct Host {
        _ENetHost* enet = nullptr;
        std::size_t capacity = 0;             // slots allocated
        std::vector<double> half_open_since;  // by peer slot; 0 when the slot is not half-open
    };
    struct PeerInfo {
        _ENetPeer* peer = nullptr;
        std::size_t queued = 0;  // measured, plus what was sent since: never below the truth
        bool overloaded = false;
    };

    EnetServer(const ServerConfig& config, std::vector<_ENetHost*> hosts, int wake_fd);
    // The server whose hosts are being serviced on this thread, for ENet's intercept callback.
    static thread_local EnetServer* serving_;
    void handle(_ENetEvent& event);
    // One pass over a host: ENet walks its peers once to send and once to acknowledge, and
    // takes what arrived; the events are then drained without walking again.
    void service_host(Host& host);
    void on_event(_ENetEvent& event);
    double worked() const;  // CPU seconds of the serving thread in this pass so far
    void publish_stats();
    // In enet_server_bounds.cpp. Called by ENet for every datagram before it is handled; 1
    // drops it.
    static int intercept(_ENetHost* host, _ENetEvent* event);
    bool admit_connect(Host& host);
    void queue(PeerInfo& info, SessionId id, std::size_t bytes);
    void measure(PeerInfo& info);
    void mark_overloaded(PeerInfo& info, SessionId id);
    void send_overloaded_away();
    // Times out half-open handshakes and measures every queue; a few times a second.
    void walk_peers(double now);

    ServerClock clock_;
    Service service_;
    Limits limits_;
    std::vector<Host> hosts_;
    std::size_t max_packet_ = 0;
    int wake_fd_;
    std::uint16_t port_ = 0;
    std::string bind_;
    std::atomic<bool> stop_{false};
    std::unordered_map<SessionId, PeerInfo> peers_;
    SessionId next_session_ = 1;
    std::size_t queued_total_ = 0;
    std::vector<SessionId> overloaded_;
    ConnectGuard connect_guard_;
    double last_walk_ = 0;
    double pass_start_ = 0;  // the serving thread's CPU seconds when the pass began
    std::size_t handled_ = 0;
    std::uint64_t handshakes_dropped_ = 0;
    std::uint64_t handshakes_timed_out_ = 0;
    std::uint64_t handshakes_evicted_ = 0;
    std::uint64_t shed_states_to_slow_ = 0;
    LoadWatch load_;
    void load_changed(LoadWatch::Change change, double work_seconds);
    mutable std::mutex stats_mutex_;
    ServiceStats stats_;
    double last_stats_ = 0;
    // Counts at the start of the current second, for the rates.
    double rate_since_ = 0;
    std::uint64_t rate_in_ = 0;
    std::uint64_t rate_relayed_ = 0;
    double in_per_second_ = 0;
    double relayed_per_second_ = 0;
    std::unique_ptr<StatsEndpoint> stats_endpoint_;  // after everything it reads
};

}  // namespace manja::server
