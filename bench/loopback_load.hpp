#pragma once
// What the loopback load benchmarks share: a server in a child process pinned to one core,
// and players (bots) that connect, fill rooms of a given size and send remote calls at a given
// rate, on threads pinned to other cores. Run the program under `taskset -c A-B`: the server
// takes the first CPU of that set, the players the others.

#include <enet/enet.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/net/protocol/codec.hpp"
#include "server/enet_server.hpp"

namespace manja::bench {

inline std::uint64_t now_us() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The CPUs this process may run on: the first for the server, the rest for the players.
inline std::vector<int> allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) cpus.push_back(c);
    }
    return cpus;
}

inline void pin_to(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

inline int server_cpu() {
    const auto cpus = allowed_cpus();
    return cpus.empty() ? 0 : cpus.front();
}

inline std::vector<int> load_cpus() {
    auto cpus = allowed_cpus();
    if (cpus.size() > 1) cpus.erase(cpus.begin());
    return cpus;
}

// A child process pinned to the server's CPU running `serve`, which writes the port it
// listens on to the given descriptor first and returns when SIGTERM comes.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<void(int port_fd)>& serve) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            pin_to(server_cpu());
            serve(fds[1]);
            _exit(0);
        }
        ::close(fds[1]);
        if (::read(fds[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
        ::close(fds[0]);
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    std::uint16_t port() const { return port_; }
    long rss_kb() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(f, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        return 0;
    }
    double cpu_seconds() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(f)), {});
        std::istringstream in(all.substr(all.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && in >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

// manja-server for `players` connections from this one address, as no real crowd comes.
inline server::ServerConfig load_config(std::size_t players) {
    server::ServerConfig c = server::loopback_config();
    c.max_clients = players + 16;
    c.limits.max_rooms = players;
    c.limits.max_peers_per_address = players + 16;
    c.limits.connects_per_address = 1e6;
    c.limits.message_rate = 1000;
    c.limits.message_burst = 2000;
    // One host holds about 4 000 players; the players spread over the hosts unevenly.
    c.hosts = players / 2500 + 1;
    c.limits.max_half_open = 256;
    return c;
}

inline void serve_manja(server::ServerConfig config, int port_fd) {
    log::silence(getenv("BENCH_LOG") == nullptr);
    std::string error;
    auto srv = server::EnetServer::create(config, error);
    const std::uint16_t p = srv ? srv->port() : 0;
    [[maybe_unused]] auto n = ::write(port_fd, &p, sizeof p);
    ::close(port_fd);
    if (!srv) return;
    static server::EnetServer* running = nullptr;
    running = srv.get();
    signal(SIGTERM, [](int) { running->stop(); });
    srv->run();
}

struct LoadShape {
    int room_size = 2;
    double calls_per_second = 5;  // by each player
};

inline net::protocol::request::Rpc stamped_call(int stamp) {
    return net::protocol::request::Rpc{
        5, "SendKhech_Dhil_Data", net::RpcTarget::Others, {stamp, 12.5f, std::string("Dhil")}};
}

// One generator thread: the connections of whole rooms, on several ENet hosts (sockets) so
// the server's hosts, which the system picks by the sender's port, share them out.
class Bots {
  public:
    static constexpr std::size_t kPeersPerSocket = 128;

    Bots(std::uint16_t port, int first_room, int rooms, LoadShape shape)
        : shape_(shape), period_us_(static_cast<std::uint64_t>(1e6 / shape.calls_per_second)) {
        enet_address_set_host_ip(&address_, "127.0.0.1");
        address_.port = port;
        const auto n = static_cast<std::size_t>(rooms * shape.room_size);
        for (std::size_t i = 0; i < n; i += kPeersPerSocket) {
            hosts_.push_back(enet_host_create(nullptr, std::min(kPeersPerSocket, n - i),
                                              net::protocol::kChannelCount, 0, 0));
            // Room for what arrives while the thread is busy elsewhere: a dropped datagram is a
            // resend a round trip later, which would be counted against the server.
            enet_socket_set_option(hosts_.back()->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
            enet_socket_set_option(hosts_.back()->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
            fds_.push_back({hosts_.back()->socket, POLLIN, 0});
        }
        std::mt19937 rng(static_cast<unsigned>(first_room + 1));
        bots_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Bot& b = bots_[i];
            b.first = i - i % static_cast<std::size_t>(shape.room_size);
            b.room = "r" + std::to_string(first_room + static_cast<int>(i) / shape.room_size);
            b.offset = rng() % period_us_;
            b.host = hosts_[i / kPeersPerSocket];
        }
        latencies_.reserve(1 << 20);
    }
    ~Bots() {
        for (Bot& b : bots_) {
            if (b.peer) enet_peer_disconnect_now(b.peer, 0);
        }
        for (ENetHost* h : hosts_) {
            enet_host_flush(h);
            enet_host_destroy(h);
        }
    }
    Bots(const Bots&) = delete;
    Bots& operator=(const Bots&) = delete;

    // Phases: 0 joining, 1 sending, 2 sending and measuring, 3 done.
    void run(const std::atomic<int>& phase, int cpu) {
        pin_to(cpu);
        while (phase.load() < 3) {
            const int now_phase = phase.load();
            // A few new connections a pass, as players arrive, not all in one burst.
            for (int k = 0; k < 2 && connecting_ < bots_.size(); ++k, ++connecting_) {
                Bot& b = bots_[connecting_];
                b.peer = enet_host_connect(b.host, &address_, net::protocol::kChannelCount, 0);
                if (b.peer) b.peer->data = &b;
            }
            ENetEvent ev;
            for (ENetHost* h : hosts_) {
                while (enet_host_service(h, &ev, 0) > 0) handle(ev, now_phase == 2);
            }
            std::uint64_t wait_us = 1000;
            if (now_phase == 0) retry_refused();
            if (now_phase >= 1) wait_us = send_due();
            for (ENetHost* h : hosts_) enet_host_flush(h);
            // Woken by what arrives, so a delivery is timed when it comes, not a pass later.
            const timespec ts{0, static_cast<long>(std::min<std::uint64_t>(wait_us, 1000)) * 1000};
            ::ppoll(fds_.data(), fds_.size(), &ts, nullptr);
        }
    }

    int in_rooms() const { return in_room_.load(); }
    const std::vector<std::uint32_t>& latencies() const { return latencies_; }
    std::uint64_t delivered() const { return delivered_.load(); }

  private:
    struct Bot {
        ENetHost* host = nullptr;
        ENetPeer* peer = nullptr;
        std::size_t first = 0;  // the room's creator
        bool welcomed = false;
        bool in_room = false;
        bool asked = false;
        std::string room;
        std::uint64_t offset = 0;
        std::uint64_t next = 0;
        std::uint64_t retry_at = 0;  // when a refused request goes again
    };

    void retry_refused() {
        const std::uint64_t now = now_us();
        for (Bot& b : bots_) {
            if (b.asked || b.retry_at == 0 || now < b.retry_at) continue;
            b.retry_at = 0;
            if (creator(b)) {
                create(b);
            } else if (bots_[b.first].in_room) {
                join(b);
            }
        }
    }

    template <class Message>
    void send(Bot& b, const Message& message) {
        net::protocol::encode(message, scratch_);
        ENetPacket* p =
            enet_packet_create(scratch_.data(), scratch_.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(b.peer, net::protocol::kReliableChannel, p) != 0) {
            enet_packet_destroy(p);
        }
    }
    bool creator(const Bot& b) const { return &bots_[b.first] == &b; }
    void create(Bot& b) {
        b.asked = true;
        const net::protocol::RoomSettings settings{
            static_cast<std::uint8_t>(shape_.room_size), true, true, true, {}, {}};
        send(b, net::protocol::request::CreateRoom{b.room, settings, {}});
    }
    void join(Bot& b) {
        if (b.asked || !b.welcomed) return;
        b.asked = true;
        send(b, net::protocol::request::JoinRoom{b.room, {}});
    }

    void handle(ENetEvent& ev, bool measuring) {
        using namespace net::protocol;
        Bot& b = *static_cast<Bot*>(ev.peer->data);
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            send(b, request::Hello{kProtocolVersion, "manja", std::string(kGameVersion), "bot"});
            return;
        }
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            // A handshake the crowd pushed out: connect again, as a player would.
            b.peer = enet_host_connect(b.host, &address_, net::protocol::kChannelCount, 0);
            if (b.peer) b.peer->data = &b;
            ++reconnects_;
            return;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        const std::span<const std::uint8_t> bytes(ev.packet->data, ev.packet->dataLength);
        // Only the kind byte is read of a relayed call: the players' side must cost little.
        if (bytes.size() > 2 && bytes[1] == static_cast<std::uint8_t>(ServerKind::Rpc)) {
            ++delivered_;
            if (measuring) time_delivery(bytes);
            enet_packet_destroy(ev.packet);
            return;
        }
        auto m = decode_server(bytes);
        enet_packet_destroy(ev.packet);
        if (!m) return;
        if (std::holds_alternative<event::Welcome>(*m)) {
            b.welcomed = true;
            if (creator(b)) {
                create(b);
            } else if (bots_[b.first].in_room) {
                join(b);
            }
        } else if (std::holds_alternative<event::OpFailed>(*m)) {
            // A server busy with a crowd arriving makes no rooms for a moment: ask again.
            b.asked = false;
            b.retry_at = now_us() + 200'000;
        } else if (std::holds_alternative<event::RoomJoined>(*m)) {
            b.in_room = true;
            ++in_room_;
            if (creator(b)) {
                const std::size_t size = static_cast<std::size_t>(shape_.room_size);
                for (std::size_t i = b.first + 1; i < b.first + size; ++i) join(bots_[i]);
            }
        }
    }

    // The stamp is the call's first parameter, a positive fixint-or-int32 at a known place.
    void time_delivery(std::span<const std::uint8_t> bytes) {
        const auto m = net::protocol::decode_server(bytes);
        if (!m) return;
        const auto* rpc = std::get_if<net::protocol::event::Rpc>(&*m);
        if (!rpc || rpc->params.empty()) return;
        const int* stamp = std::get_if<int>(&rpc->params[0]);
        if (!stamp) return;
        const auto now = static_cast<std::uint32_t>(now_us() & 0x7fffffff);
        latencies_.push_back((now - static_cast<std::uint32_t>(*stamp)) & 0x7fffffff);
    }

    // Sends what is due; the microseconds until the next is.
    std::uint64_t send_due() {
        const std::uint64_t now = now_us();
        std::uint64_t soonest = now + 1000;
        for (Bot& b : bots_) {
            if (!b.in_room || !room_full(b)) continue;
            if (b.next == 0) b.next = now + b.offset;
            if (now >= b.next) {
                b.next += period_us_;
                if (b.next < now) b.next = now + period_us_;  // fell behind: no burst
                send(b, stamped_call(static_cast<int>(now & 0x7fffffff)));
            }
            soonest = std::min(soonest, b.next);
        }
        return soonest > now ? soonest - now : 0;
    }
    bool room_full(const Bot& b) const {
        const std::size_t size = static_cast<std::size_t>(shape_.room_size);
        for (std::size_t i = b.first; i < b.first + size; ++i) {
            if (!bots_[i].in_room) return false;
        }
        return true;
    }

    LoadShape shape_;
    std::uint64_t period_us_;
    ENetAddress address_{};
    std::vector<ENetHost*> hosts_;
    std::vector<pollfd> fds_;
    std::size_t connecting_ = 0;
    std::vector<Bot> bots_;
    std::atomic<int> in_room_{0};
    std::vector<std::uint32_t> latencies_;
    std::atomic<std::uint64_t> delivered_{0};
    std::uint64_t reconnects_ = 0;
    net::protocol::Bytes scratch_;
};

// What one loopback run measured.
struct LoadFigures {
    int players = 0;
    int joined = 0;
    double delivered_per_second = 0;
    double p50_ms = 0;
    double p99_ms = 0;
    double server_core = 0;  // the server's CPU time over the measured time
    long rss_kb_before = 0;
    long rss_kb_joined = 0;
};

// Players in rooms of `shape.room_size`, spread over the load CPUs, sending for `seconds`
// after a second of warming up; `idle` keeps them connected and silent.
inline LoadFigures run_load(int players, LoadShape shape, double seconds, bool idle = false) {
    LoadFigures f;
    const int rooms = players / shape.room_size;
    f.players = rooms * shape.room_size;
    ChildProcess server(
        [&](int fd) { serve_manja(load_config(static_cast<std::size_t>(f.players)), fd); });
    if (!server.port()) return f;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    f.rss_kb_before = server.rss_kb();
    const std::vector<int> cpus = load_cpus();
    const int threads = std::clamp(static_cast<int>(cpus.size()), 1, 8);
    std::vector<std::unique_ptr<Bots>> groups;
    int first = 0;
    for (int t = 0; t < threads; ++t) {
        const int n = rooms / threads + (t < rooms % threads ? 1 : 0);
        groups.push_back(std::make_unique<Bots>(server.port(), first, n, shape));
        first += n;
    }
    std::atomic<int> phase{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            groups[static_cast<std::size_t>(t)]->run(phase, cpus[static_cast<std::size_t>(t)]);
        });
    }
    auto joined = [&] {
        int n = 0;
        for (auto& g : groups) n += g->in_rooms();
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (joined() < f.players && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    f.joined = joined();
    // Settled: handshakes and joins done, the pages touched.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    f.rss_kb_joined = server.rss_kb();
    if (!idle) phase = 1;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double cpu0 = server.cpu_seconds();
    std::uint64_t delivered0 = 0;
    for (auto& g : groups) delivered0 += g->delivered();
    const auto t0 = std::chrono::steady_clock::now();
    if (!idle) phase = 2;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::uint64_t delivered1 = 0;
    for (auto& g : groups) delivered1 += g->delivered();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    f.server_core = (server.cpu_seconds() - cpu0) / elapsed;
    phase = 3;
    for (auto& w : workers) w.join();
    f.delivered_per_second = static_cast<double>(delivered1 - delivered0) / elapsed;
    std::vector<std::uint32_t> all;
    for (auto& g : groups) all.insert(all.end(), g->latencies().begin(), g->latencies().end());
    std::sort(all.begin(), all.end());
    auto pct = [&](double p) {
        if (all.empty()) return 0.0;
        return all[static_cast<std::size_t>(p * static_cast<double>(all.size() - 1))] / 1000.0;
    };
    f.p50_ms = pct(0.50);
    f.p99_ms = pct(0.99);
    return f;
}

}  // namespace manja::bench
