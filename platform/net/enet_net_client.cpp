/*
 * Keeps the client's connection, lobby and room state on the game's thread, over an EnetLink that
 * does the network work. Requests check the state, often update the local copy at once, then
 * encode and send. Answers come back as link events, which service() queues and passes to the
 * handle() overload for their message type; handlers check the state where a late answer could do
 * harm. A join can be redirected to another server, which replaces the link's connection while the
 * state stays Joining. In a room, service() also applies other players' object poses and streams
 * the local player's own.
 */
#include "platform/net/enet_net_client.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {

using namespace protocol;

namespace {

// Before the first connection the clock reads like a service's: far from zero.
constexpr std::int64_t kUnconnectedStartUs = 100'000'000'000;

// A still object is sent again now and then, in case its last sample was lost.
constexpr double kStateRefresh = 1.0;

// The values are passed by position, so their order has to match RoomSettings.
RoomSettings settings_of(const RoomOptions& o) {
    return RoomSettings{o.max_players,      o.is_visible,        o.is_open,
                        o.cleanup_on_leave, o.custom_properties, o.lobby_properties};
}

// The master and local flags are not in the record; they come from comparing its actor number with
// the two given.
Player player_of(const PlayerRecord& r, int master, int local) {
    Player p;
    p.nick_name = r.nick_name;
    p.actor_number = r.actor;
    p.is_master_client = r.actor == master;
    p.is_local = r.actor == local;
    p.properties = r.properties;
    return p;
}

// Positions are compared by squared distance. The rotation test takes the absolute dot product
// because a quaternion and its negative are the same rotation; for unit quaternions the limit of
// 0.9999 is a turn of about 1.6 degrees. The caller compares against the last pose sent, so slow
// drift adds up until it counts.
bool moved(const Pose& a, const Pose& b) {
    constexpr float kEpsilon = 1e-4f;
    const Vec3 d = a.position - b.position;
    return glm::dot(d, d) > kEpsilon * kEpsilon ||
           std::fabs(glm::dot(a.rotation, b.rotation)) < 1.0f - kEpsilon;
}

}  // namespace

EnetNetClient::EnetNetClient(World& world, EnetClientSettings settings)
    : ClientCore(world), settings_(std::move(settings)) {
    // Passes the configured rate through the setter, so that it is clamped and remote_ learns the
    // matching interval.
    set_send_rate(settings_.send_rate);
}

EnetNetClient::~EnetNetClient() {
    link_.disconnect();
}

void EnetNetClient::set_send_rate(double per_second) {
    // A rate of 0 becomes 1, 200 becomes 60, and NaN or infinity becomes 15, so the divisions by
    // the rate here and in stream_states() never see zero.
    settings_.send_rate = std::clamp(std::isfinite(per_second) ? per_second : 15.0, 1.0, 60.0);
    remote_.set_send_interval(1.0 / settings_.send_rate);
}

// Encodes into the reused buffer out_, which the link copies before returning. True means the
// message was handed to the link, not that it arrived; a message over the service's limit is
// reported through fail_locally() and not sent.
template <class Request>
bool EnetNetClient::send(const Request& request, std::uint8_t channel) {
    encode(request, out_);
    if (out_.size() > max_message_bytes_) {
        fail_locally(ErrorCode::LimitExceeded, std::string(kind_name(kind_of<Request>)) + " of " +
                                                   std::to_string(out_.size()) +
                                                   " bytes not sent; the service takes at most " +
                                                   std::to_string(max_message_bytes_));
        return false;
    }
    link_.send(channel, out_);
    return true;
}

// Reports a failure found on this client through the same log, last_error_ and signal as an error
// sent by the service. The signal fires at once, inside the request that failed.
void EnetNetClient::fail_locally(ErrorCode code, std::string message) {
    log::error(message);
    last_error_ = message;
    service_error.emit(code, last_error_);
}

// Puts a local result in line behind the events already queued, so the game hears of it from
// service(), as it would a server's answer, and not from inside its own request.
void EnetNetClient::post(std::function<void()> deliver) {
    queue_.push_back(Local{std::move(deliver)});
}

