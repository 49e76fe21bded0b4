/*
 * Merges the room lists of the other servers into one lookup by name, and reports what changed as
 * room list entries. Rooms are not copied: `rooms_` points into the lists that the held servers
 * share, so a list must stay alive while a room points into it. apply() raises `merge_` for each
 * server, add_rooms() stamps the rooms it finds with it, and drop_rooms() removes that server's
 * rooms without the current stamp.
 */
#include "server/cluster/room_directory.hpp"

#include <unordered_set>

namespace manja::server::cluster {

using net::protocol::RoomListEntry;

namespace {

bool listed(const RoomListEntry& e) {
    return e.is_open && e.is_visible && !e.removed;
}

bool same(const RoomListEntry& a, const RoomListEntry& b) {
    return RoomListEntry::fields(a) == RoomListEntry::fields(b);
}

}  // namespace

// Keeps the name, counts and flags; other fields stay at their defaults.
RoomListEntry removed_entry(const RoomListEntry& entry) {
    RoomListEntry out;
    out.name = entry.name;
    out.player_count = entry.player_count;
    out.max_players = entry.max_players;
    out.is_open = entry.is_open;
    out.is_visible = entry.is_visible;
    out.removed = true;
    return out;
}

void RoomDirectory::apply(const DirectoryView& view, std::vector<RoomListEntry>& changes) {
    std::unordered_set<std::string_view> present;
    for (const RemoteServer& s : view.servers) present.insert(s.id);
    for (auto it = servers_.begin(); it != servers_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        // No room can carry the new stamp yet, so drop_rooms() takes out all that this server
        // holds.
        ++merge_;
        if (it->second->rooms) drop_rooms(*it->second, *it->second->rooms, changes);
        it = servers_.erase(it);
    }
    for (const RemoteServer& s : view.servers) {
        auto& held = servers_[s.id];
        ++merge_;
        if (!held) {
            // Kept on the heap because rooms store the server's address, which also tells who owns
            // a name.
            held = std::make_unique<RemoteServer>(s);
            add_rooms(*held, changes);
            continue;
        }
        RemoteServer& mine = *held;
        if (mine.version == s.version && mine.host == s.host && mine.port == s.port &&
            mine.rooms == s.rooms) {
            continue;
        }
        // The old list stays alive until its rooms point into the new one.
        const auto old = mine.rooms;
        // Assigned in place, so the address the rooms point to stays the same.
        mine = s;
        add_rooms(mine, changes);
        if (old) drop_rooms(mine, *old, changes);
    }
}

void RoomDirectory::add_rooms(const RemoteServer& server, std::vector<RoomListEntry>& changes) {
    if (!server.rooms) return;
    for (const RoomListEntry& e : *server.rooms) {
        const auto [it, added] = rooms_.try_emplace(e.name, RemoteRoom{&e, &server, merge_});
        if (added) {
            if (listed(e)) changes.push_back(e);
            continue;
        }
        // A name two servers hold (made on both at once): the first one read keeps it.
        if (it->second.server != &server) continue;
        const RoomListEntry& before = *it->second.entry;
        const bool was = listed(before);
        const bool now = listed(e);
        // Clients see only listed rooms: going from 2 to 3 players sends the new entry, closing
        // sends a removal, and a change to a room hidden before and after sends nothing.
        if ((was || now) && !same(before, e)) changes.push_back(now ? e : removed_entry(e));
        it->second.entry = &e;
        it->second.seen = merge_;
    }
}

void RoomDirectory::drop_rooms(const RemoteServer& server, const std::vector<RoomListEntry>& old,
                               std::vector<RoomListEntry>& changes) {
    for (const RoomListEntry& e : old) {
        const auto it = rooms_.find(e.name);
        // Passes over a name that is already gone, held by another server, or stamped by
        // add_rooms() in this merge because the new list still has it.
        if (it == rooms_.end() || it->second.server != &server || it->second.seen == merge_) {
            continue;
        }
        // The removal is built before the erase, as it reads through the room's entry.
        if (listed(*it->second.entry)) changes.push_back(removed_entry(*it->second.entry));
        rooms_.erase(it);
    }
}

const RemoteRoom* RoomDirectory::find(std::string_view name) const {
    // The pointer returned is good only until the next apply(), which may erase the room.
    const auto it = rooms_.find(std::string(name));
    return it == rooms_.end() ? nullptr : &it->second;
}

const RemoteRoom* RoomDirectory::random_room() const {
    // Gives the first match in the map's own order; nothing is drawn by chance. With 4 places,
    // rooms with 0 or 4 players are passed over and 1 to 3 fit.
    for (const auto& [name, room] : rooms_) {
        const RoomListEntry& e = *room.entry;
        if (room.listed() && e.player_count > 0 && e.player_count < e.max_players) return &room;
    }
    return nullptr;
}

void RoomDirectory::for_each_listed(const std::function<void(const RoomListEntry&)>& f) const {
    for (const auto& [name, room] : rooms_) {
        // `f` gets a reference into a shared list and runs during the walk over `rooms_`, so it
        // must not call apply().
        if (room.listed()) f(*room.entry);
    }
}

}  // namespace manja::server::cluster
