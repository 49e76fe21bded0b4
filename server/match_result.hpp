#pragma once
// A player's result in one of this server's rooms, as the rooms service hands it to the
// accounts service: the account the player named ("fb_id"), where it played from, and the
// kites it cut ("score").

#include <functional>
#include <string>
#include <vector>

namespace manja::server {

struct MatchResult {
    std::string fb_id;
    std::string ip;
    int score = 0;
};

using ResultSink = std::function<void(std::vector<MatchResult>)>;

}  // namespace manja::server
