#pragma once
// A finished single-player game's kites cut, sent to the tournament boards with the player's
// token. Only a player logged in with an account sends; a guest's games stay on the phone.

namespace manja {
class World;
}

namespace manja::social {

// Where the accounts service takes level results.
inline constexpr const char* kLevelResultsPath = "/tournaments/results";
// The most kites the service takes in one result.
inline constexpr int kMaxLevelResultKites = 200;

// The world's player is logged in with an account (not playing as a guest).
bool posts_level_results(World& w);

// Sends one result of `kites_cut` kites; a refusal or a lost connection is logged and nothing
// is sent again. False when nothing was sent: a guest, or no kite to count.
bool post_level_result(World& w, int kites_cut);

}  // namespace manja::social
