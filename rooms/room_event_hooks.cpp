/*
 * Turns room events into stored values that other code, such as PlayerListCustom::update, polls.
 * The constructor subscribes and the destructor unsubscribes, so the client calls the handlers
 * only during the object's lifetime. What a departure does depends on the active scene.
 */
#include "rooms/room_event_hooks.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_properties.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

RoomEventHooks::RoomEventHooks(net::NetClient& client, prefs::PrefStore& store,
                               const SceneManager& scenes)
    : client_(client), store_(store), scenes_(scenes) {
    entered_ =
        client_.player_entered.subscribe([this](const net::Player& p) { on_player_entered(p); });
    left_ = client_.player_left.subscribe([this](const net::Player& p) { on_player_left(p); });
}

RoomEventHooks::~RoomEventHooks() {
    // The subscribed handlers capture this, so they have to be gone before the object is.
    client_.player_entered.unsubscribe(entered_);
    client_.player_left.unsubscribe(left_);
}

void RoomEventHooks::on_player_entered(const net::Player& player) {
    log::info("New player : " + player.nick_name);
    pref::Connnected.set(store_, 1);
}

void RoomEventHooks::on_player_left(const net::Player& player) {
    log::info("lEFT PLAYER : " + player.nick_name);
    const std::string& scene = scenes_.active_scene();
    if (scene == kOnlineScene) {
        // The record is written before the room is closed, while the leaver's properties are at
        // hand.
        pref::LeavingOtherPlayer.set(store_, 1);
        pref::LeavePlayerName.set(store_, player.nick_name);
        pref::LeavingPlayerCountry.set(store_, player.properties.get_int(playerCurrentCountry));
        pref::LeavingPlayerScore.set(store_, player.properties.get_int(PlayerScoreProp));
        pref::LeavingPlayerAvtar.set(store_, player.properties.get_int(playerCurrentAvtar));
        close_room(client_);
    }
    // Stays 1 until an online waiting-room entry whose player is still in the room resets it to 0.
    if (scene == kHomeScene) pref::ChangeMasterPosition.set(store_, 1);
}

}  // namespace manja::rooms
