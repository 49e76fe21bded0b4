// The online canvas of the home scene in each of its states: nothing on top of anything else
// and nothing cut off, at every screen size.

#include "rooms/photon_manager.hpp"
#include "state/pref_keys.hpp"
#include "tests/scenes/scene_world.hpp"

namespace manja::testing {
namespace {

const LayoutRules kRoomRules{
    .meant = {},
    .left_out = {},
    .over_dialogs = {{"Ad_Banner_Can", "the advert banner stays at the foot of the screen"}},
};

class RoomScreensTest : public SceneWorld {
  protected:
    rooms::PhotonManager& OnlineCanvas() {
        Load("HomeScreen");
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs_, 1);
        pref::MAIN_Player_NAME.set(prefs_, "Asha");
        Load("HomeScreen");
        Seconds(1);
        auto* m = rooms::PhotonManager::of(world_);
        EXPECT_NE(m, nullptr);
        for (const char* o : {"Login_EnterName_Can", "Login_Selection_Can", "HomeScreen_Can"})
            if (GameObject* g = Find(o)) g->set_active(false);
        m->Online_Can->set_active(true);
        return *m;
    }
};

TEST_F(RoomScreensTest, RoomFormBothPanes) {
    rooms::PhotonManager& m = OnlineCanvas();
    m.BT_Create_Room();
    Frames(1);
    ExpectClean(kRoomRules);
    m.BT_Join_Room();  // the invented offline rooms are listed
    Frames(1);
    ExpectClean(kRoomRules);
}

TEST_F(RoomScreensTest, PrivatePanelAndWaitingRoom) {
    rooms::PhotonManager& m = OnlineCanvas();
    m.createJoin->set_active(false);
    m.Private_Room_Panel->set_active(true);
    Frames(1);
    ExpectClean(kRoomRules);
    m.Private_Room_Panel->set_active(false);
    // The offline room's waiting room with its countdown, the fullest the waiting room gets.
    m.playerList->set_active(true);
    m.customRooms("Asha", 3, 1);
    Seconds(1);  // the opponent's entry has slid into its place
    ExpectClean(kRoomRules);
    // A private room's code over the two players.
    m.Room_Code_TXT->set_text("4821");
    m.Room_Code_Display->set_active(true);
    Frames(1);
    ExpectClean(kRoomRules);
}

TEST_F(RoomScreensTest, OnlineMatchSceneAsItOpens) {
    Load("PlayArea_IND_Online");
    Frames(1);
    ExpectClean(kRoomRules);
}

}  // namespace
}  // namespace manja::testing
