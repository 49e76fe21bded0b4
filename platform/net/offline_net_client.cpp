#include "platform/net/offline_net_client.hpp"

#include <chrono>
#include <cmath>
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
    : world_(world), clock_(clock ? std::move(clock) : Clock(steady_seconds)) {
    clock_origin_ = clock_();
    local_.is_local = true;
    scene_subscription_ = world_.scenes().scene_loaded().subscribe([this](const std::string& s) {
        if (held_for_scene_ && *held_for_scene_ == s) {
            held_for_scene_.reset();
            queue_running_ = true;
        }
    });
}

OfflineNetClient::~OfflineNetClient() {
    world_.scenes().scene_loaded().unsubscribe(scene_subscription_);
    if (world_.services().find<NetClient>() == this) world_.services().provide<NetClient>(nullptr);
}

const Player& OfflineNetClient::local_player() const {
    if (room_) {
        if (const Player* p = room_->find_player(kLocalActor)) return *p;
    }
    return local_;
}

Player& OfflineNetClient::local_record() {
    if (room_) {
        if (Player* p = room_->find_player(kLocalActor)) return *p;
    }
    return local_;
}

void OfflineNetClient::post(std::function<void()> deliver) {
    queue_.push_back({next_seq_++, std::move(deliver)});
}

void OfflineNetClient::service() {
    // What a handler causes waits for the next call, like anything a real service sends.
    const std::uint64_t end = next_seq_;
    while (queue_running_ && !queue_.empty() && queue_.front().seq < end) {
        std::function<void()> deliver = std::move(queue_.front().deliver);
        queue_.pop_front();
        deliver();
    }
}

// Connection and lobby ----------------------------------------------------------------------

bool OfflineNetClient::connect(std::string app_version, std::string nick_name) {
    local_record().nick_name = std::move(nick_name);
    if (state_ != ClientState::Disconnected) return false;
    app_version_ = std::move(app_version);
    state_ = ClientState::Connecting;
    post([this] {
        state_ = ClientState::ConnectedToMaster;
        connected_to_master.emit();
    });
    return true;
}

void OfflineNetClient::disconnect() {
    if (state_ == ClientState::Disconnected) return;
    const bool had_room = room_.has_value();
    queue_.clear();  // answers still on their way are lost with the connection
    drop_room();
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

bool OfflineNetClient::can_enter_room(std::string_view request) const {
    if (state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby) {
        return true;
    }
    log::warning(std::string(request) + " refused while " + std::string(state_name(state_)));
    return false;
}

bool OfflineNetClient::create_room(std::string name, RoomOptions options) {
    if (!can_enter_room("create room")) return false;
    if (name.empty()) {
        post([this] { create_room_failed.emit(ErrorCode::InvalidRequest, "room name is empty"); });
        return true;
    }
    state_ = ClientState::Joining;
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
        Player me = local_;
        me.actor_number = kLocalActor;
        me.is_master_client = true;
        me.is_local = true;
        r.players.push_back(std::move(me));
        room_ = std::move(r);
        state_ = ClientState::Joined;
        created_room.emit();
        joined_room.emit();
    });
    return true;
}

bool OfflineNetClient::join_room(std::string name) {
    if (!can_enter_room("join room")) return false;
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
        drop_room();
        state_ = ClientState::ConnectedToMaster;
        left_room.emit();
    });
    return true;
}

void OfflineNetClient::drop_room() {
    if (!room_) return;
    destroy_network_objects();
    if (const Player* me = room_->find_player(kLocalActor)) {
        local_.nick_name = me->nick_name;
        local_.properties = me->properties;
    }
    local_.actor_number = 0;
    local_.is_master_client = false;
    room_.reset();
}

// Properties --------------------------------------------------------------------------------

void OfflineNetClient::notify_player_change(const Player& player, PropertySet changed) {
    if (changed.empty() || !in_room()) return;
    // The record as it was right after this change, as a service's event would carry it.
    post([this, snapshot = player, changed = std::move(changed)] {
        player_properties_changed.emit(snapshot, changed);
    });
}

bool OfflineNetClient::set_local_player_properties(const PropertySet& changes) {
    Player& me = local_record();
    notify_player_change(me, me.properties.merge(changes));
    return true;
}

