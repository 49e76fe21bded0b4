// The online match's player rows: a score row per player of the room, refreshed every second,
// and the emoji rows that carry each player's bubble.
#include <string>

#include "match/player_spawner.hpp"
#include "match/score_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/ui/rect_transform.hpp"
#include "rooms/score_extensions.hpp"

namespace manja::match {

namespace score = rooms::ScoreExtensions;

namespace {

// Makes `rows` one per player of `players` under `parent`, in order, from `templ`; rows of
// players that are gone are destroyed. Rows are kept while the players stay, so a refresh that
// changes nothing creates nothing.
void fit_rows(World& w, std::vector<ScoreManager*>& rows, const std::string& templ,
              GameObject* parent, std::size_t count, Vec2 step) {
    while (rows.size() > count) {
        w.destroy(rows.back()->game_object());
        rows.pop_back();
    }
    if (!parent || templ.empty()) return;
    while (rows.size() < count) {
        GameObject* row = w.instantiate(templ, Vec3(0), Quat(1, 0, 0, 0), &parent->transform());
        ScoreManager* m = row ? row->get_component<ScoreManager>() : nullptr;
        if (!m) {
            log::error("row template " + templ + " makes no score row");
            if (row) w.destroy(*row);
            return;
        }
        row->transform().set_local_scale(Vec3(1));
        if (auto* rect = row->get_component<ui::RectTransform>()) {
            rect->anchored_position = step * static_cast<float>(rows.size());
        }
        rows.push_back(m);
    }
}

}  // namespace

void Player_Spawner::refresh_score_rows() {
    const net::NetClient* c = client();
    const net::Room* room = c && c->in_room() ? c->room() : nullptr;
    const std::size_t n = room ? room->players.size() : 0;
    // A row belongs to the player of its place in the list: a change of players rebuilds.
    for (std::size_t i = 0; i < allPlayerScore.size() && i < n; ++i) {
        if (allPlayerScore[i]->player() != room->players[i].ref() &&
            allPlayerScore[i]->player().valid()) {
            fit_rows(world(), allPlayerScore, scorePref, scoreContent, i, row_step);
            break;
        }
    }
    fit_rows(world(), allPlayerScore, scorePref, scoreContent, n, row_step);
    for (std::size_t i = 0; i < allPlayerScore.size(); ++i) {
        const net::Player& p = room->players[i];
        allPlayerScore[i]->Initalize(p, score::GetCountry(p), score::GetScore(p));
    }
}

void Player_Spawner::build_emoji_rows() {
    const net::NetClient* c = client();
    const net::Room* room = c && c->in_room() ? c->room() : nullptr;
    const std::size_t n = room ? room->players.size() : 0;
    fit_rows(world(), allPlayerEmoji, EmojiPref, EmojiContent, n, row_step);
    for (std::size_t i = 0; i < allPlayerEmoji.size(); ++i) {
        const net::Player& p = room->players[i];
        allPlayerEmoji[i]->Initalize(p, score::GetCountry(p), score::GetScore(p));
    }
}

void Player_Spawner::show_emoji_on_rows(int val, bool local) {
    const net::NetClient* c = client();
    const net::Room* room = c && c->in_room() ? c->room() : nullptr;
    if (!room) return;
    for (std::size_t i = 0; i < allPlayerEmoji.size() && i < room->players.size(); ++i) {
        if (local) {
            allPlayerEmoji[i]->Chat_Show_Emoji(room->players[i], val);
        } else {
            allPlayerEmoji[i]->Chat_Show_Emoji_OtherPlayer(room->players[i], val);
        }
    }
}

void Player_Spawner::WaitFor_SendEmoji(int val) {
    if (view_) view_->rpc("SendEmoji_Other", net::RpcTarget::Others, val);
    log::info("Local Emoji Number : " + std::to_string(val));
    show_emoji_on_rows(val, true);
}

}  // namespace manja::match
