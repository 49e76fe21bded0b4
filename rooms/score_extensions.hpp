#pragma once
// Typed writers and readers of a player's properties. A writer sends a property set of exactly
// one key for that player (any player of the room, not only the local one), without expected
// values; a reader looks only at this client's current copy of the player's properties and
// yields the default when the key is absent or holds another type.

#include <string>

#include "platform/net/net_client.hpp"
#include "platform/net/player.hpp"

namespace manja::rooms::ScoreExtensions {

void SetScore(net::NetClient& client, const net::Player& player, int score);
void SetCounty(net::NetClient& client, const net::Player& player, int country);
void SetAvtar(net::NetClient& client, const net::Player& player, int avtar);
void SetPosition(net::NetClient& client, const net::Player& player, int position);
void SetFB_ID(net::NetClient& client, const net::Player& player, const std::string& fb_id);
void SetEnvironment_ID(net::NetClient& client, const net::Player& player, int environment);
// "score" = GetScore + amount.
void AddScore(net::NetClient& client, const net::Player& player, int amount);

int GetScore(const net::Player& player);
int GetCountry(const net::Player& player);
int GetPosition(const net::Player& player);
int GetAvtar(const net::Player& player);
int GetEnvironment_ID(const net::Player& player);
// "0" when the player never wrote one.
std::string GetFB_ID(const net::Player& player);

}  // namespace manja::rooms::ScoreExtensions
