#pragma once
// What the directory's worker reads of the other servers: each one alive, where its clients
// connect, and the rooms it last published (shared between reads while its version stands).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/protocol/messages.hpp"

namespace manja::server::cluster {

struct RemoteServer {
    std::string id;
    std::string host;
    std::uint16_t port = 0;
    std::uint64_t version = 0;  // of its rooms; a new one means they changed
    std::shared_ptr<const std::vector<net::protocol::RoomListEntry>> rooms;
};

struct DirectoryView {
    std::vector<RemoteServer> servers;  // every other server that is alive
};

}  // namespace manja::server::cluster
