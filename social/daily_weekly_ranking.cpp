/*
 * Fills and shows the two tournament boards from the records CallingScript holds. A board button
 * asks for fresh records and at once opens the board with those already there; records_changed()
 * draws it again if open_board_ says it is still open. daily() and weekly() bundle one board's
 * widgets so that open() and fill() serve both, with index 0 for daily and 1 for weekly. update()
 * sets the login text and the guest view each frame, and marks the player's row from the rank ids
 * that fill() left.
 */
#include "social/daily_weekly_ranking.hpp"

#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "social/calling_script.hpp"
#include "social/facebook_manager.hpp"
#include "social/get_user_detail.hpp"

namespace manja::social {

namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void set(ui::Text* t, const std::string& s) {
    if (t && t->text() != s) t->set_text(s);
}

std::string score_text(int score) {
    return score <= 0 ? "-" : std::to_string(score);
}

// Returns a reference, so the fallback is static to outlive the call. Otherwise it refers into
// CallingScript's own records, which a later answer overwrites: use it at once and don't keep it.
const GetWinner& winners(World& w) {
    static const GetWinner kNone;
    auto* c = CallingScript::of(w);
    return c ? c->winner.data : kNone;
}

const EventDescription1& events(World& w) {
    static const EventDescription1 kNone;
    auto* c = CallingScript::of(w);
    return c ? c->evnt.data : kNone;
}

}  // namespace

Daily_Weekly_Ranking* Daily_Weekly_Ranking::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Daily_Weekly_Ranking>(true);
}

// The members are bound by reference: fill() takes its Board by value, yet writing b.rank_id still
// changes Daily_PlayerRANK_ID.
Daily_Weekly_Ranking::Board Daily_Weekly_Ranking::daily() {
    return {Daily_Can,           Daily_PlayerName_TXT, Daily_CUT_TXT,
            Daily_User_Rank_Obj, Daily_PlayerRANK_ID,  0};
}

Daily_Weekly_Ranking::Board Daily_Weekly_Ranking::weekly() {
    return {Weekly_Can,           Weekly_PlayerName_TXT, Weekly_CUT_TXT,
            Weekly_User_Rank_Obj, Weekly_PlayerRANK_ID,  1};
}

void Daily_Weekly_Ranking::awake() {
    if (!Instance) Instance = this;
}

void Daily_Weekly_Ranking::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void Daily_Weekly_Ranking::start() {
    Daily_PlayerRANK_ID = 0;
    Weekly_PlayerRANK_ID = 0;
    for (GameObject* o : Server_Data_BTN_Obj) show(o, false);
    for (GameObject* o : Server_Winner_Data_BTN_Obj) show(o, false);
    show(No_Event_Obj, true);
    // Covers records that came before this component started; later ones arrive through
    // records_changed().
    if (auto* c = CallingScript::of(world()); c && c->records_loaded) Server_BTN_Enable_True();
}

void Daily_Weekly_Ranking::records_changed() {
    Server_BTN_Enable_True();
    if (open_board_ == 0) open(daily());
    if (open_board_ == 1) open(weekly());
}

void Daily_Weekly_Ranking::Server_BTN_Enable_True() {
    const auto& ev = events(world());
    const auto& win = winners(world());
    show(No_Event_Obj, !running(ev.daily) && !running(ev.weekly));
    if (running(ev.daily)) {
        show(Server_Data_BTN_Obj[0], has_rows(win.daily_winners));
        show(Server_Winner_Data_BTN_Obj[0], true);
        YesterDay_Winner();
    }
    if (running(ev.weekly) && has_rows(win.weekly_winners)) show(Server_Data_BTN_Obj[1], true);
    // Last week's winner comes with the winners; the events' copy is read when it is there.
    if (has_rows(ev.last_week_winner) || has_rows(win.last_week_winner)) {
        show(Server_Winner_Data_BTN_Obj[1], true);
        LastWeek_Winner();
    }
}