bool OfflineNetClient::set_player_properties(PlayerRef player, const PropertySet& changes) {
    if (!in_room()) {
        log::warning("player properties not set: not in a room");
        return false;
    }
    Player* p = room_->find_player(player.actor_number);
    if (!p) {
        log::warning("player properties not set: no player " + std::to_string(player.actor_number) +
                     " in the room");
        return false;
    }
    notify_player_change(*p, p->properties.merge(changes));
    return true;
}

bool OfflineNetClient::set_room_properties(const PropertySet& changes) {
    if (!in_room()) {
        log::warning("room properties not set: not in a room");
        return false;
    }
    PropertySet changed = room_->properties.merge(changes);
    if (!changed.empty()) {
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
    if (!in_room()) {
        log::error("cannot network-create " + std::string(template_name) + ": not in a room");
        return nullptr;
    }
    GameObject* made = nullptr;
    int views = 0;
    // One build around the world's own, so the views hold their ids and owner before any
    // component of the new object wakes up.
    world_.build([&] {
        made = world_.instantiate(template_name, position, rotation);
        if (made) views = assign_views(*made, local_player().actor_number);
    });
    if (made && !made->get_component<NetworkView>()) {
        log::warning("template " + std::string(template_name) +
                     " has no network view on its root (" + std::to_string(views) + " below it)");
    }
    return made;
}

int OfflineNetClient::assign_views(GameObject& object, int owner) {
    int count = 0;
    for (NetworkView* v : object.get_components<NetworkView>()) {
        v->set_view_id(allocate_view_id(owner));
        v->set_owner_actor(owner);
        v->set_network_created(true);
        ++count;
    }
    for (Transform* child : object.transform().children()) {
        count += assign_views(child->game_object(), owner);
    }
    return count;
}

int OfflineNetClient::allocate_view_id(int owner) {
    constexpr int span = NetworkView::kViewIdsPerActor - 1;
    for (int tries = 0; tries < span; ++tries) {
        next_view_serial_ = next_view_serial_ % span + 1;
        const int id = owner * NetworkView::kViewIdsPerActor + next_view_serial_;
        if (!views().id_in_use(id)) return id;
    }
    log::error("no free view id for actor " + std::to_string(owner));
    return 0;
}

bool OfflineNetClient::destroy(GameObject& object) {
    if (!object.get_component<NetworkView>()) {
        log::warning("cannot network-destroy " + object.name() + ": it has no network view");
        return false;
    }
    world_.destroy(object);
    return true;
}

bool OfflineNetClient::destroy_all() {
    if (!is_master_client()) {
        log::warning("only the master client destroys every networked object");
        return false;
    }
    destroy_network_objects();
    return true;
}

void OfflineNetClient::destroy_network_objects() {
    for (NetworkView* v : world_.find_objects_of_type<NetworkView>(true)) {
        if (v->network_created()) world_.destroy(v->game_object());
    }
}

void OfflineNetClient::send_rpc(int view_id, std::string_view name, RpcTarget target,
                                std::span<const NetValue> params) {
    if (!in_room()) {
        log::warning("rpc " + std::string(name) + " not sent: not in a room");
        return;
    }
    // Nobody else is here; a buffered call has nobody to wait for either.
    if (target == RpcTarget::Others) return;
    NetworkView* view = find_view(view_id);
    if (!view) {
        log::warning("rpc " + std::string(name) + ": no view " + std::to_string(view_id));
        return;
    }
    view->receive_rpc(name, local_player().ref(), params);
}

// Clock, scenes -----------------------------------------------------------------------------

double OfflineNetClient::server_time() const {
    return kClockStart + (clock_() - clock_origin_);
}

int OfflineNetClient::server_timestamp() const {
    const auto ms = static_cast<std::int64_t>(std::floor(server_time() * 1000.0));
    // The service's form: milliseconds in 32 bits, wrapping around.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

void OfflineNetClient::load_level(const std::string& scene) {
    if (!world_.scenes().has_scene(scene)) {
        log::error("no scene named " + scene);
        return;
    }
    // Nothing meant for the new scene may reach the old one.
    held_for_scene_ = scene;
    queue_running_ = false;
    world_.scenes().load(scene);
}

}  // namespace manja::net
