#pragma once
// The real "PlayArea_OfflineRoom" scene, entered as the room road enters it: the three play-kind
// keys, then "Loading", which lets the room in.

#include <string>

#include "kite/ai_flying_kite.hpp"
#include "match/offline_room_manager.hpp"
#include "platform/ui/image.hpp"
#include "scenes/loading/loading_scene.hpp"
#include "scenes/offline_room/offline_room_scene.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::testing {

using match::Offline_Room_Manager;
using match::Playarea;

class OfflineRoomTest : public kite::testing::PlayAreaTest {
  protected:
    OfflineRoomTest() {
        scenes::register_loading(world_);
        scenes::register_offline_room(world_);
        pref::MAIN_Player_NAME.set(prefs_, "Asha");
        pref::OFFLINE_AI_NAME.set(prefs_, "Rohit_K");
        pref::OFFLINE_AI_AVTAR_ID.set(prefs_, 2);
        pref::Selected_Avtar_ID.set(prefs_, 1);
        pref::FirstTime_Tutorial_Open.set(prefs_, 100);
        pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    }

    // The room as the lobby sends a player there.
    void EnterRoom() {
        pref::ONLINE_MODE.set(prefs_, 1);
        pref::MODE_SELECT.set(prefs_, 1);
        pref::OFFLINE_ROOM_JOIN.set(prefs_, 1);
        world_.scenes().load("Loading");
        for (int i = 0; i < 400 && Scene() != "PlayArea_OfflineRoom"; ++i) Frames(1);
        ASSERT_EQ(Scene(), "PlayArea_OfflineRoom");
        Frames(2);
        ASSERT_NE(Offline_Room_Manager::instance, nullptr);
    }

    std::string Scene() { return world_.scenes().active_scene(); }
    Offline_Room_Manager& Room() { return *Offline_Room_Manager::instance; }
    bool Shown(const std::string& name) {
        return Exists(name) && Object(name).active_in_hierarchy();
    }
    kite::AI_FlyingKite& Opponent() {
        return *Object("Offline_AI_Kite").get_component<kite::AI_FlyingKite>();
    }

    // The player's kite cut by the opponent, then flown again after the countdown.
    void LoseKite() {
        Playarea::CHK_GameOver = 1;
        Seconds(4.5);
    }
    // Runs the clock out and the end sequence up to the board and its buttons.
    void PlayToTheBoard() {
        Playarea::timeLeft = 0.2f;
        Seconds(6.5);
    }
};

}  // namespace manja::testing
