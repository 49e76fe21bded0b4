// What travels between the players of a room: remote calls, network-created objects, their
// streamed state and the scene the master client loads.

#include <algorithm>

#include "server/service.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

// Checks run from cheap to costly and each one returns before anything is encoded. Once they pass,
// the event is encoded once into out_, and those bytes serve for the size limits, the relay to the
// room and the kept copy.
void Service::relay_call(Session& s, std::span<const std::uint8_t> bytes) {
    const std::optional<RpcView> m = read_rpc(bytes, &why_);
    if (!m) return malformed(s, why_);
    if (!in_room(s, "a remote call")) return;
    // A lambda, so the text is built only when a call is refused and the normal path makes no
    // string.
    auto named = [&] { return "call " + std::string(m->name); };
    if (refused(s, name_problem("call name", m->name))) return;
    if (m->view_id <= 0) return error(s, ErrorCode::InvalidRequest, named() + " names no view");
    const Limits& l = config_.limits;
    if (m->param_count > l.max_params) {
        return error(s, ErrorCode::LimitExceeded,
                     named() + " has " + std::to_string(m->param_count) +
                         " parameters; the limit is " + std::to_string(l.max_params));
    }
    if (m->longest_text > l.max_text_bytes) {
        return error(s, ErrorCode::LimitExceeded,
                     "text of " + std::to_string(m->longest_text) + " bytes in " + named() +
                         "; the limit is " + std::to_string(l.max_text_bytes));
    }
    RoomState& room = *s.room;
    // Ids below kViewIdsPerActor pass without a lookup: view 7 is accepted as it stands, while
    // 2001 must be in view_owner, which Instantiate fills and destroying empties.
    const int view_id = m->view_id;
    // A call goes through one of the scene's own views or a view of an object in this room.
    if (view_id >= kViewIdsPerActor && !room.view_owner.contains(view_id)) {
        ++stats_.refused_writes;
        return error(s, ErrorCode::InvalidRequest,
                     named() + " names view " + std::to_string(view_id) +
                         ", which is neither a scene view nor a view of an object in this room");
    }
    const bool buffered = m->target == net::RpcTarget::AllBuffered;
    // From here until keep_call, out_ must stay untouched: send() and send_room() encode into the
    // same buffer, so sending another event in between would change what is relayed and kept.
    encode_rpc_event(s.actor, *m, out_);
    std::optional<Problem> not_kept;
    if (buffered) {
        // Three limits in turn: the room's number of calls, the room's bytes, then the memory
        // budget. Hitting one does not stop the call; it is still relayed, and the sender is told
        // it was not kept.
        if (room.buffered.size() >= l.max_buffered_calls) {
            not_kept = Problem{ErrorCode::LimitExceeded, "the room keeps at most " +
                                                             std::to_string(l.max_buffered_calls) +
                                                             " buffered calls"};
        } else if (room.buffered_bytes + out_.size() > l.max_buffered_bytes) {
            not_kept = Problem{ErrorCode::LimitExceeded, "the room keeps at most " +
                                                             std::to_string(l.max_buffered_bytes) +
                                                             " bytes of buffered calls"};
        } else {
            not_kept = budget_problem(out_.size(), "no more calls are kept");
        }
    }
    // The sender ran calls to everyone itself; only the others hear it from here. A late
    // joiner still catching up gets a kept call in its place in the buffer.
    const bool keep = buffered && !not_kept;
    // With keep false, a late joiner is not skipped, because a call that is not in the buffer
    // could reach it no other way.
    send_encoded_room(room, kReliableChannel, s.id, keep);
    if (keep) return keep_call(room, s.actor, view_id);
    if (not_kept) {
        error(s, not_kept->code, not_kept->message + "; " + named() + " was sent but not kept");
    }
}

// Expects out_ to hold the event just relayed. Sequence numbers only grow and calls are appended,
// so the buffer stays sorted by seq, which pump_replay's binary search needs. The room's and the
// service's byte counts rise together here and fall together in drop_buffered_if.
void Service::keep_call(RoomState& room, int sender, int view_id) {
    room.buffered.push_back(BufferedCall{room.next_call_seq++, sender, view_id, out_});
    room.buffered_bytes += out_.size();
    buffered_bytes_ += out_.size();
}

