#pragma once
// A connection that speaks the protocol by hand, for sending what no honest client sends.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/protocol/codec.hpp"

struct _ENetHost;
struct _ENetPeer;

namespace manja::server::testing_support {

class RawPeer {
  public:
    // From `source`, any address of the loopback network (127.x.y.z), so tests can play
    // clients of different addresses.
    explicit RawPeer(std::uint16_t port, const char* source = "127.0.0.1");
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return connected_; }
    bool disconnected() const { return disconnected_; }
    std::uint32_t disconnect_data() const { return disconnect_data_; }

    void send_bytes(std::span<const std::uint8_t> bytes, std::uint8_t channel = 0);
    template <class Message>
    void send(const Message& m, std::uint8_t channel = 0) {
        send_bytes(net::protocol::encoded(m), channel);
    }
    // Receives what is waiting; call often.
    void service();

    std::vector<net::protocol::ServerMessage> received;
    template <class Event>
    std::vector<Event> of() const {
        std::vector<Event> out;
        for (const auto& m : received) {
            if (const auto* e = std::get_if<Event>(&m)) out.push_back(*e);
        }
        return out;
    }

  private:
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool disconnected_ = false;
    std::uint32_t disconnect_data_ = 0;
};

}  // namespace manja::server::testing_support
