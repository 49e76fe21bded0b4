/*
 * Writes and reads single player properties by key. The setters funnel into one template that
 * wraps the value in a property set and picks the client call by whether the player is local; the
 * getters read the Player object they are given and send nothing. A getter therefore shows a new
 * value only once that object's own properties hold it.
 */
#include "rooms/score_extensions.hpp"

#include "platform/core/log.hpp"
#include "rooms/room_keys.hpp"

namespace manja::rooms::ScoreExtensions {
namespace {

// T fixes the type stored under the key, int or string here. The reader must ask for the same
// type, since a mismatch yields its default rather than a conversion.
template <class T>
void write(net::NetClient& client, const net::Player& player, std::string_view key, T value) {
    net::PropertySet one;
    one.set(std::string(key), std::move(value));
    // The local player's record may be written outside a room too; it goes with the next join.
    if (player.is_local) {
        client.set_local_player_properties(one);
    } else {
        client.set_player_properties(player.ref(), one);
    }
}

}  // namespace

void SetScore(net::NetClient& client, const net::Player& player, int score) {
    write(client, player, PlayerScoreProp, score);
}

void SetCounty(net::NetClient& client, const net::Player& player, int country) {
    write(client, player, playerCurrentCountry, country);
}

void SetAvtar(net::NetClient& client, const net::Player& player, int avtar) {
    write(client, player, playerCurrentAvtar, avtar);
}

void SetPosition(net::NetClient& client, const net::Player& player, int position) {
    write(client, player, playerCurrentPos, position);
}

void SetFB_ID(net::NetClient& client, const net::Player& player, const std::string& fb_id) {
    write(client, player, PlayerFB_ID_Prop, fb_id);
    log::info("SET_FB....." + fb_id);
}

void SetEnvironment_ID(net::NetClient& client, const net::Player& player, int environment) {
    write(client, player, Player_Environment_ID, environment);
}

// The sum is worked out here and sent as a whole score, not as an increment: with 40 in this
// client's copy and an amount of 10, it sends 50. The result is only as current as that copy.
void AddScore(net::NetClient& client, const net::Player& player, int amount) {
    SetScore(client, player, GetScore(player) + amount);
}

int GetScore(const net::Player& player) {
    return player.properties.get_int(PlayerScoreProp);
}

int GetCountry(const net::Player& player) {
    return player.properties.get_int(playerCurrentCountry);
}

int GetPosition(const net::Player& player) {
    return player.properties.get_int(playerCurrentPos);
}

int GetAvtar(const net::Player& player) {
    return player.properties.get_int(playerCurrentAvtar);
}

int GetEnvironment_ID(const net::Player& player) {
    return player.properties.get_int(Player_Environment_ID);
}

std::string GetFB_ID(const net::Player& player) {
    return player.properties.get_string(PlayerFB_ID_Prop, "0");
}

}  // namespace manja::rooms::ScoreExtensions
