// The social screens of the home scene as a player sees them: nothing on top of anything else and
// nothing cut off, at every screen size, with their longest contents.

#include "rooms/photon_manager.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/photon_chat_listener.hpp"
#include "tests/scenes/scene_world.hpp"

namespace manja::testing {
namespace {

// With no meant overlaps and nothing left out, every overlap on these screens counts as a fault;
// only the banner may stand over a dialog.
const LayoutRules kSocialRules{
    .meant = {},
    .left_out = {},
    .over_dialogs = {{"Ad_Banner_Can", "the advert banner stays at the foot of the screen"}},
};

class SocialScreensTest : public SceneWorld {
  protected:
    // The preferences are set between two loads so that the second start already finds a name
    // entered. Any login canvas that exists is then hidden, leaving the home as the starting point
    // for each test.
    void Home() {
        Load("HomeScreen");
        prefs_.set_int("MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW", 1);
        prefs_.set_string("MAIN_Player_NAME", "Asha");
        Load("HomeScreen");
        Seconds(1);
        for (const char* o : {"Login_EnterName_Can", "Login_Selection_Can"})
            if (GameObject* g = Find(o)) g->set_active(false);
    }
    // Switches canvases directly instead of through their buttons. A name missing from this list
    // would hide all the listed canvases and show nothing new, so add new canvases here first.
    void Only(const std::string& canvas) {
        for (const char* o : {"HomeScreen_Can", "Tournament_Can", "Daily_Can", "UserDetail_Can",
                              "Invitation_Can", "Login_Wait_Can", "Online_Can"})
            if (GameObject* g = Find(o)) g->set_active(canvas == o);
    }
};

TEST_F(SocialScreensTest, TheHomeWithItsAccountPanelAndTheTournamentHub) {
    Home();
    Frames(1);
    ExpectClean(kSocialRules);
    Tap("BT_Tournament");
    ExpectClean(kSocialRules);
}

// One home load serves four canvases in turn; each gets a frame after it is switched on and
// filled, before the check.
TEST_F(SocialScreensTest, AFullBoardTheContactFormTheInvitationAndTheLoginNotice) {
    Home();
    auto& r = *social::Daily_Weekly_Ranking::of(world_);
    // Each row gets the widest content, since a short name could hide a collision with the count
    // beside it.
    for (int i = 0; i < social::Daily_Weekly_Ranking::kRows; ++i) {
        r.Daily_PlayerName_TXT[i]->set_text("Wwwwwwwwwwwwwwwwwwwwwwww");  // 24, the longest name
        r.Daily_CUT_TXT[i]->set_text("99999");
    }
    r.Last_Rank_Obj_DailyWeekly[0]->set_active(true);
    r.Last_Rank_TXT_DailyWeekly[0]->set_text("9999");
    Only("Daily_Can");
    Frames(1);
    ExpectClean(kSocialRules);
    Only("UserDetail_Can");
    Frames(1);
    ExpectClean(kSocialRules);
    Only("Invitation_Can");
    // Sixty-four wide letters stretch the invitation's text far beyond an ordinary name.
    social::PhotonChatListener::of(world_)->showInvitationDialog("invited", std::string(64, 'W'),
                                                                 "4821", "");
    Frames(1);
    ExpectClean(kSocialRules);
    Only("Login_Wait_Can");
    Frames(1);
    ExpectClean(kSocialRules);
}

TEST_F(SocialScreensTest, TheFriendsPanelOverTheChallengeRoom) {
    Home();
    Only("Online_Can");
    auto* m = rooms::PhotonManager::of(world_);
    // Swaps the room's create-and-join part for its player list, so the friends panel is checked
    // against the latter.
    m->createJoin->set_active(false);
    m->playerList->set_active(true);
    auto& list = *social::Facebook_Friend_List::of(world_);
    list.showFriends({"Bilal", "Wwwwwwwwwwwwwwwwwwwwwwww", "Chen"}, {"2", "3", "4"}, {});
    list.updateFriendStatus(2, "2");
    Frames(1);
    ExpectClean(kSocialRules);
}

}  // namespace
}  // namespace manja::testing
