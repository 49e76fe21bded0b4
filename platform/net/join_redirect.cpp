/*
 * Keeps the record of one join passed between servers: follow() stores the next target or returns
 * the reason to stop, leaving the record untouched, and unreachable() marks the way back with its
 * failure text.
 */
#include "platform/net/join_redirect.hpp"

namespace manja::net {

std::optional<std::string> JoinRedirect::follow(const protocol::event::Redirect& redirect) {
    const std::string room_name = "room \"" + redirect.room + "\"";
    if (hops >= kMaxHops) {
        return room_name + " could not be reached: the servers sent this client on " +
               std::to_string(hops) + " times";
    }
    // Checked before the 16-bit cast below, where 65536 would wrap to 0.
    if (redirect.host.empty() || redirect.port == 0 || redirect.port > 65535) {
        return room_name + " is on a server whose address is not usable";
    }
    // Later hops must not replace the request the game made.
    if (hops == 0) op = redirect.op;
    room = redirect.room;
    target = ServiceAddress{redirect.host, static_cast<std::uint16_t>(redirect.port)};
    ++hops;
    return std::nullopt;
}

void JoinRedirect::unreachable(const std::string& why) {
    returning = true;
    failure = "the server holding room \"" + room + "\" (" + target.text() + ") cannot be reached" +
              (why.empty() ? "" : ": " + why);
}

}  // namespace manja::net