// Servicing ---------------------------------------------------------------------------------

void EnetNetClient::service() {
    link_.take(arrived_);
    for (LinkEvent& e : arrived_) queue_.push_back(std::move(e));
    arrived_.clear();
    // What a handler causes waits for the next call, like anything else the service sends.
    for (std::size_t n = queue_.size(); n > 0 && queue_running_ && !queue_.empty(); --n) {
        // Moved out and popped before it runs, since its handler may clear queue_ and would
        // otherwise destroy the item in use.
        Pending item = std::move(queue_.front());
        queue_.pop_front();
        if (auto* local = std::get_if<Local>(&item)) {
            local->deliver();
        } else {
            dispatch(std::get<LinkEvent>(item));
        }
    }
    // This does not depend on queue_running_: poses are applied and sent even while messages are
    // held.
    if (in_room()) {
        apply_remote_states();
        stream_states();
    }
}

void EnetNetClient::dispatch(LinkEvent& event) {
    switch (event.kind) {
        case LinkEvent::Kind::Malformed:
            log::warning("malformed message from the service dropped: " + event.error);
            return;
        case LinkEvent::Kind::Down:
            return on_down(event);
        case LinkEvent::Kind::Message:
            // The variant's type picks the handle() overload, so each message type needs one for
            // this to compile.
            std::visit([&](auto& m) { handle(m); }, event.message);
            return;
    }
}

// Handles the end of a connection in three ways. On the way to another server it reconnects home;
// on the way back home it fails the join and then disconnects; otherwise it works out the cause,
// drops the room and tells the game. When already disconnected it does nothing, as disconnect()
// posts its own signals.
void EnetNetClient::on_down(const LinkEvent& event) {
    if (state_ == ClientState::Disconnected) return;
    if (redirect_ && !redirect_->returning) {
        // The server holding the room is gone (or turned the client away): back home, and
        // the join fails once there.
        redirect_->unreachable(refused_ && !last_error_.empty() ? last_error_ : event.error);
        log::warning(redirect_->failure);
        // The refusal and its message belong to the other server; left in place, they would be
        // taken for the cause if the connection home failed too.
        refused_ = false;
        last_error_.clear();
        current_address_ = settings_.address;
        link_.connect(current_address_.host, current_address_.port, hello());
        return;
    }
    if (redirect_) {
        // Home is gone too: the join fails, then the connection.
        const JoinRedirect failed = *std::exchange(redirect_, std::nullopt);
        state_ = ClientState::ConnectedToMaster;
        fail_join(failed.op, ErrorCode::RoomNotFound, failed.failure);
    }
    DisconnectCause cause = DisconnectCause::ConnectionLost;
    // A refusal is tested first because it explains the lost connection better than the link's
    // error or disconnect code. Next comes a connection that was never made, and only then the
    // code sent with the disconnect.
    if (refused_) {
        cause = DisconnectCause::ConnectionRefused;
    } else if (!event.ever_connected) {
        cause = DisconnectCause::Timeout;
        last_error_ = event.error;
    } else if (event.disconnect_data == static_cast<std::uint32_t>(DisconnectCode::Shutdown)) {
        if (last_error_.empty()) last_error_ = "the server shut down";
    } else if (event.disconnect_data == static_cast<std::uint32_t>(DisconnectCode::Overloaded)) {
        last_error_ =
            "the service sent this client away: it fell too far behind the messages sent to it";
    } else {
        last_error_ = event.error;
    }
    log::warning("disconnected from the service: " + last_error_);
    // Remembered because drop_room() ends the room. The state changes before the signals, so their
    // handlers already see a disconnected client.
    const bool had_room = room_.has_value();
    drop_room();
    state_ = ClientState::Disconnected;
    if (had_room) left_room.emit();
    disconnected.emit(cause);
}

// Connection and lobby ----------------------------------------------------------------------

Bytes EnetNetClient::hello() const {
    Bytes out;
    encode(request::Hello{kProtocolVersion, settings_.app_id, app_version_, local_.nick_name}, out);
    return out;
}

