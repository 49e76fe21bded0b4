#include "server/enet_server.hpp"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <mutex>

#include "platform/core/log.hpp"
#include "platform/net/enet_init.hpp"
#include "server/pass_pacer.hpp"
#include "server/shared_port.hpp"
#include "server/stats_text.hpp"

namespace manja::server {

using namespace net::protocol;

thread_local EnetServer* EnetServer::serving_ = nullptr;

namespace {

// A connection beyond the per-address limit still completes, so the service can say why it
// refuses it; past these few more, ENet drops the handshake itself.
constexpr std::size_t kSparePerAddress = 4;
constexpr double kWalkInterval = 0.1;
// ENet pings a peer it has heard nothing from for this long (its default is 500 ms); the
// client pings the server once a second itself, and every ping costs a datagram each way.
constexpr enet_uint32 kKeepaliveMs = 2000;

SessionId id_of(const ENetPeer* peer) {
    return static_cast<SessionId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::string address_text(const ENetAddress& a) {
    char ip[64] = {};
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(a.port);
}

// The serving thread's own CPU time: a machine busy with other work delays a pass without the
// server falling behind on its own, and shedding would not help it.
double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

enet_uint32 flags_for(std::uint8_t channel) {
    return channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
}

}  // namespace

std::unique_ptr<EnetServer> EnetServer::create(const ServerConfig& config, std::string& error) {
    if (auto problem = config_problem(config)) {
        error = *problem;
        return nullptr;
    }
    if (!net::ensure_enet()) {
        error = "ENet could not start";
        return nullptr;
    }
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, config.bind.c_str()) != 0 &&
        enet_address_set_host(&address, config.bind.c_str()) != 0) {
        error = "cannot listen on " + config.bind + ": not an address";
        return nullptr;
    }
    address.port = config.port;
    const Limits& l = config.limits;
    const std::size_t per_host = (config.max_clients + config.hosts - 1) / config.hosts;
    // The system does not spread clients evenly: each host may take what one host holds.
    const std::size_t peers =
        std::min(config.max_clients, std::max(per_host, max_clients_per_host(l))) + kSparePeers +
        l.max_half_open;
    std::vector<ENetHost*> hosts;
    auto fail = [&](std::string why) {
        for (ENetHost* h : hosts) enet_host_destroy(h);
        error = std::move(why);
        return nullptr;
    };
    for (std::size_t i = 0; i < config.hosts; ++i) {
        ENetHost* host = nullptr;
        if (config.hosts == 1) {
            host = enet_host_create(&address, peers, kChannelCount, 0, 0);
        } else if ((host = enet_host_create(nullptr, peers, kChannelCount, 0, 0))) {
            // The first takes the port (a free one for port 0); the others share it.
            const std::uint16_t port =
                hosts.empty() ? address.port : bound_port(hosts.front()->socket);
            const int socket = bind_shared_udp(address.host, port, error);
            if (socket < 0) {
                enet_host_destroy(host);
                return fail(error);
            }
            enet_socket_destroy(host->socket);
            host->socket = socket;
            host->address = address;
            host->address.port = bound_port(socket);
        }
        if (!host) {
            return fail("cannot listen on " + config.bind + ":" + std::to_string(config.port) +
                        " (the port is in use or not allowed)");
        }
        hosts.push_back(host);
        // ENet itself refuses to reassemble anything larger, so a claimed size costs nothing.
        host->maximumPacketSize = max_outgoing_bytes(l);
        host->maximumWaitingData = 2 * host->maximumPacketSize;
        host->duplicatePeers = l.max_peers_per_address + kSparePerAddress;
        host->intercept = &EnetServer::intercept;
        // Room for bursts while the thread is busy, so datagrams wait instead of being dropped
        // (and resent late). The system may cap these.
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 4 * 1024 * 1024);
    }
    const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) return fail("cannot make the wake-up descriptor");
    std::unique_ptr<EnetServer> server(new EnetServer(config, std::move(hosts), wake));
    if (!config.stats_address.empty()) {
        const auto where = parse_host_port(config.stats_address, "127.0.0.1");
        if (!where) {
            error = "--stats needs PORT or HOST:PORT, got \"" + config.stats_address + "\"";
            return nullptr;
        }
        EnetServer* self = server.get();
        server->stats_endpoint_ = StatsEndpoint::start(
            where->host, where->port,
            [self] { return prometheus_text(self->stats(), self->limits_); }, error);
        if (!server->stats_endpoint_) return nullptr;
    }
    return server;
}

