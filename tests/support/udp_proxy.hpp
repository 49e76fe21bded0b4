#pragma once
// A bad link for tests: a UDP relay on loopback between one client and a server that drops a
// share of the datagrams and holds the rest back for a while, each way. The client is whoever
// sends to the relay's port first. Header-only, for the tests and the benchmarks.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace manja::testing_support {

class UdpProxy {
  public:
    struct Link {
        double drop = 0;    // share of datagrams lost, 0..1
        int delay_ms = 0;   // every datagram is held this long...
        int jitter_ms = 0;  // ...plus up to this much more, so some arrive out of order
        std::uint32_t seed = 1;
    };

    // Relays to the server at 127.0.0.1:`server_port`; listens on a free loopback port.
    UdpProxy(int server_port, Link link);
    ~UdpProxy();
    UdpProxy(const UdpProxy&) = delete;
    UdpProxy& operator=(const UdpProxy&) = delete;

    bool ok() const { return client_socket_ >= 0 && server_socket_ >= 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // The link is clean until this: a connection is made first, then the match runs over the
    // bad link.
    void degrade() { degraded_ = true; }

    std::uint64_t passed() const { return passed_; }
    std::uint64_t dropped() const { return dropped_; }
    // Bytes of the datagrams let through, each way.
    std::uint64_t bytes_to_server() const { return bytes_to_server_; }
    std::uint64_t bytes_to_client() const { return bytes_to_client_; }

  private:
    void run();

    Link link_;
    int server_port_;
    int client_socket_ = -1;  // faces the client
    int server_socket_ = -1;  // faces the server
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> degraded_{false};
    std::atomic<std::uint64_t> passed_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> bytes_to_server_{0};
    std::atomic<std::uint64_t> bytes_to_client_{0};
    std::thread thread_;
};

namespace udp_proxy_detail {

using Clock = std::chrono::steady_clock;

inline sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

inline int bound_socket(int port) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return -1;
    const sockaddr_in a = loopback(port);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

struct Held {
    Clock::time_point due;
    bool to_server;
    std::vector<char> bytes;
    std::uint64_t order;  // ties keep their order
    bool operator>(const Held& o) const { return due != o.due ? due > o.due : order > o.order; }
};

}  // namespace udp_proxy_detail

inline UdpProxy::UdpProxy(int server_port, Link link) : link_(link), server_port_(server_port) {
    client_socket_ = udp_proxy_detail::bound_socket(0);
    server_socket_ = udp_proxy_detail::bound_socket(0);
    if (!ok()) return;
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ::getsockname(client_socket_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

inline UdpProxy::~UdpProxy() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (client_socket_ >= 0) ::close(client_socket_);
    if (server_socket_ >= 0) ::close(server_socket_);
}

inline void UdpProxy::run() {
    std::mt19937 random(link_.seed);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> jitter(0, link_.jitter_ms);
    std::priority_queue<udp_proxy_detail::Held, std::vector<udp_proxy_detail::Held>, std::greater<>>
        held;
    std::uint64_t order = 0;
    sockaddr_in client{};
    bool have_client = false;
    const sockaddr_in server = udp_proxy_detail::loopback(server_port_);
    std::vector<char> buffer(65536);

    while (!stop_) {
        const auto now = udp_proxy_detail::Clock::now();
        while (!held.empty() && held.top().due <= now) {
            const udp_proxy_detail::Held& h = held.top();
            if (h.to_server) {
                ::sendto(server_socket_, h.bytes.data(), h.bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&server), sizeof server);
            } else if (have_client) {
                ::sendto(client_socket_, h.bytes.data(), h.bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&client), sizeof client);
            }
            held.pop();
        }
        pollfd fds[2] = {{client_socket_, POLLIN, 0}, {server_socket_, POLLIN, 0}};
        if (::poll(fds, 2, 1) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t n = sizeof from;
            const ssize_t got = ::recvfrom(fds[i].fd, buffer.data(), buffer.size(), 0,
                                           reinterpret_cast<sockaddr*>(&from), &n);
            if (got <= 0) continue;
            const bool to_server = i == 0;
            if (to_server) {
                client = from;
                have_client = true;
            }
            const bool bad = degraded_;
            if (bad && chance(random) < link_.drop) {
                ++dropped_;
                continue;
            }
            ++passed_;
            (to_server ? bytes_to_server_ : bytes_to_client_) += static_cast<std::uint64_t>(got);
            const auto wait = std::chrono::milliseconds(bad ? link_.delay_ms + jitter(random) : 0);
            held.push({udp_proxy_detail::Clock::now() + wait, to_server,
                       std::vector<char>(buffer.begin(), buffer.begin() + got), order++});
        }
    }
}

}  // namespace manja::testing_support