bool EnetNetClient::connect(std::string app_version, std::string nick_name) {
    if (!begin_connect(std::move(app_version), std::move(nick_name))) return false;
    refused_ = false;
    token_.clear();
    // The link filters old events only until they are taken; those already in this queue would be
    // handled as if they came from the new connection.
    queue_.clear();
    redirect_.reset();
    current_address_ = settings_.address;
    link_.connect(current_address_.host, current_address_.port, hello());
    return true;
}

// Takes effect on this client at once, while left_room and disconnected wait for a later
// service(). The queue must be cleared before post(), or these signals would be lost with the old
// answers.
void EnetNetClient::disconnect() {
    if (state_ == ClientState::Disconnected) return;
    link_.disconnect();
    redirect_.reset();
    queue_.clear();  // answers still on their way are lost with the connection
    const bool had_room = room_.has_value();
    drop_room();
    state_ = ClientState::Disconnected;
    post([this, had_room] {
        if (had_room) left_room.emit();
        disconnected.emit(DisconnectCause::ClientRequest);
    });
}

void EnetNetClient::set_nick_name(std::string nick_name) {
    local_record().nick_name = nick_name;
    if (connected()) send(request::SetNickName{std::move(nick_name)});
}

bool EnetNetClient::join_lobby() {
    if (state_ != ClientState::ConnectedToMaster) return false;
    state_ = ClientState::JoiningLobby;
    return send(request::JoinLobby{});
}

bool EnetNetClient::leave_lobby() {
    if (state_ != ClientState::JoinedLobby) return false;
    // Changed without waiting for the answer, so a room list still on its way is ignored. The
    // left_lobby signal waits for the server's LobbyLeft.
    state_ = ClientState::ConnectedToMaster;
    return send(request::LeaveLobby{});
}

void EnetNetClient::handle(event::Welcome& e) {
    // A welcome is expected in two situations: after connect(), and during a join that was
    // redirected, when the state is still Joining.
    if (state_ != ClientState::Connecting && !(redirect_ && state_ == ClientState::Joining)) return;
    token_ = e.session_token;
    // A limit of zero leaves the current value in place.
    if (e.max_message_bytes) max_message_bytes_ = e.max_message_bytes;
    if (e.max_params) max_params_ = e.max_params;
    if (e.max_properties) max_properties_ = e.max_properties;
    log::info("connected to the service at " + current_address_.text());
    if (redirect_ && redirect_->returning) {
        // This is the home server again after a failed redirect, so the game now gets the failure
        // of the join it asked for.
        const JoinRedirect failed = *std::exchange(redirect_, std::nullopt);
        state_ = ClientState::ConnectedToMaster;
        return fail_join(failed.op, ErrorCode::RoomNotFound, failed.failure);
    }
    if (redirect_) {
        // The same join, asked of the server that holds the room.
        send(request::JoinRoom{redirect_->room, local_.properties});
        return;
    }
    state_ = ClientState::ConnectedToMaster;
    connected_to_master.emit();
}

void EnetNetClient::handle(event::Redirect& e) {
    if (state_ != ClientState::Joining) return;
    // follow() works on a copy, so that on a problem redirect_ still holds the operation the game
    // first asked for. On a first redirect there is none yet, and the operation comes from the
    // event.
    JoinRedirect next = redirect_.value_or(JoinRedirect{});
    if (auto problem = next.follow(e)) {
        const RoomOp op = redirect_ ? redirect_->op : e.op;
        redirect_.reset();
        state_ = before_joining_;
        return fail_join(op, ErrorCode::RoomNotFound, *problem);
    }
    redirect_ = std::move(next);
    log::info("room " + redirect_->room + " is on " + redirect_->target.text() + "; joining there");
    // On another server the client starts outside its lobby.
    before_joining_ = ClientState::ConnectedToMaster;
    refused_ = false;
    current_address_ = redirect_->target;
    // Replaces the present connection. The link discards its remaining events, so no Down arrives
    // for it, and the state stays Joining until the new server's welcome.
    link_.connect(current_address_.host, current_address_.port, hello());
}

