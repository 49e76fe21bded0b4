/*
 * Holds client state and the checks made before a request: outside the state they need, the guards
 * log and refuse with false or null. The local player's record is local_ outside a room and an
 * entry of the room's player list inside one; drop_room carries name and properties back.
 * Networked objects get their view ids here, and remote calls find their target by such an id. A
 * held scene load stops the queue until that scene has loaded.
 */
#include "platform/net/client_core.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {

ClientCore::ClientCore(World& world) : world_(world) {
    local_.is_local = true;
    // Resumes the queue only for the awaited scene; loading another one leaves it stopped.
    scene_subscription_ = world_.scenes().scene_loaded().subscribe([this](const std::string& s) {
        if (held_for_scene_ && *held_for_scene_ == s) {
            held_for_scene_.reset();
            queue_running_ = true;
        }
    });
}

ClientCore::~ClientCore() {
    // The callback captures this, so it must not outlive the object. The service entry is cleared
    // only if it still points here, which keeps a replacement client registered.
    world_.scenes().scene_loaded().unsubscribe(scene_subscription_);
    if (world_.services().find<NetClient>() == this) world_.services().provide<NetClient>(nullptr);
}

const Player& ClientCore::local_player() const {
    if (room_) {
        for (const Player& p : room_->players) {
            if (p.is_local) return p;
        }
    }
    return local_;
}

Player& ClientCore::local_record() {
    // The cast reuses the const search; both possible results, local_ and a room player, belong to
    // this non-const object.
    return const_cast<Player&>(std::as_const(*this).local_player());
}

int ClientCore::server_timestamp() const {
    // At 2147483.648 seconds this is 2147483648 ms, which the casts below turn into -2147483648.
    const auto ms = static_cast<std::int64_t>(std::floor(server_time() * 1000.0));
    // The service's form: milliseconds in 32 bits, wrapping around.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

// Request checks ----------------------------------------------------------------------------

bool ClientCore::begin_connect(std::string app_version, std::string nick_name) {
    // The nick name is stored even when the connect is refused; the version is taken only when
    // disconnected.
    local_record().nick_name = std::move(nick_name);
    if (state_ != ClientState::Disconnected) return false;
    app_version_ = std::move(app_version);
    state_ = ClientState::Connecting;
    return true;
}

bool ClientCore::can_enter_room(std::string_view request) const {
    if (state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby) {
        return true;
    }
    log::warning(std::string(request) + " refused while " + std::string(state_name(state_)));
    return false;
}

Player* ClientCore::player_to_write(PlayerRef player) {
    if (!in_room()) {
        log::warning("player properties not set: not in a room");
        return nullptr;
    }
    Player* p = room_->find_player(player.actor_number);
    if (!p) {
        log::warning("player properties not set: no player " + std::to_string(player.actor_number) +
                     " in the room");
    }
    return p;
}

Room* ClientCore::room_to_write() {
    if (!in_room()) {
        log::warning("room properties not set: not in a room");
        return nullptr;
    }
    return &*room_;
}

bool ClientCore::can_instantiate(std::string_view template_name) const {
    if (in_room()) return true;
    log::error("cannot network-create " + std::string(template_name) + ": not in a room");
    return false;
}

bool ClientCore::can_send_rpc(std::string_view name) const {
    if (in_room()) return true;
    log::warning("rpc " + std::string(name) + " not sent: not in a room");
    return false;
}

bool ClientCore::can_destroy_all() const {
    if (is_master_client()) return true;
    log::warning("only the master client destroys every networked object");
    return false;
}

NetworkView* ClientCore::view_to_destroy(GameObject& object) const {
    NetworkView* view = object.get_component<NetworkView>();
    if (!view) {
        log::warning("cannot network-destroy " + object.name() + ": it has no network view");
    }
    return view;
}

bool ClientCore::scene_exists(const std::string& scene) const {
    if (world_.scenes().has_scene(scene)) return true;
    log::error("no scene named " + scene);
    return false;
}

// Remote calls and networked objects --------------------------------------------------------

void ClientCore::run_rpc_here(int view_id, std::string_view name, RpcTarget target,
                              std::span<const NetValue> params) {
    // Others leaves out the sender; any other target also runs here, directly, with the local
    // player as sender.
    if (target == RpcTarget::Others) return;
    if (NetworkView* view = find_view(view_id)) {
        view->receive_rpc(name, local_player().ref(), params);
    } else {
        log::warning("rpc " + std::string(name) + ": no view " + std::to_string(view_id));
    }
}

// Numbers an object's own views first, then its children's, depth first. Without ids each view
// gets a newly allocated one; with ids they are used up in this walk order, so the list must have
// been made in the same order. The recursion shares next, which must not be null then. Ids {7, 8}
// for three views give the third 0.
std::vector<int> ClientCore::assign_views(GameObject& object, int owner,
                                          const std::vector<int>* ids, std::size_t* next) {
    std::vector<int> out;
    for (NetworkView* v : object.get_components<NetworkView>()) {
        int id = 0;
        if (!ids) {
            id = allocate_view_id(owner);
        } else if (*next < ids->size()) {
            id = (*ids)[(*next)++];
        }
        v->set_view_id(id);
        v->set_owner_actor(owner);
        v->set_network_created(true);
        out.push_back(id);
    }
    for (Transform* child : object.transform().children()) {
        const auto more = assign_views(child->game_object(), owner, ids, next);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

int ClientCore::allocate_view_id(int owner) {
    constexpr int span = NetworkView::kViewIdsPerActor - 1;
    for (int tries = 0; tries < span; ++tries) {
        // The serial runs from 1 to span and then starts again at 1. All owners share it, and ids
        // still in use are skipped, for at most span tries.
        next_view_serial_ = next_view_serial_ % span + 1;
        const int id = owner * NetworkView::kViewIdsPerActor + next_view_serial_;
        if (!view_id_taken(id)) return id;
    }
    log::error("no free view id for actor " + std::to_string(owner));
    return 0;
}

bool ClientCore::view_id_taken(int id) const {
    return views().id_in_use(id);
}

void ClientCore::drop_room() {
    if (!room_) return;
    destroy_network_objects();
    // Name and properties go back to local_ before the reset destroys the room's player records;
    // actor number and master role end with the room.
    const Player me = local_player();
    local_.nick_name = me.nick_name;
    local_.properties = me.properties;
    local_.actor_number = 0;
    local_.is_master_client = false;
    room_.reset();
}

void ClientCore::destroy_network_objects() {
    for (NetworkView* v : world_.find_objects_of_type<NetworkView>(true)) {
        if (v->network_created()) world_.destroy(v->game_object());
    }
}

void ClientCore::load_scene_held(const std::string& scene) {
    // The hold is set before the load, so a scene_loaded signal raised during that call already
    // finds it.
    held_for_scene_ = scene;
    queue_running_ = false;
    world_.scenes().load(scene);
}

}  // namespace manja::net
