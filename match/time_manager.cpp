/*
 * On waking in a room, every client reads the match length from the room's properties, but only
 * the master client publishes its server time; outside a room the fields keep their zeros.
 */
#include "match/time_manager.hpp"

#include "match/server_time_value.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "rooms/room_keys.hpp"

namespace manja::match {

void TimeManager::awake() {
    auto* c = world().services().find<net::NetClient>();
    if (!c || !c->in_room()) return;
    RoundDuration = c->room()->properties.get_int(rooms::kRoomTimeMinutesProp);
    if (!c->is_master_client()) return;
    m_Refrence = c->server_time();
    c->set_room_properties({{StartTimeKey, server_time_text(m_Refrence)}});
}

}  // namespace manja::match
