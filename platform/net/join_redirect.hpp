#pragma once
// A join that a server sent on to the server holding the room. The client connects there
// and asks again; the game sees one join that took longer. When the other server cannot be
// reached, the client goes back to its own server and only then reports the join failed,
// so the game may go on at once (create a room, join another).

#include <optional>
#include <string>

#include "platform/net/protocol/messages.hpp"
#include "platform/net/service_address.hpp"

namespace manja::net {

struct JoinRedirect {
    // Servers one join may be sent through: a directory a moment out of date may send a
    // client on once more, but never round in circles.
    static constexpr int kMaxHops = 3;

    protocol::RoomOp op = protocol::RoomOp::Join;  // as the game asked it
    std::string room;
    ServiceAddress target;
    int hops = 0;
    bool returning = false;  // the target failed: back to the client's own server
    std::string failure;     // why, for the game once it is back

    // Follows `redirect` from where this one stands; the reason it may not be followed, if
    // it may not. A first redirect starts from a default JoinRedirect.
    std::optional<std::string> follow(const protocol::event::Redirect& redirect);
    // What the game is told when the server holding the room cannot be reached.
    void unreachable(const std::string& why);
};

}  // namespace manja::net