void Daily_Weekly_Ranking::winner_text(ui::Text* text,
                                       const std::optional<std::vector<WinnersData>>& list,
                                       const char* key, int claim) {
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    if (has_rows(list)) {
        const WinnersData& first = list->front();
        // Stored whenever a winner is given, so the name can still be shown when a later list is
        // empty or absent.
        s.set_string(key, first.user_fname);
        const std::string me = s.get_string("USER_ID_GET");
        // Without the empty check, a player with no stored id would match a winner row whose id is
        // empty.
        const bool mine = !me.empty() && first.user_id == me;
        show(ClaimBT_Obj_DailyWeekly[claim], mine);
        set(text, mine ? "YOU" : first.user_fname);
        return;
    }
    const std::string stored = s.get_string(key);
    set(text, stored.empty() ? "Orvan" : stored);
}

void Daily_Weekly_Ranking::YesterDay_Winner() {
    winner_text(YesterDay_Winner_TXT, winners(world()).yesterday_winner, "YesterDay_Winner_Name",
                0);
}

void Daily_Weekly_Ranking::LastWeek_Winner() {
    winner_text(LastWeek_Winner_TXT, winners(world()).last_week_winner, "LastWeek_Winner_Name", 1);
}

void Daily_Weekly_Ranking::open(Board b) {
    if (b.index == 0) {
        Daily_WithLogin();
    } else {
        Weekly_WithLogin();
    }
    const auto& win = winners(world());
    // The rows decide between the board and the try-again panel, so one is shown and the other
    // hidden. The other board's canvas is hidden in either case.
    const bool rows = has_rows(b.index == 0 ? win.daily_winners : win.weekly_winners);
    show(b.canvas, rows);
    show(TryAginSomeTime_Can, !rows);
    show(b.index == 0 ? Weekly_Can : Daily_Can, false);
}

void Daily_Weekly_Ranking::BT_DailyTounament() {
    auto* device = world().services().find<device::Device>();
    // Without a Device service the network is taken as reachable. When it is not, the method
    // returns before open_board_ changes.
    if (device && !device::reachable(device->internet_reachability())) {
        show(No_Internet_Can, true);
        return;
    }
    if (auto* c = CallingScript::of(world())) c->ButtonCalling(CallingScript::kBoardOpened);
    open_board_ = 0;
    open(daily());
}

void Daily_Weekly_Ranking::BT_WeeklyTounament() {
    auto* device = world().services().find<device::Device>();
    if (device && !device::reachable(device->internet_reachability())) {
        show(No_Internet_Can, true);
        return;
    }
    if (auto* c = CallingScript::of(world())) c->ButtonCalling(CallingScript::kBoardOpened);
    open_board_ = 1;
    open(weekly());
}

// With no running event this returns early and leaves the old texts. Otherwise names and scores
// are cleared first, so a shorter list leaves no old rows behind.
void Daily_Weekly_Ranking::fill(Board b, const std::optional<std::vector<EventData>>& evts,
                                const std::optional<std::vector<WinnersData>>& rows,
                                const WinnersData& own) {
    if (!running(evts)) return;
    for (ui::Text* t : b.names) set(t, "");
    for (ui::Text* t : b.scores) set(t, "");
    // Ten rows of the top ten at most; the eleventh is the player's own.
    const std::size_t top =
        std::min<std::size_t>(kRows - 1, std::min(b.names.size(), b.scores.size()));
    if (rows) {
        for (std::size_t i = 0; i < rows->size() && i < top; ++i) {
            set(b.names[i], (*rows)[i].user_fname);
            set(b.scores[i], score_text((*rows)[i].user_score));
        }
    }
    if (own.user_rank > 0) b.rank_id = own.user_rank;
    const int rank = b.rank_id;
    GameObject* last = Last_Rank_Obj_DailyWeekly[b.index];
    if (rank <= 10) {
        show(last, false);
        return;
    }
    show(last, true);
    set(Last_Rank_TXT_DailyWeekly[b.index], std::to_string(rank));
    // An own rank of 37 puts "37" in the last row's label, and rank_id becomes 11 so that
    // mark_row() lights the eleventh marker. Rank 3 would have returned above, with rank_id 3 and
    // the extra row hidden.
    b.rank_id = kRows;
    if (b.names.size() >= kRows) set(b.names[kRows - 1], own.user_fname);
    if (b.scores.size() >= kRows) set(b.scores[kRows - 1], score_text(own.user_score));
}

