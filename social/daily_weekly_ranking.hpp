#pragma once
// The daily and weekly tournament boards of the home screen: the top ten by kites cut, the
// player's own rank below them, yesterday's and last week's winner with the claim button, and
// the login the boards ask of a guest.

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "social/tournament_records.hpp"

namespace manja::ui {
class Text;
}

namespace manja::social {

class Daily_Weekly_Ranking : public Component {
  public:
    static inline Daily_Weekly_Ranking* Instance = nullptr;
    static Daily_Weekly_Ranking* of(World& w);
    static constexpr int kRows = 11;  // ranks 1-10, then the player's own

    GameObject* Daily_Can = nullptr;
    GameObject* Weekly_Can = nullptr;
    GameObject* Login_Can = nullptr;
    GameObject* No_Internet_Can = nullptr;
    GameObject* TryAginSomeTime_Can = nullptr;
    GameObject* Login_DialogClose_BT = nullptr;
    std::array<GameObject*, 2> Login_Profile_Img{}, Login_Required_BTN_Obj{},
        Last_Rank_Obj_DailyWeekly{}, ClaimBT_Obj_DailyWeekly{}, Server_Data_BTN_Obj{},
        Server_Winner_Data_BTN_Obj{};
    std::array<ui::Text*, 2> Last_Rank_TXT_DailyWeekly{};
    ui::Text* Login_Reward_TXT = nullptr;
    std::vector<ui::Text*> Daily_PlayerName_TXT, Daily_CUT_TXT, Weekly_PlayerName_TXT,
        Weekly_CUT_TXT;
    std::vector<GameObject*> Daily_User_Rank_Obj, Weekly_User_Rank_Obj;
    ui::Text* YesterDay_Winner_TXT = nullptr;
    ui::Text* LastWeek_Winner_TXT = nullptr;
    // Told when no board runs (or the records have not come).
    GameObject* No_Event_Obj = nullptr;
    int Daily_PlayerRANK_ID = 0;
    int Weekly_PlayerRANK_ID = 0;

    void BT_DailyTounament();
    void BT_WeeklyTounament();
    void Server_BTN_Enable_True();
    void YesterDay_Winner();
    void LastWeek_Winner();
    void Daily_WithLogin();
    void Weekly_WithLogin();
    // The boards' close buttons and the login button of a guest's board.
    void BT_Close_Boards();
    void BT_Login();
    // A claim button: 0 daily, 1 weekly; opens the contact form.
    void BT_Claim(int board);
    // New records have come from the service.
    void records_changed();

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    struct Board {
        GameObject* canvas;
        std::vector<ui::Text*>& names;
        std::vector<ui::Text*>& scores;
        std::vector<GameObject*>& markers;
        int& rank_id;
        int index;
    };
    Board daily();
    Board weekly();
    void open(Board b);
    void fill(Board b, const std::optional<std::vector<EventData>>& events,
              const std::optional<std::vector<WinnersData>>& rows, const WinnersData& own);
    void winner_text(ui::Text* text, const std::optional<std::vector<WinnersData>>& list,
                     const char* key, int claim);
    void guest_view(bool guest);
    void mark_row(std::vector<GameObject*>& markers, int rank_id);

    int open_board_ = -1;  // the board on show, for a refresh when records come
    std::string shown_reward_;
};

}  // namespace manja::social