// Emits the failure signal that matches the request. Callers set the state first, so a handler
// sees the state the client has returned to.
void EnetNetClient::fail_join(RoomOp op, ErrorCode code, const std::string& message) {
    // Dropping these loses nothing: set_local_player_properties() also merged them into the local
    // record, whose properties go with the next join request.
    joining_changes_.clear();
    last_error_ = message;
    switch (op) {
        case RoomOp::Create:
            create_room_failed.emit(code, last_error_);
            break;
        case RoomOp::Join:
            join_room_failed.emit(code, last_error_);
            break;
        case RoomOp::JoinRandom:
            join_random_failed.emit(code, last_error_);
            break;
    }
}

// Only notes the reason; on_down() uses refused_ and last_error_ when the connection ends.
void EnetNetClient::handle(event::Refused& e) {
    last_error_ = e.message;
    // A server going away has not refused anyone; the connection is simply lost.
    if (e.reason == RefuseReason::ShuttingDown) return;
    refused_ = true;
    log::error("the service refused the connection: " + e.message);
}

// The link uses up pongs on its own thread; this overload is there because std::visit needs one
// for every message type.
void EnetNetClient::handle(event::Pong&) {}

void EnetNetClient::handle(event::Error& e) {
    last_error_ = e.message;
    log::error("service: " + e.message);
    service_error.emit(e.code, last_error_);
}

void EnetNetClient::handle(event::LobbyJoined&) {
    if (state_ != ClientState::JoiningLobby) return;
    state_ = ClientState::JoinedLobby;
    joined_lobby.emit();
}

void EnetNetClient::handle(event::LobbyLeft&) {
    // leave_lobby() has already changed the state, so only the signal is left to do.
    left_lobby.emit();
}

void EnetNetClient::handle(event::RoomList& e) {
    // The list means something only in the lobby; a client that left keeps its last one.
    if (state_ != ClientState::JoinedLobby) return;
    std::vector<RoomInfo> rooms;
    rooms.reserve(e.rooms.size());
    for (RoomListEntry& entry : e.rooms) {
        RoomInfo info;
        info.name = std::move(entry.name);
        info.player_count = entry.player_count;
        info.max_players = entry.max_players;
        info.is_open = entry.is_open;
        info.is_visible = entry.is_visible;
        info.removed = entry.removed;
        for (auto& [key, value] : entry.properties) {
            // Copied before the next line moves the key away.
            info.lobby_properties.push_back(key);
            info.properties.set(std::move(key), std::move(value));
        }
        rooms.push_back(std::move(info));
    }
    room_list_updated.emit(rooms);
}

// Rooms -------------------------------------------------------------------------------------

bool EnetNetClient::create_room(std::string name, RoomOptions options) {
    if (!can_enter_room("create room")) return false;
    if (name.empty()) {
        // An empty name counts as a request that was made and then failed: the call returns true,
        // and create_room_failed follows from service().
        post([this] { create_room_failed.emit(ErrorCode::InvalidRequest, "room name is empty"); });
        return true;
    }
    // Remembers whether the client was in the lobby, so that a failed join can return it there.
    before_joining_ = state_;
    if (!send(request::CreateRoom{std::move(name), settings_of(options), local_.properties})) {
        return false;
    }
    // Set only after the send succeeded; a request too large to send leaves the client where it
    // was.
    state_ = ClientState::Joining;
    return true;
}

bool EnetNetClient::join_room(std::string name) {
    if (!can_enter_room("join room")) return false;
    before_joining_ = state_;
    if (!send(request::JoinRoom{std::move(name), local_.properties})) return false;
    state_ = ClientState::Joining;
    return true;
}

bool EnetNetClient::join_random_room() {
    if (!can_enter_room("join random room")) return false;
    before_joining_ = state_;
    if (!send(request::JoinRandom{local_.properties})) return false;
    state_ = ClientState::Joining;
    return true;
}

bool EnetNetClient::leave_room() {
    if (state_ != ClientState::Joined) return false;
    // The room stays in place until the server's LeftRoom arrives, and its handler drops it.
    state_ = ClientState::Leaving;
    return send(request::LeaveRoom{});
}