EnetServer::EnetServer(const ServerConfig& config, std::vector<ENetHost*> hosts, int wake_fd)
    : service_(config, *this, clock_),
      limits_(config.limits),
      max_packet_(max_outgoing_bytes(config.limits)),
      wake_fd_(wake_fd),
      bind_(config.bind),
      connect_guard_(config.limits.connects_per_address, 2 * config.limits.connects_per_address),
      load_(config.limits.shed_after_ms / 1000.0) {
    for (ENetHost* h : hosts) {
        hosts_.push_back(Host{h, h->peerCount, std::vector<double>(h->peerCount, 0.0)});
        h->peerCount = std::min(h->peerCount, kSlotReserve);  // grown as connections come
    }
    port_ = bound_port(hosts_.front().enet->socket);
    service_.listening_on(port_);
}

EnetServer::~EnetServer() {
    stats_endpoint_.reset();
    for (Host& h : hosts_) {
        h.enet->peerCount = h.capacity;
        enet_host_destroy(h.enet);
    }
    if (wake_fd_ >= 0) ::close(wake_fd_);
}

void EnetServer::stop() {
    stop_.store(true);
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wake_fd_, &one, sizeof one);
}

ServiceStats EnetServer::stats() const {
    std::lock_guard lock(stats_mutex_);
    return stats_;
}

void EnetServer::publish_stats() {
    ServiceStats s = service_.stats();
    s.handshakes_dropped = handshakes_dropped_;
    s.handshakes_timed_out = handshakes_timed_out_;
    s.handshakes_evicted = handshakes_evicted_;
    s.shed_states_to_slow = shed_states_to_slow_;
    for (const Host& h : hosts_) s.peers_per_host.push_back(h.enet->connectedPeers);
    const double now = clock_.now_seconds();
    if (now - rate_since_ >= 1.0) {
        in_per_second_ = static_cast<double>(s.messages_in - rate_in_) / (now - rate_since_);
        relayed_per_second_ =
            static_cast<double>(s.messages_relayed - rate_relayed_) / (now - rate_since_);
        rate_since_ = now;
        rate_in_ = s.messages_in;
        rate_relayed_ = s.messages_relayed;
    }
    s.messages_in_per_second = in_per_second_;
    s.messages_relayed_per_second = relayed_per_second_;
    std::lock_guard lock(stats_mutex_);
    stats_ = s;
}

// Serving ----------------------------------------------------------------------------------

void EnetServer::run() {
    log::info("manja-server listening on " + bind_ + ":" + std::to_string(port_));
    serving_ = this;
    using Clock = std::chrono::steady_clock;
    auto last_pass = Clock::now() - std::chrono::seconds(1);
    std::vector<pollfd> fds;
    for (const Host& h : hosts_) fds.push_back({h.enet->socket, POLLIN, 0});
    fds.push_back({wake_fd_, POLLIN, 0});
    auto service_all = [&] {
        for (Host& h : hosts_) service_host(h);
    };
    PassPacer pacer;
    auto flush_all = [&] {
        const auto start = Clock::now();
        for (Host& h : hosts_) enet_host_flush(h.enet);
        pacer.walked(std::chrono::duration<double>(Clock::now() - start).count());
    };
    while (!stop_.load()) {
        // ENet's own timers (resends, pings, timeouts) want a call now and then.
        ::poll(fds.data(), fds.size(), 10);
        const auto since = Clock::now() - last_pass;
        const auto interval = std::chrono::duration<double>(pacer.interval());
        if (since < interval) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::nanoseconds>(interval - since);
            const timespec ts{0, static_cast<long>(wait.count())};
            pollfd wake{wake_fd_, POLLIN, 0};
            ::ppoll(&wake, 1, &ts, nullptr);
        }
        last_pass = Clock::now();
        pass_start_ = thread_seconds();
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(wake_fd_, &count, sizeof count);
        service_all();
        service_.tick();
        service_.flush_held_states();
        const double now = clock_.now_seconds();
        load_changed(load_.pass_done(worked(), now), worked());
        if (now - last_walk_ >= kWalkInterval) walk_peers(now);
        send_overloaded_away();
        flush_all();
        if (now - last_stats_ >= 0.1) {
            last_stats_ = now;
            publish_stats();
        }
    }
    // Goodbye to everyone, then a short wait for the acknowledgements.
    service_.shutdown();
    flush_all();
    const double until = clock_.now_seconds() + 0.5;
    while (!peers_.empty() && clock_.now_seconds() < until) {
        ::poll(fds.data(), fds.size(), 10);
        service_all();
    }
    for (auto& [id, info] : peers_) {
        service_.on_disconnect(id);
        enet_peer_reset(info.peer);
    }
    peers_.clear();
    queued_total_ = 0;
    publish_stats();
    serving_ = nullptr;
    log::info("manja-server stopped");
}

