// The tournament screens of the home: the hub with the two boards' entries, yesterday's and last
// week's winners and the claim, the two top-ten boards, the no-records notice and the winner's
// contact form.

#include <string>

#include "frontend/home_screen.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/home_widgets.hpp"
#include "scenes/home_screen/social_canvases.hpp"
#include "scenes/home_screen/social_widgets.hpp"
#include "social/calling_script.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "social/get_user_detail.hpp"

namespace manja::scenes {

using namespace home_ui;
using social::Daily_Weekly_Ranking;

namespace {

// The orders rise from the hub (22) to the boards and the no-records notice (23) to the contact
// form (24), so a screen opened from another one stacks above it.
constexpr int kHubSortOrder = 22;
constexpr int kBoardSortOrder = 23;
constexpr int kFormSortOrder = 24;
// Vertical distance from one board row to the next. The row boxes are kRow - 6 = 52 high, which
// leaves a gap of 6 between neighbours.
constexpr float kRow = 58;

// An overlay whose close button runs the boards' own close; the hub's just hides the hub.
GameObject& board_overlay(World& w, const std::string& name, frontend::HomeScreen& home,
                          Daily_Weekly_Ranking& r, Vec2 size, int sort_order, std::string en,
                          std::string pt, bool hub = false) {
    GameObject& root = canvas(w, name, sort_order, false, {0, 0, 0, 0.6f});
    GameObject& panel = placed(w, "Panel", root.transform(), {0.5f, 0.5f}, size);
    auto& face = panel.add_component<ui::Image>();
    face.color = kPanelColour;
    face.sprite = panel_face(size);
    // The title is 320 narrower than the panel, 160 on each side: on the 1240-wide hub it gets
    // 920, which keeps it clear of the close button in the corner.
    label(w, "Title", panel.transform(), {0.5f, 1}, {size.x - 320, 100}, {0, -40}, 58,
          std::move(en), std::move(pt));
    auto& close =
        target_button(w, "Close_BT", panel.transform(), {1, 1}, {90, 90}, {-50, -50}, home, r,
                      "Daily_Weekly_Ranking.BT_Close_Boards", "X", {}, {}, 0, kBackColour);
    // The capture refers to the GameObject itself, not to this function's local name, so the click
    // still works after the function has returned.
    if (hub) close.bind([&root] { root.set_active(false); });
    // Callers get the inner panel to put their content on. The canvas that has to be switched on
    // and off is its parent, which they reach through panel.transform().parent().
    return panel;
}

// Builds one half of the hub. `index` decides everything at once: 0 is the daily column at x =
// -280, 1 the weekly one at x = 280. It is also the slot used in the arrays on `r` and the
// argument of the claim, so these three uses must stay in step.
void board_column(World& w, frontend::HomeScreen& home, Daily_Weekly_Ranking& r, Transform& hub,
                  int index) {
    const float x = index == 0 ? -280.0f : 280.0f;
    const bool daily = index == 0;
    label(w, daily ? "Daily_Head" : "Weekly_Head", hub, {0.5f, 1}, {500, 70}, {x, -240}, 46,
          daily ? "TODAY" : "THIS WEEK", daily ? "HOJE" : "ESTA SEMANA");
    r.Server_Data_BTN_Obj[index] = &target_button(w, daily ? "BT_Daily_Board" : "BT_Weekly_Board",
                                                  hub, {0.5f, 1}, {460, 100}, {x, -320}, home, r,
                                                  daily ? "Daily_Weekly_Ranking.BT_DailyTounament"
                                                        : "Daily_Weekly_Ranking.BT_WeeklyTounament",
                                                  "TOP TEN", "OS DEZ MELHORES")
                                        .game_object();
    // The head, the winner's name and the claim button are all placed on this block, so their
    // offsets count from it and not from the hub.
    GameObject& winner = placed(w, daily ? "Yesterday_Winner_Obj" : "LastWeek_Winner_Obj", hub,
                                {0.5f, 1}, {460, 200}, {x, -440});
    winner.add_component<ui::Image>().color = {0.1f, 0.14f, 0.25f, 1};
    Transform& wt = winner.transform();
    label(w, "Winner_Head", wt, {0.5f, 1}, {440, 60}, {0, -10}, 34,
          daily ? "YESTERDAY'S WINNER" : "LAST WEEK'S WINNER",
          daily ? "VENCEDOR DE ONTEM" : "VENCEDOR DA SEMANA PASSADA");
    ui::Text& name =
        widgets::plain_text(w, daily ? "YesterDay_Winner_TXT" : "LastWeek_Winner_TXT", wt,
                            {0.5f, 1}, {440, 60}, {0, -70}, 40, ui::TextAnchor::MiddleCenter);
    (daily ? r.YesterDay_Winner_TXT : r.LastWeek_Winner_TXT) = &name;
    // Both columns run the same BT_Claim operation; the index passed as its argument tells it
    // which board's prize is claimed, 0 for the day and 1 for the week.
    r.ClaimBT_Obj_DailyWeekly[index] =
        &target_button(w, daily ? "BT_Claim_Daily" : "BT_Claim_Weekly", wt, {0.5f, 0}, {240, 60},
                       {0, 8}, home, r, "Daily_Weekly_Ranking.BT_Claim", "CLAIM", "RESGATAR",
                       {Value(index)}, 32, kVideoColour)
             .game_object();
    // Hidden from the start, so a claim is on offer only once something shows it through the
    // pointer stored above.
    r.ClaimBT_Obj_DailyWeekly[index]->set_active(false);
    // The whole block is stored, not just its text, so one switch covers the winner's name and the
    // claim together.
    r.Server_Winner_Data_BTN_Obj[index] = &winner;
    // Placed on the hub and not inside the winner block, so the login prompt can be shown or
    // hidden on its own.
    r.Login_Required_BTN_Obj[index] =
        &target_button(w, daily ? "BT_Login_Daily" : "BT_Login_Weekly", hub, {0.5f, 1}, {460, 90},
                       {x, -660}, home, r, "Daily_Weekly_Ranking.BT_Login", "LOG IN TO TAKE PART",
                       "ENTRE PARA PARTICIPAR", {}, 32)
             .game_object();
}

// Fills the hub with the texts and status marks that `r` updates, then adds the two columns. It
// returns the canvas and not the panel, because the caller's entry button has to switch the whole
// screen on.
GameObject& build_hub(World& w, frontend::HomeScreen& home, Daily_Weekly_Ranking& r) {
    GameObject& panel = board_overlay(w, "Tournament_Can", home, r, {1240, 860}, kHubSortOrder,
                                      "TOURNAMENTS", "TORNEIOS", true);
    Transform& p = panel.transform();
    r.Login_Reward_TXT = &label(w, "Login_Reward_TXT", p, {0.5f, 1}, {900, 60}, {0, -150}, 38, "");
    ui::Text& none = label(w, "No_Event_TXT", p, {0.5f, 0.5f}, {900, 140}, {0, 40}, 40,
                           "No tournament is running right now. Look in again later.",
                           "Nenhum torneio a decorrer agora. Volte mais tarde.");
    // The notice is a full sentence at size 40 in a box 900 wide, so it may need a second line;
    // the box is 140 high to take one.
    none.horizontal_overflow = ui::HorizontalOverflow::Wrap;
    r.No_Event_Obj = &none.game_object();
    label(w, "Hub_Rule_TXT", p, {0.5f, 0}, {1100, 60}, {0, 30}, 32,
          "Cut the most kites in a day or a week to win.",
          "Corte mais pipas num dia ou numa semana para ganhar.");
    // The guest picture and the logged-in label share the same corner position, so they would
    // overlap if both were visible at once.
    GameObject& guest = placed(w, "Login_Profile_Guest", p, {0, 1}, {70, 70}, {40, -135});
    guest.add_component<ui::RawImage>().texture = home_art().guest_avatar(0);
    ui::Text& account = label(w, "Login_Profile_Account", p, {0, 1}, {220, 70}, {40, -135}, 32,
                              "LOGGED IN", "CONECTADO");
    account.color = {0.5f, 0.95f, 0.55f, 1};
    account.alignment = ui::TextAnchor::MiddleLeft;
    // The order matters to whoever indexes this pair: the guest picture comes first, the logged-in
    // label second.
    r.Login_Profile_Img = {&guest, &account.game_object()};
    board_column(w, home, r, p, 0);
    board_column(w, home, r, p, 1);
    return panel.transform().parent()->game_object();
}

// Builds the daily board for index 0 and the weekly one for index 1. The rows are appended to
// vectors on `r`, so it must run once for each index; a second run would add a second set of
// entries behind the first.
void build_board(World& w, frontend::HomeScreen& home, Daily_Weekly_Ranking& r, int index) {
    const bool daily = index == 0;
    GameObject& panel =
        board_overlay(w, daily ? "Daily_Can" : "Weekly_Can", home, r, {1100, 900}, kBoardSortOrder,
                      daily ? "TODAY'S TOP TEN" : "THIS WEEK'S TOP TEN",
                      daily ? "OS DEZ MELHORES DE HOJE" : "OS DEZ MELHORES DA SEMANA");
    (daily ? r.Daily_Can : r.Weekly_Can) = &panel.transform().parent()->game_object();
    Transform& p = panel.transform();
    // These three references pick the board's own vectors, so the loop below can fill either board
    // without asking again which one it is. Each pass pushes one entry to each, so position i in
    // all three belongs to row i.
    auto& names = daily ? r.Daily_PlayerName_TXT : r.Weekly_PlayerName_TXT;
    auto& scores = daily ? r.Daily_CUT_TXT : r.Weekly_CUT_TXT;
    auto& markers = daily ? r.Daily_User_Rank_Obj : r.Weekly_User_Rank_Obj;
    label(w, "Head_Name", p, {0.5f, 1}, {500, 50}, {-120, -130}, 32, "PLAYER", "JOGADOR");
    label(w, "Head_Cut", p, {0.5f, 1}, {240, 50}, {400, -130}, 30, "KITES CUT", "PIPAS CORTADAS");
    // With a pitch of 58, row 0 sits at -185 and row 9 at -185 - 522 = -707. Row 10 gets 16 more
    // and lands at -185 - 580 - 16 = -781, which is 74 below its neighbour instead of 58.
    for (int i = 0; i < Daily_Weekly_Ranking::kRows; ++i) {
        // The player's own row stands apart below the top ten.
        const float y = -185.0f - kRow * static_cast<float>(i) - (i == 10 ? 16.0f : 0.0f);
        GameObject& row =
            placed(w, "Row_" + std::to_string(i + 1), p, {0.5f, 1}, {1000, kRow - 6}, {0, y});
        row.add_component<ui::Image>().color =
            i % 2 ? Vec4{0.12f, 0.17f, 0.3f, 1} : Vec4{0.14f, 0.2f, 0.34f, 1};
        Transform& rt = row.transform();
        // A translucent gold sheet as large as the row. Every row has one, hidden, so a player's
        // place is marked by switching on a single entry of `markers`.
        GameObject& mark = placed(w, "Rank_Marker", rt, {0.5f, 0.5f}, {1000, kRow - 6});
        mark.add_component<ui::Image>().color = {1, 0.8f, 0.25f, 0.35f};
        mark.set_active(false);
        markers.push_back(&mark);
        // The first ten ranks never change, so they are written here as 1 to 10. The rank of row
        // 10 isn't known yet and stays empty; its text is handed to `r` below.
        ui::Text& rank = widgets::label(w, "Rank_TXT", rt, {0, 0.5f}, {90, kRow}, {20, 0}, 34,
                                        i < 10 ? std::to_string(i + 1) : "");
        // Room for the longest account name (24 characters) on one line.
        names.push_back(&widgets::plain_text(w, "Name_TXT", rt, {0, 0.5f}, {680, kRow}, {120, 0},
                                             28, ui::TextAnchor::MiddleLeft));
        scores.push_back(
            &widgets::label(w, "Cut_TXT", rt, {1, 0.5f}, {160, kRow}, {-20, 0}, 34, ""));
        // The extra row is stored separately by board index and starts hidden. Its name, score and
        // marker are still entry 10 of the vectors, so a loop over their full size reaches this
        // row too.
        if (i == 10) {
            r.Last_Rank_Obj_DailyWeekly[index] = &row;
            r.Last_Rank_TXT_DailyWeekly[index] = &rank;
            row.set_active(false);
        }
    }
}

// Leaves `hub` at its default, so its X runs the same BT_Close_Boards operation as on the two
// boards.
void build_try_again(World& w, frontend::HomeScreen& home, Daily_Weekly_Ranking& r) {
    GameObject& panel = board_overlay(w, "TryAginSomeTime_Can", home, r, {1000, 460},
                                      kBoardSortOrder, "NO RECORDS YET", "AINDA SEM REGISTOS");
    r.TryAginSomeTime_Can = &panel.transform().parent()->game_object();
    label(w, "TryAgain_TXT", panel.transform(), {0.5f, 0.5f}, {860, 160}, {0, -30}, 40,
          "The board fills as players cut kites. Try again in a while.",
          "O quadro enche-se quando os jogadores cortam pipas. Tente mais tarde.")
        .horizontal_overflow = ui::HorizontalOverflow::Wrap;
}

// Makes its own canvas instead of using board_overlay, whose close button belongs to the ranking
// component. Here the X and SEND both run operations of `form`, which is given pointers to the
// canvas, the two inputs and the status line.
void build_contact_form(World& w, frontend::HomeScreen& home, social::Get_UserDetail& form) {
    GameObject& root = canvas(w, "UserDetail_Can", kFormSortOrder, false, {0, 0, 0, 0.6f});
    form.UserDetail_Can = &root;
    GameObject& panel = placed(w, "Panel", root.transform(), {0.5f, 0.5f}, {1100, 640});
    panel.add_component<ui::Image>().color = kPanelColour;
    Transform& p = panel.transform();
    label(w, "Title", p, {0.5f, 1}, {800, 100}, {0, -40}, 56, "CLAIM YOUR PRIZE",
          "RESGATE O SEU PRÉMIO");
    target_button(w, "Close_BT", p, {1, 1}, {90, 90}, {-50, -50}, home, form,
                  "Get_UserDetail.BT_Close", "X", {}, {}, 0, kBackColour);
    form.Address = &text_field(w, "Address_Input", p, {0.5f, 1}, {900, 100}, {0, -170},
                               "Postal address", "Morada");
    form.Address->character_limit = 200;
    form.Mobile_NO = &text_field(w, "Mobile_Input", p, {0.5f, 1}, {900, 100}, {0, -300},
                                 "Mobile number", "Número de celular");
    form.Mobile_NO->character_limit = 20;
    // Starts empty, and wraps because the messages it will hold are not of a fixed length.
    form.Status_TXT = &label(w, "Claim_Status_TXT", p, {0.5f, 0}, {1000, 70}, {0, 160}, 34, "");
    form.Status_TXT->horizontal_overflow = ui::HorizontalOverflow::Wrap;
    // No arguments are passed: the operation can reach what was typed through the input pointers
    // stored above.
    target_button(w, "BT_Send_Details", p, {0.5f, 0}, {320, 100}, {0, 40}, home, form,
                  "Get_UserDetail.WinnerDataUpload", "SEND", "ENVIAR");
}

}  // namespace

// Creates the components first, then the screens that fill in their pointers, and last the home
// screen's entry button. The holder is inactive throughout, so a component that starts on
// activation doesn't find null canvases or empty row lists.
void build_tournament_canvases(World& w, frontend::HomeScreen& home) {
    GameObject& holder = w.create("Tournaments");
    holder.set_active(false);
    holder.add_component<social::CallingScript>();
    auto& r = holder.add_component<Daily_Weekly_Ranking>();
    auto& form = holder.add_component<social::Get_UserDetail>();
    // Copied at this moment, so the home screen's own canvas must already be built when this
    // function is called.
    r.No_Internet_Can = home.No_Internet_Can;
    GameObject& hub = build_hub(w, home, r);
    build_board(w, home, r, 0);
    build_board(w, home, r, 1);
    build_try_again(w, home, r);
    build_contact_form(w, home, form);
    // Without a home canvas the entry button is left out; the tournament screens are still built
    // and wired.
    if (Transform* h = home.HomeScreen_Can ? &home.HomeScreen_Can->transform() : nullptr) {
        // On the right, facing the spin entry.
        auto& open = button(w, "BT_Tournament", *h, {1, 0.5f}, {300, 110}, {-140, 40}, home,
                            "BT_ButtonSound", "TOURNAMENT", "TORNEIO");
        // `hub` names the canvas object itself, so the click stays valid for as long as that
        // object exists.
        open.bind([&hub] { hub.set_active(true); });
    }
    // Must stay the last step, after every pointer on `r` and `form` has been set.
    holder.set_active(true);
}

}  // namespace manja::scenes