// Builds the whole room from the snapshot and stores it together with the new state before any
// signal, so handlers find the room complete. A snapshot that arrives outside Joining is ignored.
void EnetNetClient::handle(event::RoomJoined& e) {
    if (state_ != ClientState::Joining) return;
    redirect_.reset();
    RoomSnapshot& s = e.room;
    Room r;
    r.name = std::move(s.name);
    r.properties = std::move(s.settings.custom_properties);
    r.lobby_properties = std::move(s.settings.lobby_properties);
    r.max_players = s.settings.max_players;
    r.is_open = s.settings.is_open;
    r.is_visible = s.settings.is_visible;
    r.cleanup_on_leave = s.settings.cleanup_on_leave;
    r.master_actor = s.master_actor;
    for (const PlayerRecord& p : s.players) {
        r.players.push_back(player_of(p, s.master_actor, e.local_actor));
    }
    room_ = std::move(r);
    state_ = ClientState::Joined;
    // Far enough in the past for the next stream_states() to send without waiting.
    last_state_send_ = -1e9;
    // Writes made while the join was on its way follow it now.
    if (!joining_changes_.empty()) {
        // The join request carried the properties as they were when it was sent, so later writes
        // need a request of their own.
        PropertySet changes = std::exchange(joining_changes_, {});
        local_record().properties.merge(changes);
        send(request::SetPlayerProps{e.local_actor, std::move(changes)});
    }
    log::info("joined room " + room_->name + " as player " + std::to_string(e.local_actor));
    if (e.created) created_room.emit();
    joined_room.emit();
    // A late joiner follows the room to the scene its master client loaded.
    if (room_ && auto_sync_scene_ && !s.level.empty() &&
        s.level != world_.scenes().active_scene() && world_.scenes().has_scene(s.level)) {
        load_scene_held(s.level);
    }
}

void EnetNetClient::handle(event::OpFailed& e) {
    if (state_ != ClientState::Joining) return;
    // This is where the request was made from, or ConnectedToMaster if the join was redirected.
    state_ = before_joining_;
    // A join followed elsewhere fails as the request the game made.
    const RoomOp op = redirect_ ? redirect_->op : e.op;
    redirect_.reset();
    if (op == RoomOp::Create) log::warning("create room failed: " + e.message);
    if (op == RoomOp::Join) log::warning("join room failed: " + e.message);
    fail_join(op, e.code, e.message);
}

void EnetNetClient::handle(event::LeftRoom&) {
    if (state_ != ClientState::Leaving) return;
    drop_room();
    state_ = ClientState::ConnectedToMaster;
    left_room.emit();
}

// Changes saved for a join are meaningless once the room or the connection is gone, so they are
// dropped along with the base class's state.
void EnetNetClient::drop_room() {
    joining_changes_.clear();
    ClientCore::drop_room();
}

void EnetNetClient::handle(event::PlayerEntered& e) {
    // An actor already in the list is neither added nor announced a second time.
    if (!in_room() || room_->find_player(e.player.actor)) return;
    room_->players.push_back(player_of(e.player, room_->master_actor, 0));
    player_entered.emit(room_->players.back());
}

void EnetNetClient::handle(event::PlayerLeft& e) {
    if (!in_room()) return;
    auto& players = room_->players;
    const auto it = std::find_if(players.begin(), players.end(),
                                 [&](const Player& p) { return p.actor_number == e.actor; });
    if (it == players.end()) return;
    // Copied because the erase destroys the record. Handlers get the leaver's data while the
    // room's list no longer holds them.
    const Player leaver = *it;
    players.erase(it);
    player_left.emit(leaver);
}

void EnetNetClient::handle(event::MasterSwitched& e) {
    if (!in_room()) return;
    room_->master_actor = e.actor;
    // Recomputed for every player, so the old master's flag is cleared in the same pass that sets
    // the new one.
    for (Player& p : room_->players) p.is_master_client = p.actor_number == e.actor;
    if (const Player* master = room_->find_player(e.actor)) master_client_switched.emit(*master);
}

// Properties --------------------------------------------------------------------------------

