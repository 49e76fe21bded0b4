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
        drop_rooms(*it->second, changes, nullptr);
        it = servers_.erase(it);
    }
    for (const RemoteServer& s : view.servers) {
        auto& held = servers_[s.id];
        if (!held) {
            held = std::make_unique<RemoteServer>(s);
            add_rooms(*held, changes);
            continue;
        }
        RemoteServer& mine = *held;
        if (mine.version == s.version && mine.host == s.host && mine.port == s.port &&
            mine.rooms == s.rooms) {
            continue;
        }
        // The old list stays alive until its rooms are replaced.
        const auto old = mine.rooms;
        mine = s;
        if (old) drop_rooms(mine, changes, mine.rooms.get());
        add_rooms(mine, changes);
    }
}

void RoomDirectory::drop_rooms(const RemoteServer& server, std::vector<RoomListEntry>& changes,
                               const std::vector<RoomListEntry>* keep) {
    // When the server is still here (`keep`), only what left its list is dropped; which
    // entries those were is known by where the directory's entry points.
    std::unordered_set<std::string_view> kept;
    if (keep) {
        kept.reserve(keep->size());
        for (const RoomListEntry& e : *keep) kept.insert(e.name);
    }
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        if (it->second.server != &server || kept.contains(it->first)) {
            ++it;
            continue;
        }
        if (listed(*it->second.entry)) changes.push_back(removed_entry(*it->second.entry));
        it = rooms_.erase(it);
    }
}

void RoomDirectory::add_rooms(const RemoteServer& server, std::vector<RoomListEntry>& changes) {
    if (!server.rooms) return;
    for (const RoomListEntry& e : *server.rooms) {
        const auto it = rooms_.find(e.name);
        if (it == rooms_.end()) {
            rooms_.emplace(e.name, RemoteRoom{&e, &server});
            if (listed(e)) changes.push_back(e);
            continue;
        }
        // A name two servers hold (made on both at once): the first one read keeps it.
        if (it->second.server != &server) continue;
        const RoomListEntry& before = *it->second.entry;
        const bool was = listed(before);
        const bool now = listed(e);
        const bool unchanged = same(before, e);
        // The key points into the old entry: it goes with it.
        rooms_.erase(it);
        rooms_.emplace(e.name, RemoteRoom{&e, &server});
        if (!unchanged && (was || now)) changes.push_back(now ? e : removed_entry(e));
    }
}

const RemoteRoom* RoomDirectory::find(std::string_view name) const {
    const auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

const RemoteRoom* RoomDirectory::random_room() const {
    for (const auto& [name, room] : rooms_) {
        const RoomListEntry& e = *room.entry;
        if (room.listed() && e.player_count > 0 && e.player_count < e.max_players) return &room;
    }
    return nullptr;
}

void RoomDirectory::for_each_listed(const std::function<void(const RoomListEntry&)>& f) const {
    for (const auto& [name, room] : rooms_) {
        if (room.listed()) f(*room.entry);
    }
}

}  // namespace manja::server::cluster
