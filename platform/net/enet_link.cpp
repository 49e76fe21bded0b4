/*
 * Runs one ENet connection on a worker thread and hands its decoded traffic to the caller's
 * thread. Public calls become commands in a queue under the mutex, and an eventfd wakes the
 * worker, which applies them in order, services ENet and appends events for take() to collect.
 * Each connect or disconnect raises a generation number that event batches are checked against, so
 * events of an abandoned connection are not handed out. Pongs stay on the worker, which publishes
 * the clock offset and round trip as atomics.
 */
#include "platform/net/enet_link.hpp"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

#include "platform/net/enet_init.hpp"
#include "platform/net/protocol/codec.hpp"

namespace manja::net {

using namespace protocol;

namespace {

// Pings: a few in quick succession once welcomed, then one a second.
constexpr std::uint64_t kFirstPings = 6;
constexpr std::uint64_t kQuickPingUs = 30'000;
constexpr std::uint64_t kPingUs = 1'000'000;
constexpr std::uint64_t kConnectTimeoutUs = 5'000'000;
// The server's messages can be larger than what it takes (a full room's snapshot).
constexpr std::size_t kMaxIncoming = 4 * 1024 * 1024;

}  // namespace

// The state only the link's thread touches.
struct EnetLink::Worker {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    std::uint64_t generation = 0;
    bool connected = false;
    bool welcomed = false;
    std::uint64_t connect_deadline = 0;
    std::vector<std::uint8_t> hello;
    std::vector<std::pair<std::uint8_t, ENetPacket*>> pending;  // sent before the link was up
    std::uint64_t pings = 0;
    std::uint64_t next_ping = 0;
    ClockEstimator clock;
    Bytes scratch;

    // Pending packets are still owned here, so they are destroyed; destroying the host also frees
    // the peer, so both pointers are cleared together. A second call finds nothing left to do.
    void close() {
        for (auto& [channel, packet] : pending) enet_packet_destroy(packet);
        pending.clear();
        if (host) enet_host_destroy(host);
        host = nullptr;
        peer = nullptr;
        connected = welcomed = false;
    }
};

std::uint64_t EnetLink::local_us() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

EnetLink::EnetLink() {
    ensure_enet();
    // Created before the thread starts, because run() polls it from its first pass.
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

EnetLink::~EnetLink() {
    push(Command(Command::Kind::Quit));
    if (thread_.joinable()) thread_.join();
    // The worker has been joined, so no lock is needed. Packets in commands it never took still
    // belong to the queue.
    for (Command& c : commands_) {
        if (c.packet) enet_packet_destroy(c.packet);
    }
    if (wake_fd_ >= 0) ::close(wake_fd_);
}

void EnetLink::push(Command command) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        wake = commands_.empty();
        commands_.push_back(std::move(command));
    }
    // The thread drains every command when it wakes, so one nudge per batch is enough.
    if (wake) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wake_fd_, &one, sizeof one);
    }
}

void EnetLink::connect(std::string host, std::uint16_t port, std::vector<std::uint8_t> hello) {
    Command c(Command::Kind::Connect);
    {
        std::lock_guard lock(mutex_);
        // Raised on the calling thread, before the worker sees the command: from here on take()
        // discards events of the previous connection even while the worker still serves it.
        c.generation = ++generation_;
    }
    c.host = std::move(host);
    c.port = port;
    c.hello = std::move(hello);
    push(std::move(c));
}

void EnetLink::send(std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    Command c(Command::Kind::Send);
    c.channel = channel;
    // ENet copies the bytes, so the caller may reuse its buffer at once. The packet then belongs
    // to the command.
    c.packet = enet_packet_create(bytes.data(), bytes.size(),
                                  channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (c.packet) push(std::move(c));
}

void EnetLink::disconnect() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
    }
    push(Command(Command::Kind::Disconnect));
}

void EnetLink::take(std::vector<LinkEvent>& out) {
    std::lock_guard lock(mutex_);
    // With generation_ at 2, a batch still marked 1 is thrown away unread.
    if (events_generation_ == generation_) {
        for (LinkEvent& e : events_) out.push_back(std::move(e));
    }
    events_.clear();
}

