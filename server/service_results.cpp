// What the rooms service tells the tournaments: each player's kites cut ("score") in a room,
// taken when the player leaves and when a rematch sets it back to 0, handed on when the room
// ends. Players without an account ("fb_id" empty) are not kept.

#include "platform/core/log.hpp"
#include "server/service.hpp"

namespace manja::server {
namespace {

constexpr std::size_t kMaxKeptResults = 64;  // per room; more are handed on early

}  // namespace

void Service::keep_result(RoomState& room, const Member& member) {
    if (!result_sink_) return;
    const int score = member.properties.get_int("score");
    std::string fb_id = member.properties.get_string("fb_id");
    if (score <= 0 || fb_id.empty()) return;
    const Session* s = session(member.session);
    room.results.push_back({std::move(fb_id), s ? s->ip : std::string(), score});
    if (room.results.size() >= kMaxKeptResults) hand_on_results(room);
}

void Service::keep_reset_results(RoomState& room, const Member& target,
                                 const net::PropertySet& changes) {
    if (!result_sink_) return;
    if (changes.contains("score") && changes.get_int("score", -1) == 0 &&
        target.properties.get_int("score") > 0) {
        keep_result(room, target);
    }
}

void Service::hand_on_results(RoomState& room) {
    if (!result_sink_ || room.results.empty()) return;
    result_sink_(std::move(room.results));
    room.results.clear();
}

}  // namespace manja::server
