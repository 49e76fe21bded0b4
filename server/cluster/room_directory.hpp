#pragma once
// The other servers' rooms as the serving loop knows them, by name: what a join by name or
// code that finds no room here looks up, what a random join may be sent to, and what the
// lobby lists beside the local rooms. Applying a new view costs only the servers whose rooms
// changed, and yields the lobby's changes in the form the room list sends them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/messages.hpp"
#include "server/cluster/directory_view.hpp"

namespace manja::server::cluster {

struct RemoteRoom {
    const net::protocol::RoomListEntry* entry = nullptr;  // in its server's list
    const RemoteServer* server = nullptr;
    std::uint64_t seen = 0;  // the merge that last found it in its server's list
    bool listed() const { return entry->is_open && entry->is_visible; }
};

class RoomDirectory {
  public:
    // Takes the view; appends to `changes` every entry whose listing changed (entries that
    // leave the lobby come marked removed), as the lobby's room-list pushes carry them.
    void apply(const DirectoryView& view, std::vector<net::protocol::RoomListEntry>& changes);

    const RemoteRoom* find(std::string_view name) const;
    // An open, visible room with players and a free place, or null.
    const RemoteRoom* random_room() const;
    void for_each_listed(const std::function<void(const net::protocol::RoomListEntry&)>& f) const;
    std::size_t rooms() const { return rooms_.size(); }
    std::size_t servers() const { return servers_.size(); }

  private:
    // Takes in the server's list; then drops what `old` held that it no longer does.
    void add_rooms(const RemoteServer& server, std::vector<net::protocol::RoomListEntry>& changes);
    void drop_rooms(const RemoteServer& server,
                    const std::vector<net::protocol::RoomListEntry>& old,
                    std::vector<net::protocol::RoomListEntry>& changes);

    // Node-based: the rooms point into them, and they stay put as others come and go.
    std::unordered_map<std::string, std::unique_ptr<RemoteServer>> servers_;
    std::unordered_map<std::string, RemoteRoom> rooms_;
    std::uint64_t merge_ = 0;
};

// A room's listing as it is now, for the lobby: removed when it is not listed.
net::protocol::RoomListEntry removed_entry(const net::protocol::RoomListEntry& entry);

}  // namespace manja::server::cluster