void EnetLink::run() {
    // Lives on this thread's stack, so it needs no lock; the shared members do.
    Worker w;
    std::vector<Command> commands;
    auto deliver = [&](LinkEvent e) {
        std::lock_guard lock(mutex_);
        // The first event of a new connection removes an older batch nobody took, so events_ never
        // mixes two generations.
        if (events_generation_ != w.generation) {
            events_.clear();
            events_generation_ = w.generation;
        }
        events_.push_back(std::move(e));
    };
    auto down = [&](std::string why, std::uint32_t data) {
        LinkEvent e;
        e.kind = LinkEvent::Kind::Down;
        e.error = std::move(why);
        e.disconnect_data = data;
        // Has to be read before close() resets it.
        e.ever_connected = w.connected;
        w.close();
        deliver(std::move(e));
    };
    auto send_now = [&](std::uint8_t channel, ENetPacket* packet) {
        // ENet takes ownership of a packet only when the send succeeds.
        if (enet_peer_send(w.peer, channel, packet) != 0) enet_packet_destroy(packet);
    };
    auto send_ping = [&](std::uint64_t now) {
        encode(request::Ping{now}, w.scratch);
        ENetPacket* p =
            enet_packet_create(w.scratch.data(), w.scratch.size(), ENET_PACKET_FLAG_RELIABLE);
        if (p) send_now(kReliableChannel, p);
        ++w.pings;
        // The first five pings are each followed by a 30 ms wait and the sixth by a full second,
        // so the clock gets six samples requested within about 150 ms.
        w.next_ping = now + (w.pings < kFirstPings ? kQuickPingUs : kPingUs);
    };

    for (bool quit = false; !quit;) {
        // With a host the wait is at most 5 ms, because ENet needs regular servicing for resends
        // and timeouts; without one, only commands matter and 100 ms will do.
        pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {w.host ? w.host->socket : -1, POLLIN, 0}};
        ::poll(fds, w.host ? 2 : 1, w.host ? 5 : 100);
        if (fds[0].revents & POLLIN) {
            // Reading resets the eventfd's counter; otherwise poll would return at once on every
            // pass.
            std::uint64_t n = 0;
            [[maybe_unused]] const auto r = ::read(wake_fd_, &n, sizeof n);
        }
        {
            std::lock_guard lock(mutex_);
            commands.swap(commands_);
        }
        for (Command& c : commands) {
            switch (c.kind) {
                case Command::Kind::Quit:
                    quit = true;
                    [[fallthrough]];
                case Command::Kind::Disconnect:
                    if (w.peer) {
                        // This form raises no disconnect event, so a connection the caller ended
                        // itself reports no Down.
                        enet_peer_disconnect_now(w.peer, 0);
                        enet_host_flush(w.host);
                    }
                    w.close();
                    break;
                case Command::Kind::Connect: {
                    if (w.peer) enet_peer_disconnect_now(w.peer, 0);
                    w.close();
                    // Set before anything below can fail, so that down() delivers under the
                    // generation take() expects.
                    w.generation = c.generation;
                    w.hello = std::move(c.hello);
                    w.pings = 0;
                    w.clock = ClockEstimator{};
                    ENetAddress address{};
                    if (enet_address_set_host(&address, c.host.c_str()) != 0) {
                        down("cannot find the service at " + c.host, 0);
                        break;
                    }
                    address.port = c.port;
                    w.host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
                    if (w.host) {
                        w.host->maximumPacketSize = kMaxIncoming;
                        w.host->maximumWaitingData = 2 * kMaxIncoming;
                        w.peer =
                            enet_host_connect(w.host, &address, kChannelCount, kProtocolVersion);
                    }
                    if (!w.peer) {
                        down("cannot open a connection", 0);
                        break;
                    }
                    w.connect_deadline = local_us() + kConnectTimeoutUs;
                    break;
                }
                case Command::Kind::Send:
                    // A packet is sent, kept until ENet has connected, or destroyed when there is
                    // no connection to wait for.
                    if (w.connected) {
                        send_now(c.channel, c.packet);
                    } else if (w.peer) {
                        w.pending.emplace_back(c.channel, c.packet);
                    } else {
                        enet_packet_destroy(c.packet);
                    }
                    break;
            }
        }
        // Must be empty before the next swap, or these commands would go back into the shared
        // queue and run again.
        commands.clear();
        if (!w.host) continue;

        ENetEvent event;
        // down() destroys the host inside this loop, so the host is tested again before each call.
        while (w.host && enet_host_service(w.host, &event, 0) > 0) {
            const std::uint64_t now = local_us();
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    w.connected = true;
                    ENetPacket* p = enet_packet_create(w.hello.data(), w.hello.size(),
                                                       ENET_PACKET_FLAG_RELIABLE);
                    if (p) send_now(kReliableChannel, p);
                    for (auto& [channel, packet] : w.pending) send_now(channel, packet);
                    // send_now() has passed on or destroyed each packet, so close() must not find
                    // them here again.
                    w.pending.clear();
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE: {
                    std::string why;
                    auto message =
                        decode_server({event.packet->data, event.packet->dataLength}, &why);
                    enet_packet_destroy(event.packet);
                    if (!message) {
                        LinkEvent e;
                        e.kind = LinkEvent::Kind::Malformed;
                        e.error = std::move(why);
                        deliver(std::move(e));
                        break;
                    }
                    if (const auto* pong = std::get_if<event::Pong>(&*message)) {
                        // A ping sent at 1,000, answered at server time 9,200 and received at
                        // 1,400 gives an offset of 9,200 - (1,000 + 200) = 8,000 microseconds.
                        w.clock.add(pong->client_time_us, pong->server_time_us, now);
                        offset_.store(w.clock.offset_us(), std::memory_order_relaxed);
                        // Rounds to the nearest millisecond: 1,499 microseconds gives 1, and 1,500
                        // gives 2.
                        rtt_ms_.store(static_cast<int>((w.clock.last_rtt_us() + 500) / 1000),
                                      std::memory_order_relaxed);
                        break;
                    }
                    if (const auto* welcome = std::get_if<event::Welcome>(&*message)) {
                        w.welcomed = true;
                        // This offset is late by the welcome's travel time; the first pong
                        // replaces it.
                        w.clock.seed(welcome->server_time_us, now);
                        offset_.store(w.clock.offset_us(), std::memory_order_relaxed);
                        send_ping(now);
                    }
                    LinkEvent e;
                    e.message = std::move(*message);
                    deliver(std::move(e));
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT:
                    down(w.connected ? "the connection ended" : "the service did not answer",
                         event.data);
                    break;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        if (!w.host) continue;
        const std::uint64_t now = local_us();
        // The deadline covers only the time until ENet connects; a later loss arrives as a
        // disconnect event.
        if (!w.connected && now > w.connect_deadline) {
            down("the service did not answer in time", 0);
            continue;
        }
        if (w.welcomed && now >= w.next_ping) send_ping(now);
        // Packets queued during this pass, such as the ping above, leave now rather than at the
        // next service call.
        enet_host_flush(w.host);
    }
    w.close();
}

}  // namespace manja::net