void Daily_Weekly_Ranking::Daily_WithLogin() {
    const auto& win = winners(world());
    fill(daily(), events(world()).daily, win.daily_winners, win.user_daily_rank);
}

void Daily_Weekly_Ranking::Weekly_WithLogin() {
    const auto& win = winners(world());
    fill(weekly(), events(world()).weekly, win.weekly_winners, win.user_weekly_rank);
}

void Daily_Weekly_Ranking::BT_Close_Boards() {
    // Cleared so that records arriving later don't reopen a board the player has closed.
    open_board_ = -1;
    show(Daily_Can, false);
    show(Weekly_Can, false);
    show(TryAginSomeTime_Can, false);
}

void Daily_Weekly_Ranking::BT_Login() {
    if (auto* fb = Facebook_Manager::of(world())) fb->FBLogin();
}

void Daily_Weekly_Ranking::BT_Claim(int board) {
    if (auto* form = Get_UserDetail::of(world())) form->open_for(board == 1 ? "weekly" : "daily");
}

// Runs each frame, so a guest's rank rows, claim buttons and markers stay hidden whatever fill()
// or winner_text() turned on. For a signed-in player they are left to those methods and
// mark_row().
void Daily_Weekly_Ranking::guest_view(bool guest) {
    show(Login_Profile_Img[0], guest);
    show(Login_Profile_Img[1], !guest);
    for (GameObject* o : Login_Required_BTN_Obj) show(o, guest);
    if (!guest) return;
    for (GameObject* o : Last_Rank_Obj_DailyWeekly) show(o, false);
    for (GameObject* o : ClaimBT_Obj_DailyWeekly) show(o, false);
    for (GameObject* o : Daily_User_Rank_Obj) show(o, false);
    for (GameObject* o : Weekly_User_Rank_Obj) show(o, false);
}

void Daily_Weekly_Ranking::mark_row(std::vector<GameObject*>& markers, int rank_id) {
    // Rank ids count from 1, so 11 means index 10; the 0 set by start() marks nothing.
    if (rank_id < 1 || rank_id > static_cast<int>(markers.size())) return;
    GameObject* mine = markers[static_cast<std::size_t>(rank_id - 1)];
    // Nothing is touched while the right marker is on, so the per-frame calls act only on a
    // change; otherwise all go off before one goes on.
    if (!mine || mine->active_self()) return;
    for (GameObject* o : markers) show(o, false);
    show(mine, true);
}

void Daily_Weekly_Ranking::update() {
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    const std::string user = s.get_string("User_Name");
    // The game writes "Guest" for a player without an account.
    const bool guest = user.empty() || user == "Guest";
    // The stored 0 is tested first, so the reward offer wins over both other texts.
    const char* reward = s.get_int("OneTimeLogin_Reward") == 0 ? "Login To Get 500 Coin"
                         : guest                               ? "Login"
                                                               : "Logout";
    // shown_reward_ starts empty, so the first frame writes the text and later frames do so only
    // when it changes.
    if (shown_reward_ != reward) {
        shown_reward_ = reward;
        set(Login_Reward_TXT, shown_reward_);
    }
    guest_view(guest);
    if (guest) return;
    mark_row(Daily_User_Rank_Obj, Daily_PlayerRANK_ID);
    mark_row(Weekly_User_Rank_Obj, Weekly_PlayerRANK_ID);
}

}  // namespace manja::social
