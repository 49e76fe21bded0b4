#pragma once
// The offline room's match manager: a two-minute match against one computer opponent that is
// presented as a player, with a generated name and avatar. It chooses the opponent's kite,
// clothes and string (kept for a rematch), places the opponent at a random spawn point, keeps
// the two live score lines, shows the emoji bubble and the hint arrow, fills and decides the end
// score board, stores the result in the recent-results window and reloads the room for a
// rematch. The clock, the lives and the end sequence are the play-area controller's.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kite/offline_room_opponent.hpp"
#include "match/score_board.hpp"
#include "platform/core/component.hpp"
#include "state/recent_results.hpp"

namespace manja::art {
class Image;
}
namespace manja::prefs {
class PrefStore;
}
namespace manja::ui {
class Image;
class ShineEffect;
class Text;
}  // namespace manja::ui

namespace manja::match {

class Offline_Room_Manager : public Component, public kite::OfflineRoomOpponent {
  public:
    static inline Offline_Room_Manager* instance = nullptr;

    static constexpr int kKiteDesigns = 39;
    static constexpr int kClothes = 4;  // clothing 0..4
    static constexpr int kStrings = 11;
    static constexpr int kShortName = 10;
    static constexpr float kRematchWait = 10;
    static constexpr double kHintSeconds = 5;
    static constexpr double kEmojiSeconds = 3;

    // Live score lines: the player's and the opponent's.
    ui::Text* score = nullptr;
    ui::Text* score1 = nullptr;
    // Tells the player the rematch request waits for an answer.
    GameObject* WaitingForRequest = nullptr;
    // On that panel: the caption, then the seconds left of the wait.
    ui::Text* WaitingForRequest_TXT = nullptr;
    std::string waiting_caption;
    float waitForConfirmation = kRematchWait;
    bool canWait = false;
    // The rematch wait ends when the time left falls to this.
    int waitForAiPlayer = 0;
    GameObject* Tie_Img = nullptr;
    // [0] for spawn point 0, [1] for any other.
    std::array<GameObject*, 2> AI_Hint_Arrow{};
    GameObject* Emoji_Obj = nullptr;
    std::vector<Picture> All_Emoji;
    GameOverPanel GameOverPanel1;  // the player
    GameOverPanel GameOverPanel2;  // the opponent
    // The recent-results window as loaded at creation, then as saved.
    std::array<int, 5> Match_Win_Loos{};

    // The avatar pictures of regional modes 1 and 2, and the medals: [0] winner, [1] loser.
    std::vector<Picture> All_Avtar_Image;
    std::vector<Picture> All_Avtar_Image_China;
    std::array<Picture, 2> Medal_Image{};

    void ShowEndScoreBoard();
    void CompareScore(int score1, int score2);
    void Save_Match_Result(int Val);
    void Chat_Show_Emoji(int emoji_val);
    void Show_AI_Hint_Arrow() override;
    void WaitForConfirmation();
    void PlayAgain();
    void PlayWithOthers();
    void GetPlayerScore();

    // The result saved by this match: 0 before the board, else 1 (win or tie) or 2 (loss).
    int saved_result() const { return saved_result_; }

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    void choose_opponent_looks();
    void fill_side(GameOverPanel& side, int cuts, const std::string& name, int avatar,
                   bool from_zero);
    void set_score_lines(const char* separator, bool shorten);
    const std::vector<Picture>& avatar_set() const;

    Sequence hide_arrows_later();
    Sequence show_emoji(int emoji_val);

    prefs::PrefStore* store_ = nullptr;
    // Read when the manager is created; a full window is read one slot on.
    std::optional<state::RecentResults> results_;
    int saved_result_ = 0;
    SequenceId arrow_sequence_ = 0;
    // What the score lines show now, so a refresh with no change rebuilds nothing.
    std::string shown_score_;
    std::string shown_score1_;
    int shown_wait_ = -1;
};

}  // namespace manja::match
