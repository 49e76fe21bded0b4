/*
 * Turns states, error codes and disconnect causes into text, answers connection and player
 * queries, and ties views to their client. The queries keep nothing of their own: they read
 * state() and room() from the derived class on every call. A tie has two halves, the entry in
 * views_ and the view's client_ pointer, which attach_view and detach_view change together.
 */
#include "platform/net/net_client.hpp"

#include "platform/net/network_view.hpp"

namespace manja::net {

// The names are string literals, so the returned view stays valid for the whole run.
std::string_view state_name(ClientState state) {
    switch (state) {
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::Connecting:
            return "Connecting";
        case ClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case ClientState::JoiningLobby:
            return "JoiningLobby";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
    }
    return "?";
}

std::string_view error_name(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "None";
        case ErrorCode::NotConnected:
            return "NotConnected";
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::RoomNotFound:
            return "RoomNotFound";
        case ErrorCode::NoRoomAvailable:
            return "NoRoomAvailable";
        case ErrorCode::RoomFull:
            return "RoomFull";
        case ErrorCode::RoomClosed:
            return "RoomClosed";
        case ErrorCode::RoomNameTaken:
            return "RoomNameTaken";
        case ErrorCode::LimitExceeded:
            return "LimitExceeded";
        case ErrorCode::NotAllowed:
            return "NotAllowed";
        case ErrorCode::ServerError:
            return "ServerError";
    }
    // Reached by numbers without an enumerator: 3 cast to ErrorCode gives "?".
    return "?";
}

std::string_view cause_name(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::ClientRequest:
            return "ClientRequest";
        case DisconnectCause::ConnectionLost:
            return "ConnectionLost";
        case DisconnectCause::ConnectionRefused:
            return "ConnectionRefused";
        case DisconnectCause::Timeout:
            return "Timeout";
    }
    return "?";
}

NetClient::~NetClient() {
    // Views outliving the client must not call back into it.
    for (NetworkView* v : views_.views()) v->client_ = nullptr;
}

// Joining and Leaving count as connected too, so true does not mean a new request can be made.
bool NetClient::connected() const {
    const ClientState s = state();
    return s != ClientState::Disconnected && s != ClientState::Connecting;
}

PlayerRef NetClient::master_client() const {
    const Room* r = room();
    return r && in_room() ? PlayerRef{r->master_actor} : PlayerRef{};
}

// Needs only a room, not the Joined state that master_client() also asks for.
const Player* NetClient::find_player(PlayerRef player) const {
    const Room* r = room();
    return r ? r->find_player(player.actor_number) : nullptr;
}

// Moving to itself would only remove and re-add each view, hence the early return.
void NetClient::take_views(NetClient& other) {
    if (&other == this) return;
    // Fetched ahead of the loop because detach_view changes the registry it comes from.
    const auto moving = other.views_.views();
    for (NetworkView* v : moving) {
        other.detach_view(*v);
        attach_view(*v);
    }
}

void NetClient::attach_view(NetworkView& view) {
    view.client_ = this;
    views_.add(view);
}

void NetClient::detach_view(NetworkView& view) {
    views_.remove(view);
    // A view that already points to another client keeps that pointer; only a tie to this client
    // is cleared.
    if (view.client_ == this) view.client_ = nullptr;
}

// Only the registry entry changes here; the view stays with the same client.
void NetClient::rekey_view(NetworkView& view, int old_id) {
    views_.rekey(view, old_id);
}

}  // namespace manja::net
