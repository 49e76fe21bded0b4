#pragma once
// What the service keeps to be one of several servers: its settings in the directory, the
// worker that talks to Redis, the other servers' rooms, and the joins by name waiting for a
// fresh read of the directory before they are answered.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/property_set.hpp"
#include "platform/net/protocol/messages.hpp"
#include "server/cluster/directory_worker.hpp"
#include "server/cluster/room_directory.hpp"
#include "server/transport.hpp"

namespace manja::server::cluster {

// Local rooms go to Redis at most this often while they change; a beat goes every
// timeout / kBeatsPerTimeout.
inline constexpr double kPublishInterval = 0.1;
// A join by name that finds no room asks for a read this long after it came, so a room that
// another server made before it is in Redis by then.
inline constexpr double kParkedJoinDelay = 2 * kPublishInterval;
inline constexpr double kBeatsPerTimeout = 5;
// Joins waiting for a read at once (more are answered from what is known), how long one
// waits at most, and how often it asks for a read meanwhile (a busy Redis or a publisher a
// little late is given a few chances).
inline constexpr std::size_t kMaxParkedJoins = 1024;
inline constexpr double kParkedJoinWait = 1.5;
inline constexpr double kParkedJoinRetry = 0.25;

struct ParkedJoin {
    SessionId session = 0;
    std::string name;
    net::PropertySet player_properties;
    double ask_at = 0;
    std::uint64_t ticket = 0;  // 0 until the read is asked for
    double deadline = 0;
};

struct ClusterState {
    WorkerSettings settings;  // address filled in once the port is known
    std::string public_host;
    std::uint16_t public_port = 0;  // 0: the port the server listens on
    std::unique_ptr<DirectoryWorker> worker;
    RoomDirectory directory;
    bool reachable = false;
    bool heard = false;  // from the worker whether Redis answers
    bool local_changed = true;
    double last_publish = -1e9;
    std::uint64_t ticket = 0;  // of the last read asked for
    std::uint64_t served = 0;  // reads done
    std::vector<ParkedJoin> parked;
    bool resolving = false;  // a parked join is being answered: no second lookup
    std::vector<net::protocol::RoomListEntry> changes;  // reused
    WorkerReport report;                                // reused
};

// A random id for this run of the server.
std::string new_server_id();

}  // namespace manja::server::cluster
