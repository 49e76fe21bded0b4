/*
 * Runs one offline match from the choice of the opponent's looks to the stored result and the
 * rematch. awake publishes the manager and settles the looks, start picks the spawn point and
 * begins a score refresh every second, and update counts down the rematch wait once
 * WaitForConfirmation has switched it on. At the end ShowEndScoreBoard fills both sides, and
 * CompareScore decides the result and hands it to Save_Match_Result. A rematch passes through the
 * preferences: PlayAgain sets a flag and loads another scene, and the next manager reads that flag
 * in awake.
 */
#include "match/offline_room_manager.hpp"

#include <cmath>

#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "match/short_name.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "state/recent_results.hpp"

namespace manja::match {

using kite::Player_Camera;

namespace {

const Vec4 kGreen{0.3f, 1, 0.35f, 1};

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void set_text(ui::Text* t, std::string_view value) {
    if (t && t->text() != value) t->set_text(value);
}

}  // namespace

// Lifecycle ----------------------------------------------------------------------------------

void Offline_Room_Manager::awake() {
    instance = this;
    OfflineRoomOpponent::current = this;
    store_ = world().services().find<prefs::PrefStore>();
    if (store_) {
        results_.emplace(*store_);
        Match_Win_Loos = results_->entries();
    }
    choose_opponent_looks();
    show(Tie_Img, false);
}

void Offline_Room_Manager::on_destroy() {
    // Each pointer is cleared only while it still names this object, so a manager that woke before
    // this one was destroyed stays published.
    if (instance == this) instance = nullptr;
    if (OfflineRoomOpponent::current == this) OfflineRoomOpponent::current = nullptr;
}

void Offline_Room_Manager::choose_opponent_looks() {
    // The flag serves one rematch: it is cleared as it is read, so the match after that draws new
    // looks unless PlayAgain sets it again.
    if (store_ && pref::M_OFFLINE_PLAY_AGAIN.get(*store_) == 1) {
        // A rematch: the same opponent as last time.
        pref::M_OFFLINE_PLAY_AGAIN.set(*store_, 0);
        AI_KITE_INDEX = pref::M_AI_KITE_INDEX.get(*store_);
        AI_Character_Cloth_INDEX = pref::M_AI_Character_Cloth_INDEX.get(*store_);
        AI_Dori_INDEX = pref::M_AI_Dori_INDEX.get(*store_);
        return;
    }
    Random& r = world().random();
    // The upper bound of range is exclusive, hence the + 1: kites run 1 to 39, clothes 0 to 4 and
    // strings 1 to 11.
    AI_KITE_INDEX = r.range(1, kKiteDesigns + 1);
    AI_Character_Cloth_INDEX = r.range(0, kClothes + 1);
    AI_Dori_INDEX = r.range(1, kStrings + 1);
    // Without a store the drawn looks still hold for this match; they are just not kept for a
    // rematch.
    if (!store_) return;
    pref::M_AI_KITE_INDEX.set(*store_, AI_KITE_INDEX);
    pref::M_AI_Character_Cloth_INDEX.set(*store_, AI_Character_Cloth_INDEX);
    pref::M_AI_Dori_INDEX.set(*store_, AI_Dori_INDEX);
}

void Offline_Room_Manager::start() {
    show(Tie_Img, false);
    // The first lines read like " Ann - 0" with the full name; the refresh a second later turns
    // them into " Ann : 0" with the name shortened.
    set_score_lines(" - ", false);
    invoke_repeating([this] { GetPlayerScore(); }, 1, 1);
    if (!AI_POS.empty()) {
        AI_Spawn_ID = world().random().range(0, static_cast<int>(AI_POS.size()));
        show(AI_POS[static_cast<std::size_t>(AI_Spawn_ID)], true);
    }
}

void Offline_Room_Manager::update() {
    if (!canWait) return;
    waitForConfirmation -= static_cast<float>(world().delta_time());
    if (waitForConfirmation > static_cast<float>(waitForAiPlayer)) {
        // Rounded up, so 9.98 s left reads 10 and the last value shown before a limit of 0 is 1.
        // The text is rebuilt only when this whole number changes.
        const int left = static_cast<int>(std::ceil(waitForConfirmation));
        if (WaitingForRequest_TXT && left != shown_wait_) {
            shown_wait_ = left;
            WaitingForRequest_TXT->set_text(waiting_caption + std::to_string(left));
        }
        return;
    }
    // Switched off before PlayAgain, so the wait ends once, and the time is refilled because
    // WaitForConfirmation does not set it.
    canWait = false;
    waitForConfirmation = kRematchWait;
    log::info("Time is up");
    show(WaitingForRequest, false);
    PlayAgain();
}

// Score lines --------------------------------------------------------------------------------

void Offline_Room_Manager::set_score_lines(const char* separator, bool shorten) {
    // Only the player's name is ever shortened; the opponent's is shown as stored. Each line is
    // compared as a whole with the last one written, so a change of name, separator or score
    // redraws it.
    std::string name = pref::MAIN_Player_NAME.get(store_);
    if (shorten) name = shortened(name, kShortName);
    std::string line = " " + name + separator + std::to_string(Player_Camera::TotalKite_Cutting);
    if (score && line != shown_score_) {
        score->color = kGreen;
        score->set_text(line);
        shown_score_ = std::move(line);
    }
    std::string line1 = " " + pref::OFFLINE_AI_NAME.get(store_) + separator +
                        std::to_string(Player_Camera::Offline_AI_score);
    if (score1 && line1 != shown_score1_) {
        score1->set_text(line1);
        shown_score1_ = std::move(line1);
    }
}

void Offline_Room_Manager::GetPlayerScore() {
    set_score_lines(" : ", true);
}

// Arrow and emoji ----------------------------------------------------------------------------

void Offline_Room_Manager::Show_AI_Hint_Arrow() {
    show(AI_Hint_Arrow[0], false);
    show(AI_Hint_Arrow[1], false);
    // Spawn point 0 lights arrow 0, and any other point, such as 3, lights arrow 1. Both were
    // hidden first, so an earlier arrow cannot stay on beside the new one.
    show(AI_Hint_Arrow[AI_Spawn_ID != 0 ? 1 : 0], true);
    // A newer arrow gets its own five seconds.
    if (arrow_sequence_ != 0) stop_sequence(arrow_sequence_);
    arrow_sequence_ = start_sequence(hide_arrows_later());
}

Sequence Offline_Room_Manager::hide_arrows_later() {
    co_await wait_seconds(kHintSeconds);
    show(AI_Hint_Arrow[0], false);
    show(AI_Hint_Arrow[1], false);
    // Forgets the finished sequence, so the next arrow does not try to stop it.
    arrow_sequence_ = 0;
}

void Offline_Room_Manager::Chat_Show_Emoji(int emoji_val) {
    if (!Emoji_Obj) return;
    // Checked before the sequence starts, because show_emoji indexes All_Emoji without a test of
    // its own. It relies on the null check above in the same way.
    if (emoji_val < 0 || emoji_val >= static_cast<int>(All_Emoji.size())) {
        log::warning("offline room: no emoji " + std::to_string(emoji_val));
        return;
    }
    start_sequence(show_emoji(emoji_val));
}

Sequence Offline_Room_Manager::show_emoji(int emoji_val) {
    Emoji_Obj->set_active(true);
    if (auto* img = Emoji_Obj->get_component<ui::Image>()) {
        img->sprite = All_Emoji[static_cast<std::size_t>(emoji_val)];
    }
    co_await wait_seconds(kEmojiSeconds);
    Emoji_Obj->set_active(false);
}

// Score board --------------------------------------------------------------------------------

const std::vector<Picture>& Offline_Room_Manager::avatar_set() const {
    return pref::IND_PAK_MODE_SELECT.get(store_) == 1 ? All_Avtar_Image : All_Avtar_Image_China;
}

// Fills one side of the board. Coins are ten per cut, so 7 cuts show 7 and 70. With from_zero the
// avatar number is itself the index; without it the numbers start at 1, so the player's avatar 3
// is picture 2, while the opponent's avatar 3 is picture 3.
void Offline_Room_Manager::fill_side(GameOverPanel& side, int cuts, const std::string& name,
                                     int avatar, bool from_zero) {
    set_text(side.cutKite, std::to_string(cuts));
    set_text(side.coinEarned, std::to_string(cuts * 10));
    set_text(side.playerName, name);
    const std::vector<Picture>& set = avatar_set();
    // An empty set has to leave here, since the fallback to index 0 below needs at least one
    // picture.
    if (!side.Selected_Avtar_IMG || set.empty()) return;
    // An avatar never chosen (or out of the set) shows the first, not an empty picture.
    int index = from_zero ? avatar : avatar - 1;
    if (index < 0 || index >= static_cast<int>(set.size())) index = 0;
    side.Selected_Avtar_IMG->sprite = set[static_cast<std::size_t>(index)];
}

void Offline_Room_Manager::ShowEndScoreBoard() {
    fill_side(GameOverPanel1, Player_Camera::TotalKite_Cutting, pref::MAIN_Player_NAME.get(store_),
              pref::Selected_Avtar_ID.get(store_), false);
    fill_side(GameOverPanel2, Player_Camera::Offline_AI_score, pref::OFFLINE_AI_NAME.get(store_),
              pref::OFFLINE_AI_AVTAR_ID.get(store_), true);
    // Both sides must be filled by now: the scores compared are taken from the cutKite texts, not
    // from the counters.
    CompareScore(board_number(GameOverPanel1.cutKite), board_number(GameOverPanel2.cutKite));
}

void Offline_Room_Manager::CompareScore(int score1_val, int score2_val) {
    Save_Match_Result(decide_score_board(GameOverPanel1, GameOverPanel2, score1_val, score2_val,
                                         Medal_Image, Tie_Img, Playarea::Instance));
}

void Offline_Room_Manager::Save_Match_Result(int Val) {
    // Set before the store is checked, so saved_result() answers even when nothing can be written.
    saved_result_ = Val;
    if (!store_ || !results_) return;
    results_->save(*store_, Val);
    // Read again after the save, so the public copy matches the stored window.
    Match_Win_Loos = results_->entries();
}

// Rematch ------------------------------------------------------------------------------------

void Offline_Room_Manager::WaitForConfirmation() {
    canWait = true;
    // No countdown value equals -1, so the first update of a new wait writes its number even if
    // the last wait ended on the same one.
    shown_wait_ = -1;
}

void Offline_Room_Manager::PlayAgain() {
    if (store_) {
        // Written before the scene is loaded, because the next manager decides in its awake
        // whether to keep the opponent's looks.
        pref::M_OFFLINE_PLAY_AGAIN.set(*store_, 1);
        // The loading scene cleared it when it let this room in.
        pref::ONLINE_MODE.set(*store_, 1);
        pref::MODE_SELECT.set(*store_, 1);
        pref::OFFLINE_ROOM_JOIN.set(*store_, 1);
    }
    world().scenes().load("Loading");
}

void Offline_Room_Manager::PlayWithOthers() {
    pref::PlayWithOthers.set(store_, 1);
}

}  // namespace manja::match