bool EnetNetClient::properties_fit(const PropertySet& changes, std::string_view what) {
    if (changes.size() <= max_properties_) return true;
    fail_locally(ErrorCode::LimitExceeded, std::string(what) +
                                               " not written: " + std::to_string(changes.size()) +
                                               " properties at once; the service takes at most " +
                                               std::to_string(max_properties_));
    return false;
}

// Writes to the local record in any state. During a join the changes are also saved for the
// RoomJoined handler to send, in a room they are sent now, and otherwise they travel with the next
// join request.
bool EnetNetClient::set_local_player_properties(const PropertySet& changes) {
    if (!properties_fit(changes, "player properties")) return false;
    Player& me = local_record();
    me.properties.merge(changes);
    if (state_ == ClientState::Joining) {
        joining_changes_.merge(changes);
    } else if (in_room()) {
        // The server's echo names what really changed, for everyone at once.
        return send(request::SetPlayerProps{me.actor_number, changes});
    }
    return true;
}

bool EnetNetClient::set_player_properties(PlayerRef player, const PropertySet& changes) {
    Player* p = player_to_write(player);
    if (!p) return false;
    if (!properties_fit(changes, "player properties")) return false;
    // Written here before the server confirms it. The signal comes only when the server's
    // PlayerPropsChanged arrives and is merged.
    p->properties.merge(changes);
    return send(request::SetPlayerProps{player.actor_number, changes});
}

bool EnetNetClient::set_room_properties(const PropertySet& changes) {
    Room* r = room_to_write();
    if (!r) return false;
    if (!properties_fit(changes, "room properties")) return false;
    r->properties.merge(changes);
    return send(request::SetRoomProps{changes});
}

bool EnetNetClient::set_room_open(bool open) {
    if (!in_room()) return false;
    room_->is_open = open;
    // Each of the two flag requests carries 1 or 0 for its own flag and -1 for the other one.
    return send(request::SetRoomFlags{open ? 1 : 0, -1});
}

bool EnetNetClient::set_room_visible(bool visible) {
    if (!in_room()) return false;
    room_->is_visible = visible;
    return send(request::SetRoomFlags{-1, visible ? 1 : 0});
}

void EnetNetClient::handle(event::PlayerPropsChanged& e) {
    if (!in_room()) return;
    Player* p = room_->find_player(e.actor);
    if (!p) return;
    p->properties.merge(e.changed);
    player_properties_changed.emit(*p, e.changed);
}

void EnetNetClient::handle(event::RoomPropsChanged& e) {
    if (!in_room()) return;
    room_->properties.merge(e.changed);
    room_properties_changed.emit(e.changed);
}

void EnetNetClient::handle(event::RoomFlagsChanged& e) {
    if (!in_room()) return;
    room_->is_open = e.is_open;
    room_->is_visible = e.is_visible;
}

// Remote calls ------------------------------------------------------------------------------

void EnetNetClient::send_rpc(int view_id, std::string_view name, RpcTarget target,
                             std::span<const NetValue> params) {
    if (!can_send_rpc(name)) return;
    if (params.size() > max_params_) {
        return fail_locally(
            ErrorCode::LimitExceeded,
            "rpc " + std::string(name) + " not sent: " + std::to_string(params.size()) +
                " parameters; the service takes at most " + std::to_string(max_params_));
    }
    // Sent before it runs here: a call that cannot be sent does not run on this client either, and
    // requests made by the called code follow it in order.
    if (!send(request::Rpc{view_id, std::string(name), target,
                           std::vector<NetValue>(params.begin(), params.end())})) {
        return;
    }
    run_rpc_here(view_id, name, target, params);
}

void EnetNetClient::handle(event::Rpc& e) {
    if (!in_room()) return;
    // Emitted whether or not the view exists. The view is looked up only afterwards, since a
    // handler may create or destroy objects.
    rpc_received.emit(RpcArgs(e.name, PlayerRef{e.sender}, e.view_id, e.params));
    if (NetworkView* view = find_view(e.view_id)) {
        view->receive_rpc(e.name, PlayerRef{e.sender}, e.params);
    } else {
        log::warning("rpc " + e.name + " from player " + std::to_string(e.sender) + " for view " +
                     std::to_string(e.view_id) + ", which is not here");
    }
}

