/*
 * Fills one row of the player lists and carries an emoji from its button to the bubbles. A tap
 * goes to the world's Player_Spawner, which sends it to the other clients and calls back into the
 * emoji rows. Each row then uses is_local of the player it is handed to choose whether its bubble
 * opens. The bubble runs as a sequence that hides itself after kBubbleSeconds.
 */
#include "match/score_manager.hpp"

#include "match/player_spawner.hpp"
#include "match/short_name.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/player.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace manja::match {

namespace {

const Vec4 kGreen{0.3f, 1, 0.35f, 1};
const Vec4 kWhite{1, 1, 1, 1};

}  // namespace

void ScoreManager::Initalize(const net::Player& player, int flagS, int scoreS) {
    player_ = player.ref();
    myScore = scoreS;
    if (Scoretext) {
        std::string line = shortened(player.nick_name, kShortName) + " : " + std::to_string(scoreS);
        // Rows are refilled again and again; comparing with the last line written keeps unchanged
        // text from being set each time.
        if (line != shown_) {
            Scoretext->set_text(line);
            shown_ = std::move(line);
        }
        Scoretext->color = player.is_local ? kGreen : kWhite;
    }
    auto* img = flag ? flag->get_component<ui::Image>() : nullptr;
    // Mode 1 takes flagImages[0] and mode 2 takes flagImages[1]; any other value leaves the sprite
    // as it was.
    if (img && (flagS == 1 || flagS == 2)) img->sprite = flagImages[flagS == 1 ? 0 : 1];
}

void ScoreManager::BT_Send_Emoji() {
    Selected_Emoji_Send(1);
}

void ScoreManager::Selected_Emoji_Send(int val) {
    // This row's own match, found in its world.
    if (auto* spawner = world().find_object_of_type<Player_Spawner>(true)) {
        spawner->WaitFor_SendEmoji(val);
    }
}

void ScoreManager::Chat_Show_Emoji(const net::Player& player, int emoji_val) {
    if (player.is_local) show_bubble(emoji_val);
}

void ScoreManager::Chat_Show_Emoji_OtherPlayer(const net::Player& player, int emoji_val) {
    if (!player.is_local) show_bubble(emoji_val);
}

void ScoreManager::show_bubble(int emoji_val) {
    if (!Emoji_Obj) return;
    // The number comes from another player: one that names no picture shows nothing.
    if (emoji_val < 0 || emoji_val >= static_cast<int>(All_Emoji.size())) {
        log::warning("no emoji " + std::to_string(emoji_val));
        return;
    }
    start_sequence(bubble(emoji_val));
}

// Uses Emoji_Obj and the index without testing them, so it must be started through show_bubble,
// which checks both.
Sequence ScoreManager::bubble(int emoji_val) {
    Emoji_Obj->set_active(true);
    if (auto* img = Emoji_Obj->get_component<ui::Image>()) {
        img->sprite = All_Emoji[static_cast<std::size_t>(emoji_val)];
    }
    co_await wait_seconds(kBubbleSeconds);
    Emoji_Obj->set_active(false);
}

}  // namespace manja::match
