#include "server/enet_server.hpp"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/core/log.hpp"
#include "platform/net/enet_init.hpp"

namespace manja::server {

using namespace net::protocol;

namespace {

SessionId id_of(const ENetPeer* peer) {
    return static_cast<SessionId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::string address_text(const ENetAddress& a) {
    char ip[64] = {};
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(a.port);
}

enet_uint32 flags_for(std::uint8_t channel) {
    return channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
}

}  // namespace

std::unique_ptr<EnetServer> EnetServer::create(const ServerConfig& config, std::string& error) {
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
    // A few spare peers so a client past the limit hears why instead of timing out.
    ENetHost* host = enet_host_create(&address, config.max_clients + 8, kChannelCount, 0, 0);
    if (!host) {
        error = "cannot listen on " + config.bind + ":" + std::to_string(config.port) +
                " (in use or not allowed)";
        return nullptr;
    }
    // ENet itself refuses to reassemble anything larger, so a claimed size costs nothing.
    const std::size_t packet = std::max<std::size_t>(config.limits.max_message_bytes, 256 * 1024);
    host->maximumPacketSize = packet;
    host->maximumWaitingData = 2 * packet;
    // Room for bursts while the thread is busy, so datagrams wait instead of being dropped
    // (and resent late). The system may cap these.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 4 * 1024 * 1024);
    const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        enet_host_destroy(host);
        error = "cannot make the wake-up descriptor";
        return nullptr;
    }
    return std::unique_ptr<EnetServer>(new EnetServer(config, host, wake));
}

EnetServer::EnetServer(const ServerConfig& config, ENetHost* host, int wake_fd)
    : service_(config, *this, clock_), host_(host), wake_fd_(wake_fd), bind_(config.bind) {
    ENetAddress bound{};
    if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
}

EnetServer::~EnetServer() {
    if (host_) enet_host_destroy(host_);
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
    std::lock_guard lock(stats_mutex_);
    stats_ = service_.stats();
}

void EnetServer::run() {
    log::info("manja-server listening on " + bind_ + ":" + std::to_string(port_));
    ENetEvent event;
    using Clock = std::chrono::steady_clock;
    // Each pass of ENet walks every peer, however few datagrams arrived; under load a pass
    // waits for a millisecond's worth of them. An idle server answers at once.
    constexpr auto kMinPass = std::chrono::microseconds(1000);
    auto last_pass = Clock::now() - kMinPass;
    while (!stop_.load()) {
        pollfd fds[2] = {{host_->socket, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        // ENet's own timers (resends, pings, timeouts) want a call now and then.
        ::poll(fds, 2, 10);
        const auto since = Clock::now() - last_pass;
        if (since < kMinPass) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::nanoseconds>(kMinPass - since);
            const timespec ts{0, static_cast<long>(wait.count())};
            pollfd wake{wake_fd_, POLLIN, 0};
            ::ppoll(&wake, 1, &ts, nullptr);
        }
        last_pass = Clock::now();
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(wake_fd_, &count, sizeof count);
        while (enet_host_service(host_, &event, 0) > 0) handle(event);
        service_.tick();
        enet_host_flush(host_);
        const double now = clock_.now_seconds();
        if (now - last_stats_ >= 0.1) {
            last_stats_ = now;
            publish_stats();
        }
    }
    // Goodbye to everyone, then a short wait for the acknowledgements.
    service_.shutdown();
    enet_host_flush(host_);
    const double until = clock_.now_seconds() + 0.5;
    while (!peers_.empty() && clock_.now_seconds() < until) {
        if (enet_host_service(host_, &event, 10) > 0) handle(event);
    }
    for (auto& [id, peer] : peers_) {
        service_.on_disconnect(id);
        enet_peer_reset(peer);
    }
    peers_.clear();
    publish_stats();
    log::info("manja-server stopped");
}

void EnetServer::handle(ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const SessionId id = next_session_++;
            event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            peers_[id] = event.peer;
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
                peers_.erase(id);
                event.peer->data = nullptr;
            }
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void EnetServer::send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    const auto it = peers_.find(to);
    if (it == peers_.end()) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags_for(channel));
    if (packet && enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetServer::send_many(std::span<const SessionId> to, std::uint8_t channel,
                           std::span<const std::uint8_t> bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags_for(channel));
    if (!packet) return;
    for (SessionId id : to) {
        const auto it = peers_.find(id);
        if (it != peers_.end()) enet_peer_send(it->second, channel, packet);
    }
    // Each accepting peer holds a reference; a packet nobody took is ours to free.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void EnetServer::close(SessionId session, DisconnectCode code) {
    const auto it = peers_.find(session);
    if (it == peers_.end()) return;
    enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(code));
}

}  // namespace manja::server
