/*
 * Plays the part of the multiplayer service inside the process. A request checks the state, often
 * moves it to an in-between value such as Joining, and posts a function that finishes the work and
 * emits the signals. The owner must call service() regularly, since it runs those functions in the
 * order they were posted. Property writes, object creation and remote calls take effect at once;
 * for properties just the notification is queued.
 */
#include "platform/net/offline_net_client.hpp"

#include <chrono>
#include <cstddef>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {
namespace {

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

OfflineNetClient::OfflineNetClient(World& world, Clock clock)
    : ClientCore(world), clock_(clock ? std::move(clock) : Clock(steady_seconds)) {
    // Read once here so that server_time() can count from kClockStart whatever origin the clock
    // has.
    clock_origin_ = clock_();
}

void OfflineNetClient::post(std::function<void()> deliver) {
    // The sequence number keeps rising even when the queue is cleared, which is what lets
    // service() tell older entries from those posted while it runs.
    queue_.push_back({next_seq_++, std::move(deliver)});
}

void OfflineNetClient::service() {
    // What a handler causes waits for the next call, like anything a real service sends.
    const std::uint64_t end = next_seq_;
    // With entries 0 and 1 queued, end is 2; an entry posted by a handler gets number 2 and stays.
    // queue_running_ is read again before each delivery, so a handler that turns it off holds back
    // the rest.
    while (queue_running_ && !queue_.empty() && queue_.front().seq < end) {
        std::function<void()> deliver = std::move(queue_.front().deliver);
        // Taken off the queue before it runs, because the function may post more entries or,
        // through disconnect(), clear the queue.
        queue_.pop_front();
        deliver();
    }
}

// Connection and lobby ----------------------------------------------------------------------

bool OfflineNetClient::connect(std::string app_version, std::string nick_name) {
    if (!begin_connect(std::move(app_version), std::move(nick_name))) return false;
    post([this] {
        state_ = ClientState::ConnectedToMaster;
        connected_to_master.emit();
    });
    return true;
}

void OfflineNetClient::disconnect() {
    if (state_ == ClientState::Disconnected) return;
    // Remembered now because the room is gone by the time the signals go out. A leave still in the
    // queue is cleared below, so left_room comes from here instead and is emitted once.
    const bool had_room = room_.has_value();
    queue_.clear();  // answers still on their way are lost with the connection
    drop_room();
    // The state changes at once while the signals wait, so a second disconnect() returns early and
    // posts nothing.
    state_ = ClientState::Disconnected;
    post([this, had_room] {
        if (had_room) left_room.emit();
        disconnected.emit(DisconnectCause::ClientRequest);
    });
}

void OfflineNetClient::set_nick_name(std::string nick_name) {
    local_record().nick_name = std::move(nick_name);
}

bool OfflineNetClient::join_lobby() {
    if (state_ != ClientState::ConnectedToMaster) return false;
    // Set before the answer arrives, so a repeated join_lobby() is refused while this one is
    // pending.
    state_ = ClientState::JoiningLobby;
    post([this] {
        state_ = ClientState::JoinedLobby;
        joined_lobby.emit();
        room_list_updated.emit({});
    });
    return true;
}

bool OfflineNetClient::leave_lobby() {
    if (state_ != ClientState::JoinedLobby) return false;
    state_ = ClientState::ConnectedToMaster;
    post([this] { left_lobby.emit(); });
    return true;
}

// Rooms -------------------------------------------------------------------------------------

bool OfflineNetClient::create_room(std::string name, RoomOptions options) {
    if (!can_enter_room("create room")) return false;
    if (name.empty()) {
        // The request counts as accepted and fails through the signal; the state stays as it was,
        // since no join was begun.
        post([this] { create_room_failed.emit(ErrorCode::InvalidRequest, "room name is empty"); });
        return true;
    }
    state_ = ClientState::Joining;
    // The lambda is mutable so that the captured name and options can be moved into the room.
    post([this, name = std::move(name), options = std::move(options)]() mutable {
        Room r;
        r.name = std::move(name);
        r.properties = std::move(options.custom_properties);
        r.lobby_properties = std::move(options.lobby_properties);
        r.max_players = options.max_players;
        r.is_open = options.is_open;
        r.is_visible = options.is_visible;
        r.cleanup_on_leave = options.cleanup_on_leave;
        r.master_actor = kLocalActor;
        // Copied at delivery and not at the request, so the room gets the local record as it
        // stands when the room comes into being.
        Player me = local_;
        me.actor_number = kLocalActor;
        me.is_master_client = true;
        me.is_local = true;
        r.players.push_back(std::move(me));
        room_ = std::move(r);
        // Room and state are complete before the signals, so their handlers can already work in
        // the room. Creation is announced before joining.
        state_ = ClientState::Joined;
        created_room.emit();
        joined_room.emit();
    });
    return true;
}

bool OfflineNetClient::join_room(std::string name) {
    if (!can_enter_room("join room")) return false;
    // Kept so that the failure puts the client back where it was: a join tried from JoinedLobby
    // ends in JoinedLobby again.
    const ClientState before = state_;
    state_ = ClientState::Joining;
    post([this, before, name = std::move(name)] {
        state_ = before;
        join_room_failed.emit(ErrorCode::RoomNotFound,
                              "offline: no room named " + json_quote(name));
    });
    return true;
}

bool OfflineNetClient::join_random_room() {
    if (!can_enter_room("join random room")) return false;
    const ClientState before = state_;
    state_ = ClientState::Joining;
    post([this, before] {
        state_ = before;
        join_random_failed.emit(ErrorCode::NoRoomAvailable, "offline: no open room to join");
    });
    return true;
}

bool OfflineNetClient::leave_room() {
    if (state_ != ClientState::Joined) return false;
    state_ = ClientState::Leaving;
    post([this] {
        // The room stays until this runs, and is dropped before left_room so that handlers no
        // longer find it.
        drop_room();
        state_ = ClientState::ConnectedToMaster;
        left_room.emit();
    });
    return true;
}

// Properties --------------------------------------------------------------------------------

void OfflineNetClient::notify_player_change(const Player& player, PropertySet changed) {
    // Outside a room the new values are still stored, but there is no one to notify. An empty set
    // means the merge changed nothing.
    if (changed.empty() || !in_room()) return;
    // The record as it was right after this change, as a service's event would carry it.
    post([this, snapshot = player, changed = std::move(changed)] {
        player_properties_changed.emit(snapshot, changed);
    });
}

bool OfflineNetClient::set_local_player_properties(const PropertySet& changes) {
    Player& me = local_record();
    // The record is passed by reference and copied inside the call, after the merge, so the
    // snapshot holds the new values.
    notify_player_change(me, me.properties.merge(changes));
    return true;
}

bool OfflineNetClient::set_player_properties(PlayerRef player, const PropertySet& changes) {
    Player* p = player_to_write(player);
    if (!p) return false;
    notify_player_change(*p, p->properties.merge(changes));
    return true;
}

bool OfflineNetClient::set_room_properties(const PropertySet& changes) {
    Room* r = room_to_write();
    if (!r) return false;
    PropertySet changed = r->properties.merge(changes);
    if (!changed.empty()) {
        // Only the changed entries travel with the signal; a handler that reads the room sees its
        // current values, which may be newer.
        post([this, changed = std::move(changed)] { room_properties_changed.emit(changed); });
    }
    return true;
}

bool OfflineNetClient::set_room_open(bool open) {
    if (!in_room()) return false;
    room_->is_open = open;
    return true;
}

bool OfflineNetClient::set_room_visible(bool visible) {
    if (!in_room()) return false;
    room_->is_visible = visible;
    return true;
}

// Networked objects -------------------------------------------------------------------------

GameObject* OfflineNetClient::instantiate(std::string_view template_name, Vec3 position,
                                          Quat rotation) {
    if (!can_instantiate(template_name)) return nullptr;
    GameObject* made = nullptr;
    std::size_t views = 0;
    // One build around the world's own, so the views hold their ids and owner before any
    // component of the new object wakes up.
    world_.build([&] {
        made = world_.instantiate(template_name, position, rotation);
        if (made) views = assign_views(*made, local_player().actor_number, nullptr, nullptr).size();
    });
    // This only warns: the object is still returned, and views found on its children keep the ids
    // they were given.
    if (made && !made->get_component<NetworkView>()) {
        log::warning("template " + std::string(template_name) +
                     " has no network view on its root (" + std::to_string(views) + " below it)");
    }
    return made;
}

bool OfflineNetClient::destroy(GameObject& object) {
    if (!view_to_destroy(object)) return false;
    world_.destroy(object);
    return true;
}

bool OfflineNetClient::destroy_all() {
    if (!can_destroy_all()) return false;
    destroy_network_objects();
    return true;
}

void OfflineNetClient::send_rpc(int view_id, std::string_view name, RpcTarget target,
                                std::span<const NetValue> params) {
    // Not queued: the call runs before send_rpc returns, so a handler may run in the middle of the
    // sender's own code.
    if (!can_send_rpc(name)) return;
    // Nobody else is here; a buffered call has nobody to wait for either.
    run_rpc_here(view_id, name, target, params);
}

// Clock, scenes -----------------------------------------------------------------------------

double OfflineNetClient::server_time() const {
    // If the clock read 50 at construction and reads 52.5 now, the result is 100002.5.
    return kClockStart + (clock_() - clock_origin_);
}

void OfflineNetClient::load_level(const std::string& scene) {
    if (scene_exists(scene)) load_scene_held(scene);
}

}  // namespace manja::net
