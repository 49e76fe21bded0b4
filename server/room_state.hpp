#pragma once
// The service's own records: one connection (a session) and one room with its members,
// network-created objects and buffered calls.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/net/property_set.hpp"
#include "platform/net/protocol/codec.hpp"
#include "platform/net/protocol/messages.hpp"
#include "server/match_result.hpp"
#include "server/rate_limiter.hpp"
#include "server/transport.hpp"

namespace manja::server {

struct RoomState;

struct Session {
    SessionId id = 0;
    std::string address;
    std::string ip;  // the address without its port
    double connected_at = 0;
    bool welcomed = false;
    std::string token;
    std::string app_version;
    std::uint32_t protocol_version = 0;
    std::string nick_name;
    bool in_lobby = false;
    RoomState* room = nullptr;
    int actor = 0;                  // in `room`
    std::size_t rooms_created = 0;  // that still exist
    RateLimiter rate;
    double last_limit_notice = -1e9;
    int malformed = 0;
    bool closing = false;
    // A late joiner receives the room's buffered calls as its queue drains, from this one on.
    bool replaying = false;
    std::uint64_t replay_next = 0;
    // While the server sheds load: the newest state of each of its objects, not yet relayed.
    std::vector<net::protocol::ObjectState> held_states;
};

struct Member {
    SessionId session = 0;
    int actor = 0;
    std::string nick_name;
    net::PropertySet properties;
};

struct NetObject {
    int owner = 0;
    std::string template_name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    std::vector<int> view_ids;
};

struct BufferedCall {
    std::uint64_t seq = 0;  // the room's count of kept calls, rising
    int sender = 0;
    int view_id = 0;
    net::protocol::Bytes event;  // the encoded Rpc event, sent as it is to late joiners
};

struct RoomState {
    std::string name;
    std::uint64_t age = 0;  // creation order
    net::protocol::RoomSettings settings;
    std::vector<Member> members;      // in the order they joined
    std::vector<SessionId> sessions;  // the same, for sending
    int master_actor = 0;
    int next_actor = 1;
    std::string level;
    std::map<int, NetObject> objects;         // by root view id
    std::unordered_map<int, int> view_owner;  // every view id of those objects -> root
    std::vector<BufferedCall> buffered;       // in seq order
    std::uint64_t next_call_seq = 0;
    std::size_t buffered_bytes = 0;
    std::size_t state_bytes = 0;  // what a joiner's snapshot holds, estimated from above
    SessionId creator = 0;
    bool listed = false;               // in the lobby's list as last pushed
    bool dirty = false;                // to be pushed
    std::vector<MatchResult> results;  // kept for the accounts service until the room ends

    Member* member(int actor) {
        for (Member& m : members) {
            if (m.actor == actor) return &m;
        }
        return nullptr;
    }
    bool full() const {
        return settings.max_players != 0 && members.size() >= settings.max_players;
    }
    bool listable() const { return settings.is_open && settings.is_visible && !members.empty(); }
};

}  // namespace manja::server
