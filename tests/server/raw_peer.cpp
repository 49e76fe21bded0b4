/*
 * Wraps one ENet host with a single peer slot, so a test can put any bytes on the wire. The
 * constructor blocks through the handshake; after that, messages reach `received` only when
 * service() is called. Once service() has seen a disconnect, sending and servicing do nothing.
 */
#include "tests/server/raw_peer.hpp"

#include <enet/enet.h>

#include "platform/net/enet_init.hpp"

namespace manja::server::testing_support {

RawPeer::RawPeer(std::uint16_t port, const char* source) {
    net::ensure_enet();
    ENetAddress from{};
    enet_address_set_host_ip(&from, source);
    // Port 0 lets the system pick a free one, so several peers can share a source address.
    from.port = 0;
    host_ = enet_host_create(&from, 1, net::protocol::kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    if (host_) peer_ = enet_host_connect(host_, &address, net::protocol::kChannelCount, 0);
    // At most 200 waits of 10 ms, about two seconds; on failure connected() stays false.
    for (int i = 0; i < 200 && peer_ && !connected_; ++i) {
        ENetEvent event;
        if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) {
            connected_ = true;
        }
    }
}

RawPeer::~RawPeer() {
    // Tells the server at once, instead of leaving it to time the peer out.
    if (peer_ && connected_ && !disconnected_) {
        enet_peer_disconnect_now(peer_, 0);
        enet_host_flush(host_);
    }
    if (host_) enet_host_destroy(host_);
}

void RawPeer::send_bytes(std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    if (!connected_ || disconnected_) return;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(),
                                       channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes ownership only when the send succeeds, so a refused packet is freed here.
    if (enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host_);
}

void RawPeer::service() {
    if (!host_ || disconnected_) return;
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            auto m = net::protocol::decode_server({event.packet->data, event.packet->dataLength});
            // Bytes that do not decode are dropped and leave nothing in `received`.
            if (m) received.push_back(std::move(*m));
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            disconnected_ = true;
            disconnect_data_ = event.data;
            return;
        }
    }
}

}  // namespace manja::server::testing_support