double EnetServer::worked() const {
    return thread_seconds() - pass_start_;
}

void EnetServer::service_host(Host& h) {
    // ENet takes at most 256 datagrams a call: after a full one, another, a few at most so
    // that one host cannot hold the pass. (A call that stops early for a connection's event
    // leaves the rest for the next pass.)
    constexpr int kMaxCalls = 8;
    constexpr enet_uint32 kDatagramsPerCall = 256;
    ENetEvent event;
    for (int call = 0; call < kMaxCalls; ++call) {
        const enet_uint32 before = h.enet->totalReceivedPackets;
        if (enet_host_service(h.enet, &event, 0) > 0) on_event(event);
        while (enet_host_check_events(h.enet, &event) > 0) on_event(event);
        if (h.enet->totalReceivedPackets - before < kDatagramsPerCall) break;
    }
}

void EnetServer::on_event(ENetEvent& event) {
    handle(event);
    send_overloaded_away();
    // A backlog is found while it drains, so the rest of it is already shed.
    if (++handled_ % 64 == 0) load_changed(load_.working(worked(), clock_.now_seconds()), worked());
}

void EnetServer::load_changed(LoadWatch::Change change, double work_seconds) {
    if (change == LoadWatch::Change::None) return;
    const bool on = change == LoadWatch::Change::Began;
    service_.set_overloaded(on);
    if (on) {
        log::warning("overloaded: one pass took " +
                     std::to_string(static_cast<int>(work_seconds * 1000)) +
                     " ms of CPU; refusing new rooms and relaying only the newest object states");
    } else {
        log::info("load back to normal; new rooms and every object state again");
    }
}

void EnetServer::handle(ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const SessionId id = next_session_++;
            enet_peer_ping_interval(event.peer, kKeepaliveMs);
            event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            peers_[id] = PeerInfo{event.peer};
            service_.on_connect(id, address_text(event.peer->address));
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const SessionId id = id_of(event.peer);
            if (id != 0) {
                service_.on_message(id, event.channelID,
                                    {event.packet->data, event.packet->dataLength});
            }
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const SessionId id = id_of(event.peer);
            if (id != 0) {
                service_.on_disconnect(id);
                if (const auto it = peers_.find(id); it != peers_.end()) {
                    queued_total_ -= it->second.queued;
                    peers_.erase(it);
                }
                event.peer->data = nullptr;
            }
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void EnetServer::send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    send_many({&to, 1}, channel, bytes);
}

void EnetServer::send_many(std::span<const SessionId> to, std::uint8_t channel,
                           std::span<const std::uint8_t> bytes) {
    if (bytes.size() > max_packet_) {
        // The service keeps what it sends under this; say so loudly if it ever does not.
        log::error("a message of " + std::to_string(bytes.size()) + " bytes is over the " +
                   std::to_string(max_packet_) + " ENet sends; not sent");
        return;
    }
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags_for(channel));
    if (!packet) return;
    // Object state to a client far behind is dropped rather than queued: a newer sample
    // follows, and what waits for the client is kept for what must arrive.
    const std::size_t state_bound = limits_.max_queued_bytes / 2;
    for (SessionId id : to) {
        const auto it = peers_.find(id);
        if (it == peers_.end() || it->second.overloaded) continue;
        if (channel == kStateChannel && it->second.queued > state_bound) {
            ++shed_states_to_slow_;
            continue;
        }
        if (enet_peer_send(it->second.peer, channel, packet) == 0) {
            queue(it->second, id, bytes.size());
        }
    }
    // Each accepting peer holds a reference; a packet nobody took is ours to free.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void EnetServer::close(SessionId session, DisconnectCode code) {
    const auto it = peers_.find(session);
    if (it == peers_.end()) return;
    enet_peer_disconnect_later(it->second.peer, static_cast<enet_uint32>(code));
}

}  // namespace manja::server
