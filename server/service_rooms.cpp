// The lobby and the rooms: creating, joining, leaving, the master client, properties and
// the room list.

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "server/log_text.hpp"
#include "server/service.hpp"
#include "server/state_size.hpp"
#include "server/write_rules.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

namespace {

// What clients are told about a member. The session id is left out, so players know each other by
// actor number alone.
PlayerRecord record(const Member& m) {
    return PlayerRecord{m.actor, m.nick_name, m.properties};
}

// For names in the error texts sent to clients; the log lines here that name rooms and players go
// through log_quoted instead.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// Sizes ------------------------------------------------------------------------------------

std::optional<Service::Problem> Service::room_growth_problem(const RoomState& room,
                                                             std::size_t more) const {
    // A change that adds nothing passes even when the room is at its limit, so values can still be
    // replaced or shortened in a full room.
    if (more == 0) return std::nullopt;
    const std::size_t limit = config_.limits.max_room_state_bytes;
    // The total after the change may equal the limit: with 900 bytes held and a limit of 1000, 100
    // more pass and 101 are refused.
    if (room.state_bytes + more > limit) {
        return Problem{
            ErrorCode::LimitExceeded,
            "room " + quoted(room.name) + " would hold " + std::to_string(room.state_bytes + more) +
                " bytes of players and properties; the limit is " + std::to_string(limit)};
    }
    // After the room's own limit comes the budget for the server as a whole. Callers ask before
    // they change anything, because update_state_bytes() only counts and refuses nothing.
    return budget_problem(more, "room " + quoted(room.name) + " cannot grow");
}

std::optional<Service::Problem> Service::lobby_entry_problem(
    const net::PropertySet& held, const net::PropertySet& changes,
    const std::vector<std::string>& keys) const {
    // Measures the entry as it would stand after the write, so this has to be asked before the
    // changes are merged. Properties outside the lobby-visible keys cost nothing here.
    const std::size_t size = lobby_entry_size(held, changes, keys);
    const std::size_t limit = config_.limits.max_lobby_entry_bytes;
    if (size <= limit) return std::nullopt;
    return Problem{ErrorCode::LimitExceeded, "lobby-visible properties of " + std::to_string(size) +
                                                 " bytes; the limit is " + std::to_string(limit)};
}

// Recounts the whole room and swaps its old share of the server's total for the new one: a room
// growing from 300 to 420 bytes moves a total of 1000 to 1120. It must follow a change of members
// or custom properties, or later growth checks and the subtraction in remove_room() would use a
// stale count.
void Service::update_state_bytes(RoomState& room) {
    state_bytes_ -= room.state_bytes;
    room.state_bytes = room_state_size(room);
    state_bytes_ += room.state_bytes;
}

// Lobby ------------------------------------------------------------------------------------

void Service::leave_lobby(Session& s) {
    // Does nothing for a session outside the lobby, so enter() can call it without asking first.
    // The flag and the id in lobby_ have to change together.
    if (!s.in_lobby) return;
    s.in_lobby = false;
    std::erase(lobby_, s.id);
}

RoomListEntry Service::list_entry(const RoomState& room, bool removed) const {
    RoomListEntry e;
    e.name = room.name;
    e.player_count = static_cast<int>(room.members.size());
    e.max_players = room.settings.max_players;
    e.is_open = room.settings.is_open;
    e.is_visible = room.settings.is_visible;
    e.removed = removed;
    // A removal only takes a name off the list, so it carries no properties. A lobby-visible key
    // may name a property the room does not hold; such a key is skipped.
    if (!removed) {
        for (const std::string& key : room.settings.lobby_properties) {
            if (const net::NetValue* v = room.settings.custom_properties.find(key)) {
                e.properties.emplace_back(key, *v);
            }
        }
    }
    return e;
}

void Service::mark_dirty(RoomState& room) {
    // The cluster is told at each call, the lobby once per push: the flag keeps a room from
    // standing in dirty_ twice. dirty_ holds plain pointers, so a room must be taken out before it
    // is destroyed, as remove_room() does.
    cluster_note_change();
    if (room.dirty) return;
    room.dirty = true;
    dirty_.push_back(&room);
}

void Service::push_room_list() {
    if (dirty_.empty() && removed_.empty()) return;
    // Removals come first in the batch. If a room closes and another opens under the same name
    // before the push, the lobby reads the removal and then the new entry; the other way round,
    // the new room would vanish from the list.
    std::vector<RoomListEntry> changes = std::move(removed_);
    removed_.clear();
    for (RoomState* room : dirty_) {
        room->dirty = false;
        const bool now_listed = room->listable();
        // Compares the room with what the last push left. Listable now gives a full entry, listed
        // before but no longer listable gives a removal, and neither gives nothing, so changes in
        // a hidden room are not announced.
        if (now_listed || room->listed) changes.push_back(list_entry(*room, !now_listed));
        room->listed = now_listed;
    }
    dirty_.clear();
    send_lobby_pages(changes);
}

void Service::send_lobby_pages(std::vector<RoomListEntry>& changes) {
    // With nobody in the lobby the batch can be dropped, since a later JoinLobby is answered with
    // the whole list.
    if (lobby_.empty()) return;
    // Entries are moved out page by page, which leaves the caller's vector spent. If a page held
    // 50 rooms, 120 changes would go out as 50, 50 and 20. Each page is encoded once and the same
    // bytes go to the whole lobby.
    for (std::size_t i = 0; i < changes.size(); i += kRoomsPerListMessage) {
        event::RoomList list;
        const std::size_t end = std::min(changes.size(), i + kRoomsPerListMessage);
        list.rooms.assign(std::make_move_iterator(changes.begin() + i),
                          std::make_move_iterator(changes.begin() + end));
        encode(list, out_);
        transport_.send_many(lobby_, kReliableChannel, out_);
    }
}

void Service::handle(Session& s, request::JoinLobby&) {
    if (s.room)
        return error(s, ErrorCode::InvalidRequest, "the lobby cannot be joined from a room");
    // Joining again adds no second id, which would bring each page twice, but it is still answered
    // with a fresh list.
    if (!s.in_lobby) {
        s.in_lobby = true;
        lobby_.push_back(s.id);
    }
    send(s, event::LobbyJoined{});
    // The whole list, oldest room first, then the other servers'; an empty lobby still
    // answers with one empty list.
    std::vector<RoomListEntry> all;
    // Reads the rooms as they are now, including changes still waiting in dirty_. A newcomer may
    // therefore get the same room again with the next push.
    for (const auto& [age, room] : rooms_by_age_) {
        if (room->listable()) all.push_back(list_entry(*room, false));
    }
    cluster_list(all);
    event::RoomList list;
    for (std::size_t i = 0; i == 0 || i < all.size(); i += kRoomsPerListMessage) {
        const std::size_t end = std::min(all.size(), i + kRoomsPerListMessage);
        list.rooms.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                          std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
        send(s, list);
    }
}

void Service::handle(Session& s, request::LeaveLobby&) {
    leave_lobby(s);
    send(s, event::LobbyLeft{});
}

// Entering and leaving ---------------------------------------------------------------------

void Service::op_failed(Session& s, RoomOp op, ErrorCode code, std::string text) {
    // Refusals sent through here count under their error code; an answer that must stay out of
    // that count is sent directly.
    count_error(code);
    send(s, event::OpFailed{op, code, std::move(text)});
}

bool Service::can_enter(Session& s, RoomOp op) {
    if (!s.room) return true;
    op_failed(s, op, ErrorCode::InvalidRequest, "already in room " + quoted(s.room->name));
    return false;
}

bool Service::naming_refused(Session& s, RoomOp op) {
    // The wait belongs to the address, so sessions behind one address share it. It is rounded up
    // for the text: 0.2 seconds left reads as 1, not 0.
    const double wait = join_guard_.wait(s.ip, clock_.now_seconds());
    if (wait <= 0) return false;
    ++stats_.join_throttled;
    const Limits& l = config_.limits;
    // Counted as held back alone, not again among the limits.
    send(s, event::OpFailed{op, ErrorCode::LimitExceeded,
                            "too many joins by room name or code failed from this address (" +
                                std::to_string(l.join_failures) + " in " +
                                std::to_string(static_cast<int>(std::ceil(l.join_failure_window))) +
                                " s); rooms may be named again in " +
                                std::to_string(static_cast<int>(std::ceil(wait))) + " s"});
    return true;
}

void Service::naming_failed(Session& s) {
    // Records one failure against the address and logs only when the guard answers true, so
    // ordinary mistyped names do not fill the log.
    if (!join_guard_.failed(s.ip, clock_.now_seconds())) return;
    log::warning("joins by room name from " + s.ip + " held back for " +
                 std::to_string(static_cast<int>(std::ceil(config_.limits.join_lockout))) +
                 " s after " + std::to_string(config_.limits.join_failures) + " failed");
}

void Service::handle(Session& s, request::CreateRoom& m) {
    // The checks go from the request itself to the name, then to the limits and the size. No room
    // is stored and no count of the creator's rooms is raised until the last has passed, so a
    // refusal leaves nothing to undo.
    if (!can_enter(s, RoomOp::Create)) return;
    const Limits& l = config_.limits;
    RoomSettings& settings = m.settings;
    auto fail = [&](ErrorCode code, std::string text) {
        op_failed(s, RoomOp::Create, code, std::move(text));
    };
    if (overloaded_) {
        // Counted as shed alone, not again among the limits.
        ++stats_.shed_rooms;
        return send(s, event::OpFailed{RoomOp::Create, ErrorCode::LimitExceeded,
                                       "the server is busy and makes no new rooms for a moment; "
                                       "try again shortly or join a room that exists"});
    }
    if (m.name.empty()) return fail(ErrorCode::InvalidRequest, "room name is empty");
    if (auto p = name_problem("room name", m.name)) return fail(p->code, p->message);
    if (auto p = properties_problem(settings.custom_properties, nullptr)) {
        return fail(p->code, p->message);
    }
    if (auto p = properties_problem(m.player_properties, nullptr)) {
        return fail(p->code, p->message);
    }
    // Bounding the number of keys first also bounds the search for doubles below, which compares
    // each key with those before it.
    if (settings.lobby_properties.size() > l.max_properties) {
        return fail(ErrorCode::LimitExceeded, "too many lobby-visible keys");
    }
    for (std::size_t i = 0; i < settings.lobby_properties.size(); ++i) {
        const std::string& key = settings.lobby_properties[i];
        if (auto p = name_problem("a lobby-visible key", key)) return fail(p->code, p->message);
        // Searches only the keys before this one. For a, b, a the third key is found at position 0
        // instead of the search ending at position 2, so the request is refused. A double would be
        // sent and counted twice in the lobby entry.
        if (std::find(settings.lobby_properties.begin(), settings.lobby_properties.begin() + i,
                      key) != settings.lobby_properties.begin() + i) {
            return fail(ErrorCode::InvalidRequest, "lobby-visible key " + quoted(key) + " twice");
        }
    }
    if (auto p = lobby_entry_problem(settings.custom_properties, {}, settings.lobby_properties)) {
        return fail(p->code, p->message);
    }
    // "Taken" tells that a room exists as plainly as a join does.
    if (naming_refused(s, RoomOp::Create)) return;
    // The name must be free on this server and in the cluster. A taken name counts as a failed
    // naming, just like a join that finds no room.
    if (rooms_.contains(m.name) || cluster_holds(m.name)) {
        naming_failed(s);
        return fail(ErrorCode::RoomNameTaken, "a room named " + quoted(m.name) + " exists");
    }
    if (rooms_.size() >= l.max_rooms) {
        return fail(ErrorCode::LimitExceeded,
                    "the server holds its limit of " + std::to_string(l.max_rooms) + " rooms");
    }
    // Counts rooms that still exist: it is raised below and lowered in remove_room(), whether or
    // not the creator is still inside.
    if (s.rooms_created >= l.max_rooms_per_client) {
        return fail(ErrorCode::LimitExceeded, "a player may have created at most " +
                                                  std::to_string(l.max_rooms_per_client) +
                                                  " rooms that still exist");
    }
    {
        // The room as it would be with its creator in it.
        RoomState probe;
        // The settings are copied, not moved, because the real room takes them once this check has
        // passed. The whole size goes in as growth, so the creator's own entry is part of what is
        // tested.
        probe.name = m.name;
        probe.settings.custom_properties = settings.custom_properties;
        probe.settings.lobby_properties = settings.lobby_properties;
        const std::size_t size =
            room_state_size(probe) + member_size(s.nick_name, m.player_properties);
        if (auto p = room_growth_problem(probe, size)) return fail(p->code, p->message);
    }
    auto room = std::make_unique<RoomState>();
    room->name = m.name;
    room->age = next_age_++;
    room->settings = std::move(settings);
    room->creator = s.id;
    // The reference is taken before the pointer moves into rooms_. The room itself stays where it
    // is on the heap, so this reference, the pointer in rooms_by_age_ and the one each member's
    // session holds remain valid until remove_room().
    RoomState& r = *room;
    rooms_by_age_[r.age] = &r;
    rooms_.emplace(r.name, std::move(room));
    ++s.rooms_created;
    log::info("room " + log_quoted(r.name) + " created by " + log_quoted(s.nick_name));
    enter(s, r, std::move(m.player_properties), true);
}

void Service::handle(Session& s, request::JoinRoom& m) {
    if (!can_enter(s, RoomOp::Join)) return;
    if (auto p = properties_problem(m.player_properties, nullptr)) {
        return op_failed(s, RoomOp::Join, p->code, p->message);
    }
    // Asked before the lookup, so an address being held back gets the same answer whether or not
    // the room exists.
    if (naming_refused(s, RoomOp::Join)) return;
    const auto it = rooms_.find(m.name);
    if (it == rooms_.end()) {
        // True means the request has been dealt with through the cluster, so no failure is counted
        // or sent here.
        if (cluster_join_elsewhere(s, m)) return;
        naming_failed(s);
        return op_failed(s, RoomOp::Join, ErrorCode::RoomNotFound,
                         "no room named " + quoted(m.name));
    }
    RoomState& room = *it->second;
    // Closed and full rooms count as failed namings too, because the answer confirms that the name
    // exists. A refusal for size, further down, does not count.
    if (!room.settings.is_open) {
        naming_failed(s);
        return op_failed(s, RoomOp::Join, ErrorCode::RoomClosed,
                         "room " + quoted(m.name) + " is closed");
    }
    if (room.full()) {
        naming_failed(s);
        return op_failed(s, RoomOp::Join, ErrorCode::RoomFull,
                         "room " + quoted(m.name) + " is full (" +
                             std::to_string(room.members.size()) + " of " +
                             std::to_string(room.settings.max_players) + ")");
    }
    if (auto p = room_growth_problem(room, member_size(s.nick_name, m.player_properties))) {
        return op_failed(s, RoomOp::Join, p->code, p->message);
    }
    enter(s, room, std::move(m.player_properties), false);
}

void Service::handle(Session& s, request::JoinRandom& m) {
    if (!can_enter(s, RoomOp::JoinRandom)) return;
    if (auto p = properties_problem(m.player_properties, nullptr)) {
        return op_failed(s, RoomOp::JoinRandom, p->code, p->message);
    }
    // The oldest room with space fills first, so players meet rather than wait apart.
    const std::size_t size = member_size(s.nick_name, m.player_properties);
    // A room that could not hold this player's properties is passed over and the next one tried.
    // The properties are moved only on the way out of the loop, so they are intact for each room
    // tested. No name is given, so the naming guard plays no part.
    for (const auto& [age, room] : rooms_by_age_) {
        if (room->settings.is_open && room->settings.is_visible && !room->full() &&
            !room->members.empty() && !room_growth_problem(*room, size)) {
            return enter(s, *room, std::move(m.player_properties), false);
        }
    }
    if (cluster_random_elsewhere(s)) return;
    op_failed(s, RoomOp::JoinRandom, ErrorCode::NoRoomAvailable, "no open room to join");
}

void Service::enter(Session& s, RoomState& room, net::PropertySet props, bool created) {
    // Both callers have checked openness, space and size by now; nothing here can refuse. A
    // session leaves the lobby on entering, so it gets no more list pages.
    leave_lobby(s);
    Member member{s.id, room.next_actor++, s.nick_name, std::move(props)};
    s.room = &room;
    s.actor = member.actor;
    // Has to be asked before the newcomer is added, since the room is not empty afterwards.
    if (created || room.members.empty()) room.master_actor = member.actor;
    // Copied rather than moved, because the announcement to the room still reads it. Appending
    // keeps members in order of arrival, which leave() relies on to choose the next master.
    room.members.push_back(member);
    room.sessions.push_back(s.id);
    update_state_bytes(room);

    event::RoomJoined joined;
    joined.created = created;
    joined.local_actor = member.actor;
    joined.room.name = room.name;
    joined.room.settings = room.settings;
    joined.room.master_actor = room.master_actor;
    joined.room.level = room.level;
    // The newcomer is already among the members, so its snapshot includes itself. That is why
    // PlayerEntered goes out with its session id as the exception.
    for (const Member& m : room.members) joined.room.players.push_back(record(m));
    send(s, joined);
    send_room(room, event::PlayerEntered{record(member)}, s.id);

    // What a late joiner must see: the objects as they are now, then the kept calls in order,
    // as fast as its queue takes them.
    for (const auto& [root, object] : room.objects) {
        send(s, event::Instantiated{object.owner, object.template_name, object.position,
                                    object.rotation, object.view_ids});
    }
    // Replay starts at the oldest kept call, and the session stays in replaying_ for whatever the
    // first pump does not send. leave() stops the replay before it lets go of the room.
    if (!room.buffered.empty()) {
        s.replaying = true;
        s.replay_next = room.buffered.front().seq;
        replaying_.push_back(s.id);
        pump_replay(s);
    }
    mark_dirty(room);
}

void Service::handle(Session& s, request::LeaveRoom&) {
    if (!s.room) return error(s, ErrorCode::InvalidRequest, "not in a room");
    leave(s, true);
}

void Service::leave(Session& s, bool tell_leaver) {
    // The order matters throughout. Replay and held states end while the session still has its
    // room, the score is read before the member is erased, and the session is out of room.sessions
    // before the others are told.
    stop_replay(s);
    s.held_states.clear();  // the old room's objects
    RoomState& room = *s.room;
    const int actor = s.actor;
    if (const Member* m = room.member(actor)) keep_result(room, *m);
    std::erase_if(room.members, [&](const Member& m) { return m.actor == actor; });
    std::erase(room.sessions, s.id);
    s.room = nullptr;
    s.actor = 0;
    if (tell_leaver) send(s, event::LeftRoom{});
    // remove_room() destroys the room, so nothing after it may touch the reference. Past this line
    // at least one member is left, which the choice of a new master needs.
    if (room.members.empty()) return remove_room(room);
    update_state_bytes(room);

    if (room.settings.cleanup_on_leave) {
        drop_buffered_if(room, [&](const BufferedCall& c) { return c.sender == actor; });
        // The roots are gathered first, so that room.objects is not being walked while
        // destroy_object() runs.
        std::vector<int> theirs;
        for (const auto& [root, object] : room.objects) {
            if (object.owner == actor) theirs.push_back(root);
        }
        for (int root : theirs) destroy_object(room, root, 0);
    }
    send_room(room, event::PlayerLeft{actor});
    // Members stand in order of arrival, so the front is the longest present: if 1, 3 and 4 were
    // in the room and master 1 leaves, 3 takes over.
    if (room.master_actor == actor) {
        // The longest-present player takes over.
        room.master_actor = room.members.front().actor;
        send_room(room, event::MasterSwitched{room.master_actor});
    }
    mark_dirty(room);
}

void Service::remove_room(RoomState& room) {
    if (room.listed) removed_.push_back(list_entry(room, true));
    // Without this, the next push_room_list() would follow a pointer to a destroyed room.
    if (room.dirty) std::erase(dirty_, &room);
    // The creator may have disconnected long ago, in which case there is no count to lower.
    if (Session* creator = session(room.creator)) {
        if (creator->rooms_created > 0) --creator->rooms_created;
    }
    log::info("room " + log_quoted(room.name) + " closed");
    // Everything that reads the room, from the kept results to its byte counts, has to come before
    // the erase below.
    hand_on_results(room);
    cluster_note_change();
    buffered_bytes_ -= room.buffered_bytes;
    state_bytes_ -= room.state_bytes;
    rooms_by_age_.erase(room.age);
    // The copy outlives the room. Passing room.name itself would hand erase() a reference into the
    // object it is destroying.
    const std::string name = room.name;
    rooms_.erase(name);
}

// Properties -------------------------------------------------------------------------------

namespace {

// What the server holds of the keys a refused write asked for: the writer has changed its
// own copy already and is put right with these.
net::PropertySet held_of(const net::PropertySet& asked, const net::PropertySet& held) {
    // Keys the server does not hold are left out: asked for score 5 and hat 2 while holding only
    // score 3, it returns score 3.
    net::PropertySet out;
    for (const auto& [key, value] : asked) {
        if (const net::NetValue* v = held.find(key)) out.set(key, *v);
    }
    return out;
}

}  // namespace

std::optional<Service::Problem> Service::player_write_problem(const Session& s,
                                                              const RoomState& room,
                                                              const Member& target,
                                                              const net::PropertySet& changes) {
    // The rules for foreign writes apply only when a player writes to someone else; size and
    // content checks apply to both.
    if (target.actor != s.actor) {
        if (auto why = foreign_write_problem(changes)) {
            ++stats_.refused_writes;
            return Problem{ErrorCode::NotAllowed,
                           "player " + std::to_string(s.actor) + " may not write player " +
                               std::to_string(target.actor) + "'s properties: " + *why};
        }
    }
    if (auto p = properties_problem(changes, &target.properties)) return p;
    // Only the net growth is charged, so replacing a value costs the difference and not its full
    // size.
    return room_growth_problem(room, growth_of(target.properties, changes));
}

void Service::handle(Session& s, request::SetPlayerProps& m) {
    if (!in_room(s, "a player property write")) return;
    RoomState& room = *s.room;
    Member* target = room.member(m.actor);
    if (!target) {
        return error(s, ErrorCode::InvalidRequest,
                     "no player " + std::to_string(m.actor) + " in room " + quoted(room.name));
    }
    if (refused(s, player_write_problem(s, room, *target, m.properties))) {
        net::PropertySet held = held_of(m.properties, target->properties);
        // Sent to the writer alone, with 0 where an accepted write carries the writer's actor
        // number.
        if (!held.empty()) send(s, event::PlayerPropsChanged{0, m.actor, std::move(held)});
        return;
    }
    // Must come before the merge, which overwrites the old score: a rematch writing 0 over 7 keeps
    // the 7.
    keep_reset_results(room, *target, m.properties);
    net::PropertySet changed = target->properties.merge(m.properties);
    // A write that changes nothing is neither counted again nor sent to the room.
    if (changed.empty()) return;
    update_state_bytes(room);
    send_room(room, event::PlayerPropsChanged{s.actor, m.actor, std::move(changed)});
}

std::optional<Service::Problem> Service::room_write_problem(const Session& s, const RoomState& room,
                                                            const net::PropertySet& changes) {
    if (room.master_actor != s.actor) {
        ++stats_.refused_writes;
        return Problem{ErrorCode::NotAllowed,
                       "writing the room's properties is the master client's (player " +
                           std::to_string(room.master_actor) + "), not player " +
                           std::to_string(s.actor) + "'s"};
    }
    const net::PropertySet& held = room.settings.custom_properties;
    // Three limits in turn: the properties themselves, the part the lobby sees, and the room as a
    // whole. All are measured against the values held before the write.
    if (auto p = properties_problem(changes, &held)) return p;
    if (auto p = lobby_entry_problem(held, changes, room.settings.lobby_properties)) return p;
    return room_growth_problem(room, growth_of(held, changes));
}

void Service::handle(Session& s, request::SetRoomProps& m) {
    if (!in_room(s, "a room property write")) return;
    RoomState& room = *s.room;
    // A reference to the room's live properties, so the merge below changes the room itself.
    net::PropertySet& held = room.settings.custom_properties;
    if (refused(s, room_write_problem(s, room, m.properties))) {
        net::PropertySet kept = held_of(m.properties, held);
        if (!kept.empty()) send(s, event::RoomPropsChanged{0, std::move(kept)});
        return;
    }
    net::PropertySet changed = held.merge(m.properties);
    if (changed.empty()) return;
    update_state_bytes(room);
    const auto& lobby_keys = room.settings.lobby_properties;
    // The lobby hears only of keys it can see. One match is enough, as the whole entry is rebuilt
    // at the push. This loop must run before the changes are moved into the event.
    for (const auto& [key, value] : changed) {
        if (std::find(lobby_keys.begin(), lobby_keys.end(), key) != lobby_keys.end()) {
            mark_dirty(room);
            break;
        }
    }
    send_room(room, event::RoomPropsChanged{s.actor, std::move(changed)});
}

void Service::handle(Session& s, request::SetRoomFlags& m) {
    if (!in_room(s, "a change of the room's flags")) return;
    // For each flag, -1 leaves it alone, 0 clears it and 1 sets it: open 0 with visible -1 closes
    // the room and keeps its visibility.
    if (m.open < -1 || m.open > 1 || m.visible < -1 || m.visible > 1) {
        return malformed(s, "room flags out of range");
    }
    RoomState& room = *s.room;
    if (refused_unless_master(s, "opening, closing, showing or hiding the room")) {
        // The sender changed its own copy already; it learns the flags as they are.
        return send(s, event::RoomFlagsChanged{room.settings.is_open, room.settings.is_visible});
    }
    if (m.open >= 0) room.settings.is_open = m.open == 1;
    if (m.visible >= 0) room.settings.is_visible = m.visible == 1;
    send_room(room, event::RoomFlagsChanged{room.settings.is_open, room.settings.is_visible});
    // Marked even if the flags come out the same; push_room_list() works out whether that means an
    // entry, a removal or nothing.
    mark_dirty(room);
}

}  // namespace manja::server
