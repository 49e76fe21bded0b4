// The end of an online match: by the clock or by the opponent's departure, the board filled
// and decided, and the result saved.
#include <string>

#include "match/countdown_timer.hpp"
#include "match/playarea.hpp"
#include "match/player_spawner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "rooms/score_extensions.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::match {

namespace score = rooms::ScoreExtensions;
using state::MatchFlags;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void set_text(ui::Text* t, const std::string& value) {
    // The text is set only when it differs, so showing the board again does not rewrite unchanged
    // labels.
    if (t && t->text() != value) t->set_text(value);
}

}  // namespace

// By the clock --------------------------------------------------------------------------------

void Player_Spawner::GameOver_TEST() {
    // Every arrival is counted, even one where the clock does not say the game is over and no
    // board is shown.
    ++game_overs_;
    MatchFlags::CHK_ShowResult = 1;
    log::info("GAmeOver....");
    if (timer && timer->gameIsOver) ShowEndScoreBoard();
}

// By departure --------------------------------------------------------------------------------

void Player_Spawner::watch_departure() {
    if (pref::LeavingOtherPlayer.get(store_) != 1) return;
    // The stored value works as a one-time signal. It is reset at once because this runs each
    // frame, and leaving it at 1 would start a new notice every time.
    pref::LeavingOtherPlayer.set(store_, 0);
    // Another refresh would rebuild the rows from the players still in the room, without the one
    // who left.
    if (rows_timer_ != 0) stop_sequence(rows_timer_);
    rows_timer_ = 0;
    otherPlayerIsLeave = true;
    close_room_pending_ = true;
    show(LeavingBg, true);
    start_sequence(leaving_notice());
}

std::string Player_Spawner::leaving_text(int seconds) const {
    return (english() ? "Other Player is Disconnected \n Leaving room in "
                      : "Outro jogador está desconectado \n Saindo da sala em ") +
           std::to_string(seconds);
}

// Shows 4, 3, 2 and 1 for a second each, so the board comes about four seconds after the departure
// is noticed.
Sequence Player_Spawner::leaving_notice() {
    for (int n = 4; n >= 1; --n) {
        if (leavingTxt) leavingTxt->set_text(leaving_text(n));
        co_await wait_seconds(1);
    }
    show(LeavingBg, false);
    MatchFlags::CHK_ShowResult = 1;
    ShowEndScoreBoard();
}

// The board ----------------------------------------------------------------------------------

void Player_Spawner::fill_side(GameOverPanel& side, int country, int avtar, int cuts,
                               const std::string& name) {
    // More than a label: ShowEndScoreBoard reads the cuts back from this text to decide the match,
    // so it must stay a plain number.
    set_text(side.cutKite, std::to_string(cuts));
    // Ten coins are shown per cut, so 7 cuts read as 70.
    set_text(side.coinEarned, std::to_string(cuts * 10));
    set_text(side.playerName, name);
    // Country 1 takes the first flag and the first avatar set; every other value, unset ones
    // included, takes the second of both.
    if (side.flag) side.flag->sprite = flag_images[country == 1 ? 0 : 1];
    const std::vector<Picture>& set = country == 1 ? All_Avtar_Image : All_Avtar_Image_China;
    if (!side.Selected_Avtar_IMG || set.empty()) return;
    // An avatar out of the set (never chosen, or from a peer) shows the first.
    int index = avtar - 1;
    // Avatars are numbered from 1, so 3 picks index 2. In a set of five, 0 gives -1 and 9 gives 8,
    // and both fall back to index 0.
    if (index < 0 || index >= static_cast<int>(set.size())) index = 0;
    side.Selected_Avtar_IMG->sprite = set[static_cast<std::size_t>(index)];
}

void Player_Spawner::ShowEndScoreBoard() {
    const net::NetClient* c = client();
    const net::Room* room = c && c->room() ? c->room() : nullptr;
    if (otherPlayerIsLeave) {
        if (room && !room->players.empty()) {
            // With the opponent gone, the first player left in the room is taken as the local one.
            const net::Player& me = room->players.front();
            fill_side(GameOverPanel1, score::GetCountry(me), score::GetAvtar(me),
                      score::GetScore(me), me.nick_name);
        }
        // The player who left can no longer be read from the room, so this side is filled from the
        // values stored about the departure.
        fill_side(GameOverPanel2, pref::LeavingPlayerCountry.get(store_),
                  pref::LeavingPlayerAvtar.get(store_), pref::LeavingPlayerScore.get(store_),
                  pref::LeavePlayerName.get(store_));
    } else if (room) {
        for (const net::Player& p : room->players) {
            fill_side(p.is_local ? GameOverPanel1 : GameOverPanel2, score::GetCountry(p),
                      score::GetAvtar(p), score::GetScore(p), p.nick_name);
        }
    }
    // Both panels must be filled before this call, since the cuts are taken from their texts.
    const int result = decide_score_board(
        GameOverPanel1, GameOverPanel2, board_number(GameOverPanel1.cutKite),
        board_number(GameOverPanel2.cutKite), Medal_Image, Tie_Img, Playarea::Instance);
    // One match, one result: a departure after the clock's end shows the board again but
    // does not count the match twice.
    ended_ = true;
    // Zero means nothing is saved yet. The result is remembered even without a store, so
    // saved_result() still answers for this match.
    if (saved_result_ != 0) return;
    saved_result_ = result;
    if (store_ && results_) {
        results_->save(*store_, result);
        Match_Win_Loos = results_->entries();
    }
}

}  // namespace manja::match
