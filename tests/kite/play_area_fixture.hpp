#pragma once
// The game's assembled world on the headless backends, with the real "PlayArea" scene loaded in
// the play kind a test asks for.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kite/ai_flying_kite.hpp"
#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/play_area/play_area_scene.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::kite::testing {

// The play kinds as the preference keys tell them apart.
struct PlayKind {
    int online_mode = 0;
    int mode_select = 1;
    int offline_room_join = 0;
};
inline constexpr PlayKind kQuickMode{0, 1, 0};
inline constexpr PlayKind kLevelsMode{0, 2, 0};
inline constexpr PlayKind kOfflineRoom{0, 1, 1};
inline constexpr PlayKind kOnlineMatch{1, 1, 0};

// Class-wide fields keep their values from one scene to the next, as in the game; each test
// starts from the first values.
inline void reset_class_wide_state() {
    FlyingKite::Val_Dhil = 10;
    FlyingKite::Val_Khech = 10;
    FlyingKite::TEMP_Val_Dhil = 0;
    FlyingKite::TEMP_Val_Khech = 0;
    FlyingKite::KitePatch = 0;
    Player_Camera::distance = 0;
    Player_Camera::distance_Limit = 200;
    Player_Camera::TotalKite_Cutting = 0;
    Player_Camera::Kite_LVL_Target = 5;
    Player_Camera::Offline_AI_score = 0;
    Player_Camera::Firki_Dhil = false;
    Player_Camera::Firki_Khech = false;
    Player_Camera::Health = 100;
    AI_FlyingKite::distance_Limit = 200;
    state::MatchFlags::reset_match_flags();
}

class PlayAreaTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kStep = World::kFixedStep;

    PlayAreaTest() {
        log::silence(true);
        reset_class_wide_state();
        scenes::register_play_area(world_);
    }

    ~PlayAreaTest() override { log::silence(false); }

    // Loads the scene in that play kind and runs its first frame.
    void Load(PlayKind kind = kQuickMode) {
        pref::ONLINE_MODE.set(prefs_, kind.online_mode);
        pref::MODE_SELECT.set(prefs_, kind.mode_select);
        pref::OFFLINE_ROOM_JOIN.set(prefs_, kind.offline_room_join);
        if (!pref::IND_PAK_MODE_SELECT.stored_in(prefs_)) pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
        world_.scenes().load("PlayArea");
        Frames(2);
        // A level opens on its info dialog; these tests play at once, as after its OK.
        if (kind.mode_select != 1 && skip_level_info_ && match::Playarea::Instance) {
            match::Playarea::Instance->BT_Info_Dialog_OK();
        }
    }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            net_.service();
            world_.step_frame(dt);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // One frame holding exactly one physics step.
    void Step() { Frames(1, kStep); }

    GameObject& Object(const std::string& name) {
        for (const auto& o : world_.objects()) {
            if (o->name() == name && !o->destroy_pending()) return *o;
        }
        ADD_FAILURE() << "no object named " << name;
        return *world_.objects().front();
    }
    bool Exists(const std::string& name) const {
        for (const auto& o : world_.objects()) {
            if (o->name() == name && !o->destroy_pending()) return true;
        }
        return false;
    }
    std::string Text(const std::string& name) {
        const auto* t = Object(name).get_component<ui::Text>();
        return t ? t->text() : std::string("<no text>");
    }

    FlyingKite& Kite() { return *Object("Player_Kite").get_component<FlyingKite>(); }
    Player_Camera& View() { return *Player_Camera::instance; }
    AI_FlyingKite& Computer(int n) {
        return *Object("AI_Kite_" + std::to_string(n)).get_component<AI_FlyingKite>();
    }
    state::Sound_Manager& Sound() { return *state::Sound_Manager::instance; }

    // Puts the player's kite where it may not move by itself: far enough out for the idle hover,
    // which holds it at its last accepted place.
    void PlaceKite(Vec3 p) {
        Kite().transform().set_position(p);
        Kite().tempPosition = p;
    }

    // Places the kite so the string from the hand is `length` long, facing `direction`.
    void PlaceKiteAtLength(Vec3 direction, float length) {
        PlaceKite(Object("Hand_Point").transform().position() + glm::normalize(direction) * 40.0f);
        for (int i = 0; i < 4; ++i) {
            Frames(1);
            const Vec3 hand = Object("Hand_Point").transform().position();
            PlaceKite(hand + glm::normalize(direction) * length);
        }
        Frames(1);
    }

    // Presses an on-screen button.
    void Click(const std::string& name) {
        auto* button = Object(name).get_component<ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->click()) << name;
    }
    void Taps(const std::string& button, int n) {
        for (int i = 0; i < n; ++i) Click(button);
    }

    void Swipe(Vec2 from, Vec2 to, TouchId id = 7) {
        input_.touch_begin(id, from.x, from.y);
        Frames(1);
        input_.touch_move(id, to.x, to.y);
        input_.touch_end(id, to.x, to.y);
        Frames(1);
    }

    float Roll() { return Kite().transform().euler_angles().z; }

    // Tests of the level info dialog itself keep it open.
    bool skip_level_info_ = true;
    support::HeadlessWorld headless_{7};
    prefs::PrefStore& prefs_ = headless_.store;
    device::RecordingDevice& device_ = headless_.device;
    World& world_ = headless_.world;
    Input& input_ = headless_.game->input();
    net::OfflineNetClient& net_ = headless_.game->offline_net();
};

}  // namespace manja::kite::testing