// Sends one stretch of the buffer and remembers where to resume. The place is kept as a sequence
// number, not an index, since calls may be dropped between two stretches: with 4, 5 and 9 left and
// replay_next at 6, it resumes at 9.
void Service::pump_replay(Session& s) {
    if (!s.replaying) return;
    if (!s.room) return stop_replay(s);
    const std::vector<BufferedCall>& calls = s.room->buffered;
    auto it =
        std::lower_bound(calls.begin(), calls.end(), s.replay_next,
                         [](const BufferedCall& c, std::uint64_t seq) { return c.seq < seq; });
    const std::size_t window = config_.limits.replay_window_bytes;
    std::size_t queued = transport_.queued_bytes(s.id);
    // The queue is tested before a call is sent, so the last one may overshoot: with a window of
    // 1000 and 900 queued, a 300-byte call still goes out, and the loop stops at 1200.
    for (; it != calls.end() && queued < window; ++it) {
        // Advanced before the sender test, so skipped calls count as passed too.
        s.replay_next = it->seq + 1;
        // Its own calls, made since it joined, it has run already.
        if (it->sender == s.actor) continue;
        transport_.send(s.id, kReliableChannel, it->event);
        queued += it->event.size();
    }
    // Reaching the end makes the session an ordinary recipient. If the window stopped the loop
    // earlier, it stays in replay and a later call goes on from replay_next.
    if (it == calls.end()) stop_replay(s);
}

// The flag and the entry in replaying_ change together, and a second call does nothing. As this
// erases from replaying_, and pump_replay calls it, a loop over that list must allow for it
// shrinking.
void Service::stop_replay(Session& s) {
    if (!s.replaying) return;
    s.replaying = false;
    std::erase(replaying_, s.id);
}

// Everything is checked before the room is changed, so a refusal leaves nothing to undo.
void Service::handle(Session& s, request::Instantiate& m) {
    if (!in_room(s, "a network-created object")) return;
    if (refused(s, name_problem("template name", m.template_name))) return;
    RoomState& room = *s.room;
    const Limits& l = config_.limits;
    // An empty list has to be refused here, because front() below needs at least one id.
    if (m.view_ids.empty() || m.view_ids.size() > l.max_views_per_object) {
        return error(s, ErrorCode::LimitExceeded,
                     "an object needs 1 to " + std::to_string(l.max_views_per_object) + " views");
    }
    // View ids are the owner's: actor × 1000 + 1..999, none in use.
    constexpr int kSpan = kViewIdsPerActor;
    for (std::size_t i = 0; i < m.view_ids.size(); ++i) {
        const int id = m.view_ids[i];
        // For player 2, 2001 to 2999 pass; 2000 fails the remainder test and 3001 the division.
        if (id <= 0 || id / kSpan != s.actor || id % kSpan == 0) {
            return error(s, ErrorCode::NotAllowed,
                         "view id " + std::to_string(id) + " is not player " +
                             std::to_string(s.actor) + "'s to give");
        }
        // The search covers only the ids before position i, which catches an id listed twice in
        // one request; view_owner knows just those already given out.
        if (room.view_owner.contains(id) ||
            std::find(m.view_ids.begin(), m.view_ids.begin() + i, id) != m.view_ids.begin() + i) {
            return error(s, ErrorCode::InvalidRequest,
                         "view id " + std::to_string(id) + " is in use");
        }
    }
    const auto owned = static_cast<std::size_t>(
        std::count_if(room.objects.begin(), room.objects.end(),
                      [&](const auto& entry) { return entry.second.owner == s.actor; }));
    // Tested before the new object is added, hence >=: with a limit of 5, a player owning 5 is
    // refused a sixth.
    if (owned >= l.max_objects_per_client) {
        return error(s, ErrorCode::LimitExceeded,
                     "a player may own at most " + std::to_string(l.max_objects_per_client) +
                         " network-created objects");
    }
    // The first id becomes the root: the key in room.objects, and the id by which the object is
    // destroyed and its state is streamed. view_owner maps each of its ids, the root included, to
    // that key.
    const int root = m.view_ids.front();
    for (int id : m.view_ids) room.view_owner[id] = root;
    NetObject& object = room.objects[root];
    // The stored object takes copies first, because the event below moves the name and ids out of
    // the request.
    object = NetObject{s.actor, m.template_name, m.position, m.rotation, m.view_ids};
    send_room(room,
              event::Instantiated{s.actor, std::move(m.template_name), m.position, m.rotation,
                                  std::move(m.view_ids)},
              s.id);
}

