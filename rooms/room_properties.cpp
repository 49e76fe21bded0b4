/*
 * Builds the options for a new room and shuts one that already exists. The creator's kite and
 * avatar choices are first read from preferences into a plain struct, so the option builder itself
 * touches no storage and depends only on its arguments.
 */
#include "rooms/room_properties.hpp"

#include "platform/prefs/pref_store.hpp"
#include "rooms/room_keys.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

CreatorLooks creator_looks(const prefs::PrefStore& store) {
    return CreatorLooks{pref::Selected_Kite_MODE(1).get(store),
                        pref::Selected_Kite_MODE(2).get(store), pref::Selected_Avtar_ID.get(store)};
}

net::RoomOptions game_room_options(std::uint8_t max_players, bool visible, int minutes,
                                   int max_ping, const CreatorLooks& looks) {
    net::RoomOptions o;
    o.max_players = max_players;
    o.is_visible = visible;
    o.is_open = true;
    o.cleanup_on_leave = true;
    o.custom_properties.set(std::string(kRoomKiteMode1Prop), looks.kite_mode_1);
    o.custom_properties.set(std::string(kRoomKiteMode2Prop), looks.kite_mode_2);
    o.custom_properties.set(std::string(kRoomTimeMinutesProp), minutes);
    o.custom_properties.set(std::string(kRoomMaxPingProp), max_ping);
    o.custom_properties.set(std::string(kRoomAvtarProp), looks.avtar);
    // This list takes key names only; the values stay in custom_properties, so a key added to
    // kLobbyVisibleKeys needs its own set above.
    for (std::string_view key : kLobbyVisibleKeys) o.lobby_properties.emplace_back(key);
    return o;
}

// Two separate calls: between them the room may still be listed, but new players are already
// refused.
void close_room(net::NetClient& client) {
    client.set_room_open(false);
    client.set_room_visible(false);
}

}  // namespace manja::rooms