// Networked objects -------------------------------------------------------------------------

bool EnetNetClient::view_id_taken(int id) const {
    // A remote object whose views are not here yet still holds its ids.
    return ClientCore::view_id_taken(id) || objects_.contains(id);
}

GameObject* EnetNetClient::instantiate(std::string_view template_name, Vec3 position,
                                       Quat rotation) {
    if (!can_instantiate(template_name)) return nullptr;
    const int me = local_player().actor_number;
    GameObject* made = nullptr;
    std::vector<int> ids;
    // The views hold their ids and owner before any component of the new object wakes up.
    world_.build([&] {
        made = world_.instantiate(template_name, position, rotation);
        if (made) ids = assign_views(*made, me, nullptr, nullptr);
    });
    if (!made) return nullptr;
    // Without a network view on the root there is no id under which others could know the object,
    // so it is neither recorded nor sent.
    if (ids.empty() || !made->get_component<NetworkView>()) {
        log::warning("template " + std::string(template_name) +
                     " has no network view on its root; it exists on this client only");
        return made;
    }
    // The object is filed under its first id, which the other lookups in objects_ rely on. The
    // last send time lies far in the past, so the next stream_states() sends its pose even if it
    // never moves.
    objects_[ids.front()] = NetObjectRecord{me, ids, Pose{position, rotation}, -1e9};
    send(request::Instantiate{std::string(template_name), position, rotation, ids});
    return made;
}

void EnetNetClient::handle(event::Instantiated& e) {
    if (!in_room() || e.view_ids.empty()) return;
    GameObject* made = nullptr;
    world_.build([&] {
        made = world_.instantiate(e.template_name, e.position, e.rotation);
        std::size_t next = 0;
        if (made) assign_views(*made, e.owner, &e.view_ids, &next);
    });
    if (!made) {
        log::error("player " + std::to_string(e.owner) + " created a " + e.template_name +
                   ", which this client has no template for");
    }
    // Recorded even when no object was made, so that its ids stay taken and a later Destroyed
    // finds the entry. The pose stays empty because only objects of the local player are streamed.
    objects_[e.view_ids.front()] = NetObjectRecord{e.owner, e.view_ids, {}, 0};
}

bool EnetNetClient::destroy(GameObject& object) {
    NetworkView* view = view_to_destroy(object);
    if (!view) return false;
    const auto it = objects_.find(view->view_id());
    // A recorded network object must belong to the local player and is announced to the service
    // before it goes. One that was not network-created, or has no record, is destroyed on this
    // client only.
    if (view->network_created() && it != objects_.end() && in_room()) {
        if (it->second.owner != local_player().actor_number) {
            log::warning("cannot network-destroy " + object.name() + ": it belongs to player " +
                         std::to_string(it->second.owner));
            return false;
        }
        send(request::Destroy{view->view_id()});
        objects_.erase(it);
    }
    world_.destroy(object);
    return true;
}

bool EnetNetClient::destroy_all() {
    if (!can_destroy_all()) return false;
    send(request::DestroyAll{});
    destroy_network_objects();
    return true;
}

void EnetNetClient::destroy_network_objects() {
    ClientCore::destroy_network_objects();
    // The records go with the objects; otherwise their ids would stay taken and buffered poses
    // would wait for views that are gone.
    objects_.clear();
    remote_.clear();
}

// Expects the id the object is filed under; other ids are ignored. Buffered poses are removed for
// each of its views, not only the first, and the record goes even if the view is not found.
void EnetNetClient::destroy_view_object(int view_id) {
    const auto it = objects_.find(view_id);
    if (it == objects_.end()) return;
    for (int id : it->second.view_ids) remote_.remove(id);
    objects_.erase(it);
    if (NetworkView* v = find_view(view_id)) world_.destroy(v->game_object());
}

void EnetNetClient::handle(event::Destroyed& e) {
    if (in_room()) destroy_view_object(e.view_id);
}