void Service::destroy_object(RoomState& room, int root_view, SessionId except) {
    const auto it = room.objects.find(root_view);
    if (it == room.objects.end()) return;
    // The ids are moved out before the erase, which ends the object's life; both steps below still
    // need them.
    const std::vector<int> views = std::move(it->second.view_ids);
    room.objects.erase(it);
    for (int id : views) room.view_owner.erase(id);
    // Kept calls through these views go too, or a late joiner would be replayed calls on an object
    // that is gone.
    drop_buffered_if(room, [&](const BufferedCall& c) {
        return std::find(views.begin(), views.end(), c.view_id) != views.end();
    });
    send_room(room, event::Destroyed{root_view}, except);
}

void Service::handle(Session& s, request::Destroy& m) {
    if (!in_room(s, "destroying an object")) return;
    RoomState& room = *s.room;
    // Only a root id is found: for an object with views 2001 and 2002, a request naming 2002 is
    // refused.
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
    // Must run before view_owner is cleared, since the test reads it; afterwards no call would
    // match. Calls on scene views are not in that map and stay buffered.
    drop_buffered_if(room,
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
    // Copied before the event moves the name out, and set before update_state_bytes so that it
    // sees the new scene.
    room.level = m.scene;
    update_state_bytes(room);
    send_room(room, event::LoadLevel{std::move(m.scene)}, s.id);
}

// Filters a message down to the sender's own objects, then either relays the rest at once or,
// under overload, hands it to hold_states. Entries that do not match are dropped without an error.
void Service::relay_states(Session& s, std::span<const std::uint8_t> bytes) {
    if (!read_object_states(bytes, states_in_, &why_)) return malformed(s, why_);
    // State that was on its way when the player left is simply late.
    if (!s.room) return;
    RoomState& room = *s.room;
    if (states_in_.size() > config_.limits.max_objects_per_client) {
        return error(s, ErrorCode::LimitExceeded, "too many object states in one message");
    }
    // Only the owner moves an object; other entries are dropped.
    states_kept_.clear();
    for (const StateView& v : states_in_) {
        // The lookup is by root id, so a state naming another view of an object is dropped as
        // well.
        const auto it = room.objects.find(v.state.view_id);
        if (it == room.objects.end() || it->second.owner != s.actor) continue;
        // Stored before the overload test, so the room's own copy is current even while the relay
        // waits.
        it->second.position = v.state.position;
        it->second.rotation = v.state.rotation;
        states_kept_.push_back(v);
    }
    if (states_kept_.empty()) return;
    if (overloaded_) {
        states_held_.clear();
        for (const StateView& v : states_kept_) states_held_.push_back(v.state);
        return hold_states(s, states_held_);
    }
    encode_states_event(s.actor, clock_.now_us(), states_kept_, out_);
    send_encoded_room(room, kStateChannel, s.id);
}

// Keeps one state per view, the latest. Callers must pass at least one state: a session is listed
// when its held list is empty, so an empty call would list it again on the next.
void Service::hold_states(Session& s, const std::vector<ObjectState>& states) {
    if (s.held_states.empty()) holding_states_.push_back(s.id);
    for (const ObjectState& st : states) {
        // At most max_objects_per_client entries: a short walk.
        auto held = std::find_if(s.held_states.begin(), s.held_states.end(),
                                 [&](const ObjectState& h) { return h.view_id == st.view_id; });
        if (held == s.held_states.end()) {
            s.held_states.push_back(st);
        } else {
            *held = st;
            // Counts replaced states only: three for one view between two flushes leave the last
            // and add 2.
            ++stats_.shed_states;
        }
    }
}

void Service::set_overloaded(bool overloaded) {
    if (overloaded_ == overloaded) return;
    overloaded_ = overloaded;
    // Flushed as soon as the load is over, since new states are relayed directly from now on and
    // an older held one sent later would overwrite them at the receivers.
    if (!overloaded) flush_held_states();
}

// Sends one event per listed session, stamped with the time of the flush rather than of arrival.
// Sessions that are gone are passed over, and states of a player no longer in a room are
// discarded.
void Service::flush_held_states() {
    for (SessionId id : holding_states_) {
        Session* s = session(id);
        if (!s || s->held_states.empty()) continue;
        if (s->room) {
            // Lent to the event and taken back, so the held list keeps its capacity.
            event::ObjectStates e{s->actor, clock_.now_us(), std::move(s->held_states)};
            encode(e, out_);
            send_encoded_room(*s->room, kStateChannel, s->id);
            s->held_states = std::move(e.states);
        }
        // Emptying the list also lets hold_states list the session again next time.
        s->held_states.clear();
    }
    holding_states_.clear();
}

}  // namespace manja::server
