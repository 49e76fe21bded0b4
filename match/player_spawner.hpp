#pragma once
// The manager of an online match, one on every client of the room, with a network view of the
// scene so its remote calls reach the same manager everywhere. It creates the local player's
// kite over the network at the spawn point of the player's role, collects every player's kite,
// keeps a score row per player, relays emoji and app pauses, ends the match when the shared
// clock runs out or the opponent leaves, fills and decides the board, stores the result, and
// runs the rematch handshake and the master's reload of the room.
//
// Files: player_spawner.cpp (life, spawning, the frame), player_spawner_rows.cpp (score and
// emoji rows), player_spawner_end.cpp (departure and board), player_spawner_rematch.cpp
// (rematch, pause relay).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kite/online_match_links.hpp"
#include "match/score_board.hpp"
#include "platform/core/component.hpp"
#include "platform/core/signal.hpp"
#include "platform/net/network_view.hpp"
#include "state/recent_results.hpp"

namespace manja::net {
class NetClient;
struct Player;
}  // namespace manja::net
namespace manja::prefs {
class PrefStore;
}
namespace manja::ui {
class Button;
class Text;
}  // namespace manja::ui

namespace manja::match {

class CountdownTimer;
class ScoreManager;

class Player_Spawner : public Component, public kite::OnlineMatchLinks {
  public:
    static inline Player_Spawner* instance = nullptr;

    static constexpr float kConfirmWait = 10;
    static constexpr double kRequestGuard = 12;
    static constexpr double kHintSeconds = 5;
    static constexpr double kRowRefresh = 1;
    // The only scene a peer may ask the room to load.
    static constexpr const char* kReloadScene = "Loading";

    // The player object's template, created over the network by this name.
    std::string player_Prefeb;
    // The local player's object: on the master client in mainPlayer, else in EnemyPlayer.
    GameObject* mainPlayer = nullptr;
    GameObject* EnemyPlayer = nullptr;
    bool isSpawn = false;

    // Row templates (world templates by name) and the parents that lay the rows out.
    std::string scorePref;
    GameObject* scoreContent = nullptr;
    std::string EmojiPref;
    GameObject* EmojiContent = nullptr;
    std::vector<ScoreManager*> allPlayerScore;
    std::vector<ScoreManager*> allPlayerEmoji;

    GameObject* waitBg = nullptr;
    GameObject* LeavingBg = nullptr;
    ui::Text* leavingTxt = nullptr;
    bool otherPlayerIsLeave = false;
    GameObject* messagePopUp = nullptr;
    ui::Text* requestPopUptxt = nullptr;
    GameObject* requestDenied = nullptr;
    ui::Text* requestDeniedTxt = nullptr;
    GameObject* WaitingForRequest = nullptr;
    float confirmWaitTime = kConfirmWait;
    bool canStartWaitTime = false;
    ui::Button* againPlayBt = nullptr;
    GameObject* Tie_Img = nullptr;
    std::array<GameObject*, 2> AI_Hint_Arrow{};
    int Environment_ID = 0;
    GameOverPanel GameOverPanel1;  // the local player
    GameOverPanel GameOverPanel2;  // the opponent
    std::array<int, 5> Match_Win_Loos{};

    // Called with the local player's object once it is created: the scene builds what needs it.
    std::function<void(GameObject&)> on_spawned;
    // The match clock on the same object; the scene sets it.
    CountdownTimer* timer = nullptr;
    // Board pictures: avatars of regional modes 1 and 2, flags [mode 1, mode 2], medals
    // [winner, loser].
    std::vector<Picture> All_Avtar_Image;
    std::vector<Picture> All_Avtar_Image_China;
    std::array<Picture, 2> flag_images{};
    std::array<Picture, 2> Medal_Image{};
    // Where each next row goes under its parent, from the first row's place.
    Vec2 row_step{0, -64};

    // Operations bound to controls and called by other parts.
    void WaitFor_SendEmoji(int val);
    void WaitForConfirmation();
    void getConfirmationFromPlayer(bool confirmation);
    void Show_AI_Hint_Arrow(int val) override;
    void GameOver_TEST();
    void ShowEndScoreBoard();
    // Rebuilds the score rows from the room's players.
    void refresh_score_rows();

    // The match has ended here (by the clock or a departure) and the board is decided.
    bool match_ended() const { return ended_; }
    // The result saved by this match: 0 before the board, else 1 (win or tie) or 2 (loss).
    int saved_result() const { return saved_result_; }
    // How many times the clock's game-over reached this manager.
    int game_overs() const { return game_overs_; }
    net::NetworkView* view() const { return view_; }

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;

  private:
    net::NetClient* client() const;
    bool english() const;
    // A remote call from someone who is a player of this room; others are logged and dropped.
    bool from_room_player(const net::RpcArgs& a) const;
    void listen(std::string name, net::RpcSignature signature, net::RpcHandler handler);

    // Spawning and collecting.
    void spawn();
    void getPlayer();
    static GameObject& root_of(GameObject& o);

    // Rows.
    void build_emoji_rows();
    void show_emoji_on_rows(int val, bool local);

    // End.
    void watch_departure();
    Sequence leaving_notice();
    std::string leaving_text(int seconds) const;
    void fill_side(GameOverPanel& side, int country, int avtar, int cuts, const std::string& name);

    // Rematch.
    void answer_timer();
    std::string opponent_names() const;
    void WantToPlayAgain(const std::string& nick);
    void SendBackConfirmation(const std::string& nick, bool accepted);
    void RestartGameON();
    void LoadMyScene(const std::string& scene);
    Sequence request_guard();
    Sequence reload_room();
    Sequence hide_arrows_later();

    net::NetworkView* view_ = nullptr;
    prefs::PrefStore* store_ = nullptr;
    std::optional<state::RecentResults> results_;
    std::vector<net::RpcHandlerId> rpcs_;
    SubscriptionId game_over_listener_ = 0;
    SubscriptionId expired_listener_ = 0;
    bool listening_ = false;
    SequenceId rows_timer_ = 0;
    SequenceId arrow_sequence_ = 0;
    bool ended_ = false;
    int saved_result_ = 0;
    int game_overs_ = 0;
    bool reloading_ = false;
    bool asked_ = false;  // this client asked for the rematch now awaiting an answer
    bool opponent_paused_ = false;
    // The view of the local player's object, to take it off the other clients with the scene.
    int own_view_id_ = 0;
    // The room still to close after a departure, once this client is its master.
    bool close_room_pending_ = false;
};

}  // namespace manja::match
