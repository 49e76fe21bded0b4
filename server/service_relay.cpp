// What travels between the players of a room: remote calls, network-created objects, their
// streamed state and the scene the master client loads.

#include <algorithm>

#include "server/service.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

void Service::handle(Session& s, request::Rpc& m) {
    if (!in_room(s, "a remote call")) return;
    if (refused(s, name_problem("call name", m.name))) return;
    if (m.view_id <= 0) {
        return error(s, ErrorCode::InvalidRequest, "call " + m.name + " names no view");
    }
    if (m.params.size() > config_.limits.max_params) {
        return error(s, ErrorCode::LimitExceeded,
                     "call " + m.name + " has " + std::to_string(m.params.size()) +
                         " parameters; the limit is " + std::to_string(config_.limits.max_params));
    }
    for (const net::NetValue& v : m.params) {
        if (refused(s, value_problem(v, "call " + m.name))) return;
    }
    RoomState& room = *s.room;
    const net::RpcTarget target = m.target;
    const int view_id = m.view_id;
    event::Rpc relayed{s.actor, view_id, std::move(m.name), std::move(m.params)};
    encode(relayed, out_);
    // The sender ran calls to everyone itself; only the others hear it from here.
    send_encoded_room(room, kReliableChannel, s.id);
    if (target != net::RpcTarget::AllBuffered) return;
    if (room.buffered.size() >= config_.limits.max_buffered_calls) {
        return error(s, ErrorCode::LimitExceeded,
                     "the room keeps at most " + std::to_string(config_.limits.max_buffered_calls) +
                         " buffered calls; call " + relayed.name + " was sent but not kept");
    }
    room.buffered.push_back(BufferedCall{s.actor, view_id, out_});
}

void Service::handle(Session& s, request::Instantiate& m) {
    if (!in_room(s, "a network-created object")) return;
    if (refused(s, name_problem("template name", m.template_name))) return;
    RoomState& room = *s.room;
    const Limits& l = config_.limits;
    if (m.view_ids.empty() || m.view_ids.size() > l.max_views_per_object) {
        return error(s, ErrorCode::LimitExceeded,
                     "an object needs 1 to " + std::to_string(l.max_views_per_object) + " views");
    }
    // View ids are the owner's: actor × 1000 + 1..999, none in use.
    constexpr int kSpan = 1000;
    for (std::size_t i = 0; i < m.view_ids.size(); ++i) {
        const int id = m.view_ids[i];
        if (id <= 0 || id / kSpan != s.actor || id % kSpan == 0) {
            return error(s, ErrorCode::NotAllowed,
                         "view id " + std::to_string(id) + " is not player " +
                             std::to_string(s.actor) + "'s to give");
        }
        if (room.view_owner.contains(id) ||
            std::find(m.view_ids.begin(), m.view_ids.begin() + i, id) != m.view_ids.begin() + i) {
            return error(s, ErrorCode::InvalidRequest,
                         "view id " + std::to_string(id) + " is in use");
        }
    }
    const auto owned = static_cast<std::size_t>(
        std::count_if(room.objects.begin(), room.objects.end(),
                      [&](const auto& entry) { return entry.second.owner == s.actor; }));
    if (owned >= l.max_objects_per_client) {
        return error(s, ErrorCode::LimitExceeded,
                     "a player may own at most " + std::to_string(l.max_objects_per_client) +
                         " network-created objects");
    }
    const int root = m.view_ids.front();
    for (int id : m.view_ids) room.view_owner[id] = root;
    NetObject& object = room.objects[root];
    object = NetObject{s.actor, m.template_name, m.position, m.rotation, m.view_ids};
    send_room(room,
              event::Instantiated{s.actor, std::move(m.template_name), m.position, m.rotation,
                                  std::move(m.view_ids)},
              s.id);
}

void Service::destroy_object(RoomState& room, int root_view, SessionId except) {
    const auto it = room.objects.find(root_view);
    if (it == room.objects.end()) return;
    const std::vector<int> views = std::move(it->second.view_ids);
    room.objects.erase(it);
    for (int id : views) room.view_owner.erase(id);
    std::erase_if(room.buffered, [&](const BufferedCall& c) {
        return std::find(views.begin(), views.end(), c.view_id) != views.end();
    });
    send_room(room, event::Destroyed{root_view}, except);
}

void Service::handle(Session& s, request::Destroy& m) {
    if (!in_room(s, "destroying an object")) return;
    RoomState& room = *s.room;
    const auto it = room.objects.find(m.view_id);
    if (it == room.objects.end()) {
        return error(s, ErrorCode::InvalidRequest,
                     "no network-created object has root view " + std::to_string(m.view_id));
    }
    if (it->second.owner != s.actor) {
        return error(s, ErrorCode::NotAllowed,
                     "the object of view " + std::to_string(m.view_id) + " belongs to player " +
                         std::to_string(it->second.owner));
    }
    destroy_object(room, m.view_id, s.id);
}

void Service::handle(Session& s, request::DestroyAll&) {
    if (!in_room(s, "destroying every object")) return;
    RoomState& room = *s.room;
    if (room.master_actor != s.actor) {
        return error(s, ErrorCode::NotAllowed, "only the master client destroys every object");
    }
    std::erase_if(room.buffered,
                  [&](const BufferedCall& c) { return room.view_owner.contains(c.view_id); });
    room.objects.clear();
    room.view_owner.clear();
    send_room(room, event::DestroyedAll{}, s.id);
}

void Service::handle(Session& s, request::LoadLevel& m) {
    if (!in_room(s, "loading a scene")) return;
    if (refused(s, name_problem("scene name", m.scene))) return;
    RoomState& room = *s.room;
    if (room.master_actor != s.actor) {
        return error(s, ErrorCode::NotAllowed, "only the master client loads the room's scene");
    }
    room.level = m.scene;
    send_room(room, event::LoadLevel{std::move(m.scene)}, s.id);
}

void Service::handle(Session& s, request::ObjectStates& m) {
    // State that was on its way when the player left is simply late.
    if (!s.room) return;
    RoomState& room = *s.room;
    if (m.states.size() > config_.limits.max_objects_per_client) {
        return error(s, ErrorCode::LimitExceeded, "too many object states in one message");
    }
    // Only the owner moves an object; other entries are dropped.
    std::erase_if(m.states, [&](const ObjectState& st) {
        const auto it = room.objects.find(st.view_id);
        if (it == room.objects.end() || it->second.owner != s.actor) return true;
        it->second.position = st.position;
        it->second.rotation = st.rotation;
        return false;
    });
    if (m.states.empty()) return;
    encode(event::ObjectStates{s.actor, clock_.now_us(), std::move(m.states)}, out_);
    send_encoded_room(room, kStateChannel, s.id);
}

}  // namespace manja::server