void EnetNetClient::handle(event::DestroyedAll&) {
    if (in_room()) destroy_network_objects();
}

// Object state ------------------------------------------------------------------------------

void EnetNetClient::stream_states() {
    const double now = server_time();
    // At 20 sends a second nothing happens until 0.05 seconds have passed since the last round. A
    // round counts even when no object needed sending.
    if (now - last_state_send_ < 1.0 / settings_.send_rate) return;
    last_state_send_ = now;
    const int me = local_player().actor_number;
    states_.states.clear();
    for (auto& [root, record] : objects_) {
        if (record.owner != me) continue;
        NetworkView* view = find_view(root);
        if (!view) continue;
        const Transform& t = view->observed();
        const Pose pose{t.position(), t.rotation()};
        const bool moving = moved(pose, record.last_sent);
        // An object is sent if it moved, if it was moving in the previous sample, or if a second
        // has passed. If it moves up to sample 3 and rests from 4 on, sample 4 is still sent, 5 is
        // skipped, and the next follows a second after 4.
        if (!moving && !record.settling && now - record.last_sent_time < kStateRefresh) continue;
        // One more sample once it stops, so the others see it at rest rather than carry its
        // last motion on.
        record.settling = moving;
        record.last_sent = pose;
        record.last_sent_time = now;
        states_.states.push_back(ObjectState{root, pose.position, pose.rotation});
    }
    if (!states_.states.empty()) send(states_, kStateChannel);
}

void EnetNetClient::handle(event::ObjectStates& e) {
    if (!in_room()) return;
    // Microseconds to seconds, the unit of server_time(): 2,500,000 becomes 2.5.
    const double time = static_cast<double>(e.server_time_us) * 1e-6;
    for (const ObjectState& s : e.states) {
        const auto it = objects_.find(s.view_id);
        // States for an object without a record, for instance one already destroyed, or from a
        // player who does not own it, are dropped.
        if (it == objects_.end() || it->second.owner != e.sender) continue;
        remote_.add(s.view_id, time, Pose{s.position, s.rotation});
    }
}

void EnetNetClient::apply_remote_states() {
    if (remote_.size() == 0) return;
    // Remote objects are shown slightly in the past, so that samples on both sides of that moment
    // can have arrived. With a delay of 0.1, server time 50.0 shows the poses of 49.9.
    remote_.for_each(server_time() - settings_.interpolation_delay,
                     [&](int view_id, const Pose& pose) {
                         if (NetworkView* v = find_view(view_id)) {
                             v->observed().set_position_and_rotation(pose.position, pose.rotation);
                         }
                     });
}

// Clock and scenes --------------------------------------------------------------------------

double EnetNetClient::server_time() const {
    // The constant applies only while no session token is held: with a local clock at 5 seconds
    // the result is 100,005. After a disconnect the token remains, so time runs on with the last
    // measured offset instead of jumping.
    const std::int64_t offset = state_ == ClientState::Disconnected && token_.empty()
                                    ? kUnconnectedStartUs
                                    : link_.clock_offset_us();
    const auto local = static_cast<std::int64_t>(EnetLink::local_us());
    return static_cast<double>(local + offset) * 1e-6;
}

void EnetNetClient::load_level(const std::string& scene) {
    if (!scene_exists(scene)) return;
    // Only the master client tells the room, and only with scene sync on; in other cases the load
    // stays on this client. The request goes out before the local load begins.
    if (auto_sync_scene_ && is_master_client()) send(request::LoadLevel{scene});
    load_scene_held(scene);
}

void EnetNetClient::handle(event::LoadLevel& e) {
    if (!in_room() || !auto_sync_scene_) return;
    if (!world_.scenes().has_scene(e.scene)) {
        log::error("the master client loaded " + e.scene + ", which this client does not have");
        return;
    }
    // A client already in (or on its way into) that scene stays: loading it again would build
    // the match a second time over the one this client has just started.
    const SceneManager& scenes = world_.scenes();
    if (scenes.active_scene() == e.scene || scenes.pending_scene() == e.scene) return;
    load_scene_held(e.scene);
}

}  // namespace manja::net
