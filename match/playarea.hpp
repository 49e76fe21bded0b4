#pragma once
// The controller of every play scene: what the scene shows at start for its play kind, the
// level rules, the clock, lives and the respawn countdown, the two end sequences with their
// coins, unlocks and high scores, and the pause, resume, restart, home, next and revive buttons.
//
// Its class-wide flags are the shared match state of the play scene: the kite, its cut
// detectors and the string views read them; the match managers hand the end of their matches
// to it through them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/play_kind.hpp"
#include "platform/core/component.hpp"
#include "state/match_flags.hpp"

namespace manja::art {
class Image;
}
namespace manja::prefs {
class PrefStore;
}
namespace manja::ui {
class Button;
class Image;
class Text;
}  // namespace manja::ui

namespace manja::state {
class Sound_Manager;
}

namespace manja::match {

class AdRequests;
using state::Sound_Manager;

class Playarea : public Component, public state::MatchFlags {
  public:
    // The controller of the current play scene; null between play scenes.
    static inline Playarea* Instance = nullptr;

    // The clock of the levels mode and the offline room, seconds.
    static inline float timeLeft = 300;
    static inline float timeCount = 0;
    // Coins earned by the last finished match.
    static inline int LVL_Earn_Coin = 100;

    // Lives left, the respawn countdown and the clock display.
    int LVL_MODE_KITE_LIFE = 1;
    int Respan_Delay_TIME = 0;
    float minutes = 0;
    float seconds = 0;

    // Scene objects, set by the scene; any of them may be missing.
    GameObject* Playarea_Can = nullptr;
    GameObject* Joystic_Can = nullptr;
    GameObject* Pause_Can = nullptr;
    GameObject* Info_Can = nullptr;
    GameObject* LVL_Complete_Can = nullptr;
    GameObject* LVL_Failed_Can_QuickMode = nullptr;
    GameObject* Reward_Collect_Can = nullptr;
    GameObject* RateUS_Can = nullptr;
    GameObject* KitePurchase_Can = nullptr;
    GameObject* Respawning_Wait_Dialog = nullptr;
    ui::Text* Respawning_info_TXT = nullptr;
    ui::Text* Timer_TXT = nullptr;
    GameObject* Timer_Obj_For_LVL = nullptr;
    GameObject* KiteLife_Obj_For_LVL = nullptr;
    GameObject* Level_NO_For_LVL = nullptr;
    ui::Text* Kite_Life_TXT = nullptr;
    std::vector<ui::Image*> KiteLife;
    std::vector<ui::Image*> KiteLife_Info_Dialog;
    std::shared_ptr<const art::Image> KiteLife_ON;
    std::shared_ptr<const art::Image> KiteLife_Off;
    GameObject* Tutorial_Obj = nullptr;
    std::vector<GameObject*> QuickMode_LVL_Obj;
    GameObject* Gameover_Camera_Obj = nullptr;
    // The orbiting behaviour on the game-over camera.
    Component* Gameover_Camera_Orbit = nullptr;
    ui::Button* LVL_Fail_WatchVideo_BT = nullptr;
    GameObject* PlayAgain_Button = nullptr;
    GameObject* PlayWithOther_Button = nullptr;
    GameObject* ScorePart1 = nullptr;
    GameObject* ScorePart2 = nullptr;

    // Puts the control buttons back at their default places (the layout editor sets it).
    std::function<void()> reset_control_layout;

    // Buttons and the operations other parts call.
    void BT_Info_Dialog_OK();
    void BT_Pause();
    void BT_Resume();
    void BT_Restart();
    void BT_Home();
    void BT_Home_LevelSelect_Screen();
    void BT_Home_ModeSelect();
    void BT_Home_PlayerSearching();
    void BT_Next();
    void Quit();
    void BT_WatchVideo_To_Life();
    void Video_Done_To_Life_Increase();
    void KiteLife_Increase();
    void Open_KitePurchse_Dialog();
    void Wait_RESETKITE_Delay();
    void HideProgressDialog();
    void Show_Banner();
    void Reward_Collect_Sound();
    // Closes the first play's tutorial; a level's objective that waited for it shows then.
    void BT_Tutorial_Close();
    // Applies the stored sound settings through the settings panel (play_area_menus.hpp), or,
    // in a scene without one, the music switch and the overall volume alone.
    void CheckSound_Music();

    PlayKind play_kind() const { return kind_; }
    // An end sequence or the respawn countdown is under way.
    bool in_countdown() const { return stage_ == Stage::Respawning; }
    bool level_completing() const { return stage_ == Stage::LevelComplete; }
    bool game_over_running() const { return stage_ == Stage::GameOver; }

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    enum class Stage { Playing, Respawning, LevelComplete, GameOver };

    // Scene start.
    void show_for_play_kind();
    // Per-frame steps.
    void back_key();
    void run_clock();
    void show_lives();
    void end_checks();
    void show_clock();

    Sequence Delay_LVL_Target_Set();
    // Time limit, cut target and lives of the level "LVL_NO" names.
    void apply_level_rules();
    Sequence WaitFor_Life();
    Sequence LVL_Complete();
    Sequence GameOver();
    Sequence open_kite_purchase();
    Sequence reset_kite_soon();

    void begin_game_over();
    void close_tutorial();
    void reset_local_kite();
    void record_high_scores();
    void pay_coins();
    void load_scene(const std::string& name);
    void request_interstitial(int placement);
    void banner(bool show);
    void native(bool show);
    void set_listener_volume(float volume);
    bool levels_mode() const { return kind_ == PlayKind::LevelsMode; }
    bool offline_room() const { return kind_ == PlayKind::OfflineRoom; }
    bool has_clock() const { return levels_mode() || offline_room(); }
    // The clock ran out or a match result is showing: no revive can bring the game back.
    bool match_over() const { return (has_clock() && timeLeft <= 0) || CHK_ShowResult != 0; }

    prefs::PrefStore* store_ = nullptr;
    AdRequests* ads_ = nullptr;
    Sound_Manager* sound() const;

    PlayKind kind_ = PlayKind::QuickMode;
    Stage stage_ = Stage::Playing;
    // What the clock text shows now, in whole seconds, so it is only rebuilt on a change.
    long shown_clock_ = -1;
    int shown_lives_ = -1;
    SequenceId game_over_sequence_ = 0;
    bool logged_missing_home_ = false;
    bool info_waits_for_tutorial_ = false;
};

}  // namespace manja::match
