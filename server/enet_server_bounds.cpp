// What keeps connections from holding the server: handshakes admitted by address and in
// number, half-open ones timed out, and every client's queue measured against its bound.

#include <enet/enet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "server/enet_server.hpp"

namespace manja::server {

using namespace net::protocol;

namespace {

// What one queued command costs besides its data.
constexpr std::size_t kCommandCost = sizeof(ENetOutgoingCommand);
constexpr std::size_t kFragment = 1200;

bool half_open(ENetPeerState state) {
    return state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
           state == ENET_PEER_STATE_CONNECTION_PENDING ||
           state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

// Whether a datagram opens a connection: addressed to no peer yet, its first command a
// connect. ENet handles at most one connect per datagram.
bool opens_connection(const ENetHost& host) {
    const std::size_t size = host.receivedDataLength;
    const enet_uint8* data = host.receivedData;
    if (size < offsetof(ENetProtocolHeader, sentTime)) return false;
    ENetProtocolHeader header;
    std::memcpy(&header.peerID, data, sizeof header.peerID);
    const enet_uint16 word = ENET_NET_TO_HOST_16(header.peerID);
    const enet_uint16 peer =
        word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peer != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
    std::size_t at = (word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)
                         ? sizeof(ENetProtocolHeader)
                         : offsetof(ENetProtocolHeader, sentTime);
    if (host.checksum) at += sizeof(enet_uint32);
    // A compressed body cannot be read here; ENet reads it only with a compressor set.
    if (word & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return true;
    if (size <= at) return false;
    return (data[at] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

}  // namespace

// Handshakes ---------------------------------------------------------------------------------

int EnetServer::intercept(ENetHost* host, ENetEvent*) {
    EnetServer* self = serving_;
    if (!self || !opens_connection(*host)) return 0;
    for (Host& h : self->hosts_) {
        if (h.enet == host) return self->admit_connect(h) ? 0 : 1;
    }
    return 0;
}

bool EnetServer::admit_connect(Host& h) {
    ENetHost* host = h.enet;
    std::vector<double>& since = h.half_open_since;
    const double now = clock_.now_seconds();
    if (!connect_guard_.allow(host->receivedAddress.host, now)) {
        ++handshakes_dropped_;
        return false;
    }
    // ENet gives a connection the first free slot; the same walk finds the oldest handshake.
    constexpr std::size_t none = SIZE_MAX;
    std::size_t free_slot = none;
    std::size_t oldest = none;
    std::size_t open = 0;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        const ENetPeerState state = host->peers[i].state;
        if (state == ENET_PEER_STATE_DISCONNECTED) {
            if (free_slot == none) free_slot = i;
        } else if (half_open(state)) {
            ++open;
            if (oldest == none || since[i] < since[oldest]) oldest = i;
        }
    }
    if (free_slot == none && host->peerCount < h.capacity) {
        free_slot = host->peerCount;
        host->peerCount = std::min(h.capacity, host->peerCount + kSlotReserve);
    }
    // With every handshake place taken the oldest gives way, once it has had time for a few
    // round trips: an honest handshake is done by then, so only a flood of more than the
    // places in that time can keep anyone out. Younger ones stay, so a crowd connecting at
    // once (after a restart) gets in a few hundred at a time rather than pushing itself out.
    const double min_age = limits_.handshake_timeout / 4;
    if (open >= limits_.max_half_open && oldest != none && now - since[oldest] >= min_age) {
        enet_peer_reset(&host->peers[oldest]);
        since[oldest] = 0;
        ++handshakes_evicted_;
        --open;
        if (free_slot == none || oldest < free_slot) free_slot = oldest;
    }
    if (free_slot == none || open >= limits_.max_half_open) {
        ++handshakes_dropped_;
        return false;
    }
    since[free_slot] = now;
    return true;
}

void EnetServer::walk_peers(double now) {
    last_walk_ = now;
    for (Host& h : hosts_) {
        std::size_t in_use = 0;  // one past the last slot that is not free
        for (std::size_t i = 0; i < h.enet->peerCount; ++i) {
            ENetPeer& peer = h.enet->peers[i];
            double& since = h.half_open_since[i];
            if (peer.state != ENET_PEER_STATE_DISCONNECTED) in_use = i + 1;
            if (!half_open(peer.state)) {
                since = 0;
            } else if (since == 0) {
                since = now;
            } else if (now - since > limits_.handshake_timeout) {
                // Never answered: the slot goes back, with no word to an address that may be
                // forged.
                enet_peer_reset(&peer);
                since = 0;
                ++handshakes_timed_out_;
            }
        }
        // Slots past the last in use go back out of ENet's walks, a few kept for newcomers.
        h.enet->peerCount = std::min(h.capacity, in_use + kSlotReserve);
    }
    for (auto& [id, info] : peers_) {
        if (info.overloaded) continue;
        measure(info);
        // Over the memory budget, the clients holding the most go first.
        if (queued_total_ > limits_.memory_budget_bytes &&
            info.queued > limits_.replay_window_bytes) {
            mark_overloaded(info, id);
        }
    }
}

// Queues -----------------------------------------------------------------------------------

void EnetServer::measure(PeerInfo& info) {
    std::size_t n = 0;
    ENetPeer* peer = info.peer;
    for (ENetList* list :
         {&peer->outgoingCommands, &peer->sentReliableCommands, &peer->sentUnreliableCommands}) {
        for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list);
             it = enet_list_next(it)) {
            const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(it);
            n += kCommandCost + (command->packet ? command->fragmentLength : 0);
        }
    }
    queued_total_ = queued_total_ - info.queued + n;
    info.queued = n;
}

void EnetServer::queue(PeerInfo& info, SessionId id, std::size_t bytes) {
    const std::size_t cost = bytes + (bytes / kFragment + 1) * kCommandCost;
    info.queued += cost;
    queued_total_ += cost;
    if (info.queued <= limits_.max_queued_bytes) return;
    measure(info);
    if (info.queued > limits_.max_queued_bytes) mark_overloaded(info, id);
}

void EnetServer::mark_overloaded(PeerInfo& info, SessionId id) {
    if (info.overloaded) return;
    info.overloaded = true;
    overloaded_.push_back(id);
}

void EnetServer::send_overloaded_away() {
    while (!overloaded_.empty()) {
        const SessionId id = overloaded_.back();
        overloaded_.pop_back();
        const auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        const std::size_t queued = it->second.queued;
        ENetPeer* peer = it->second.peer;
        // Drops everything that waited for the peer and tells it why in the disconnect itself.
        enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectCode::Overloaded));
        peer->data = nullptr;
        queued_total_ -= queued;
        peers_.erase(it);
        service_.on_overloaded(id, queued);
    }
}

std::size_t EnetServer::queued_bytes(SessionId session) {
    const auto it = peers_.find(session);
    if (it == peers_.end()) return 0;
    measure(it->second);
    return it->second.queued;
}

}  // namespace manja::server
