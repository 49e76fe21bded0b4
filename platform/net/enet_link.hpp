#pragma once
// The client's connection to the service, run on a thread of its own: it owns the ENet host,
// sends what the main thread hands it, decodes what arrives, and answers the clock's pings
// at once, so round trips are measured to the microsecond rather than to the frame. The main
// thread takes the decoded messages when it services the client.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/clock_estimator.hpp"
#include "platform/net/protocol/messages.hpp"

struct _ENetPacket;

namespace manja::net {

struct LinkEvent {
    enum class Kind {
        Message,    // a message of the server
        Malformed,  // bytes that were not one; `error` says why
        Down,       // the connection ended or could not be made
    };
    Kind kind = Kind::Message;
    protocol::ServerMessage message;
    std::string error;
    std::uint32_t disconnect_data = 0;
    bool ever_connected = false;
};

class EnetLink {
  public:
    EnetLink();
    ~EnetLink();
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Drops any connection and starts a new one; `hello` goes first once it is up.
    void connect(std::string host, std::uint16_t port, std::vector<std::uint8_t> hello);
    void send(std::uint8_t channel, std::span<const std::uint8_t> bytes);
    // Ends the connection at once; nothing more arrives from it.
    void disconnect();
    // Appends what arrived since the last call.
    void take(std::vector<LinkEvent>& out);

    // The client's microseconds on the steady clock both sides of a loopback share.
    static std::uint64_t local_us();
    // Server minus local microseconds (0 before any connection).
    std::int64_t clock_offset_us() const { return offset_.load(std::memory_order_relaxed); }
    int round_trip_ms() const { return rtt_ms_.load(std::memory_order_relaxed); }

  private:
    struct Command {
        enum class Kind { Connect, Send, Disconnect, Quit };
        explicit Command(Kind k) : kind(k) {}
        Kind kind;
        std::uint64_t generation = 0;
        std::string host;
        std::uint16_t port = 0;
        std::vector<std::uint8_t> hello;
        std::uint8_t channel = 0;
        _ENetPacket* packet = nullptr;
    };
    struct Worker;

    void push(Command command);
    void run();

    std::mutex mutex_;
    std::vector<Command> commands_;
    std::vector<LinkEvent> events_;
    std::uint64_t generation_ = 0;  // guarded by mutex_; events of older connections are dropped
    std::uint64_t events_generation_ = 0;
    int wake_fd_ = -1;
    std::atomic<std::int64_t> offset_{0};
    std::atomic<int> rtt_ms_{0};
    std::thread thread_;
};

}  // namespace manja::net
