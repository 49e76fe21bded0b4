// The offline room's computer opponent through the real scene: its looks come from the room's
// choices, and a cut kite is replaced 4 s later at spawn point 0 or 1 with the hint arrow.
#include <gtest/gtest.h>

#include <set>

#include "kite/string_colours.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "state/pref_keys.hpp"
#include "tests/match/offline_room_fixture.hpp"

namespace manja::testing {
namespace {

TEST_F(OfflineRoomTest, OneOpponentFliesFromTheChosenSpawnPointInTheChosenLooks) {
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    EnterRoom();
    Frames(2);
    ASSERT_EQ(kite::AI_FlyingKite::live().size(), 1u);
    kite::AI_FlyingKite& ai = Opponent();
    EXPECT_TRUE(ai.Offline_Room_AI);
    GameObject* point = Room().AI_POS.at(static_cast<std::size_t>(Room().AI_Spawn_ID));
    EXPECT_TRUE(point->active_self());
    EXPECT_EQ(ai.Re_Generate_POS, point);

    // Mode 1 opponents fly mode 2's kites; the string is the room's.
    Transform* mesh = ai.transform().find("Kite_Mesh");
    ASSERT_NE(mesh, nullptr);
    const auto* r = mesh->game_object().get_component<render::MeshRenderer>();
    EXPECT_EQ(r->materials.at(0).name, "Kite_Mode2_" + std::to_string(Room().AI_KITE_INDEX));
    EXPECT_EQ(ai.line->start_color,
              kite::line_colour(kite::computer_string_colour(Room().AI_Dori_INDEX)));
    // The room's looks are kept for a rematch.
    EXPECT_EQ(pref::M_AI_KITE_INDEX.get(prefs_), Room().AI_KITE_INDEX);
    EXPECT_EQ(pref::M_AI_Dori_INDEX.get(prefs_), Room().AI_Dori_INDEX);
}

TEST_F(OfflineRoomTest, ACutOpponentIsReplacedFourSecondsLaterAtSpawnPointZeroOrOne) {
    EnterRoom();
    Frames(2);
    std::set<int> spawn_points;
    for (int round = 0; round < 6; ++round) {
        kite::AI_FlyingKite* cut = &Opponent();
        cut->KiteCut = true;
        Seconds(3.8);
        ASSERT_EQ(&Opponent(), cut) << "replaced too early, round " << round;
        Seconds(0.4);
        ASSERT_EQ(kite::AI_FlyingKite::live().size(), 1u) << "round " << round;
        kite::AI_FlyingKite& fresh = Opponent();
        ASSERT_NE(&fresh, cut);
        const int id = Room().AI_Spawn_ID;
        ASSERT_TRUE(id == 0 || id == 1) << id;
        spawn_points.insert(id);
        // The whole computer kite (roof character, reel, kite) stands at that spawn point.
        ASSERT_NE(fresh.transform().parent(), nullptr);
        const Vec3 at = fresh.transform().parent()->position();
        EXPECT_LT(
            glm::distance(at, Room().AI_POS[static_cast<std::size_t>(id)]->transform().position()),
            1e-3f);
        EXPECT_TRUE(fresh.Offline_Room_AI);
        // The arrow to the side the kite comes in from, for 5 s.
        EXPECT_EQ(Shown("AI_Hint_Arrow_Left"), id == 0);
        EXPECT_EQ(Shown("AI_Hint_Arrow_Right"), id != 0);
        Seconds(5.1);
        EXPECT_FALSE(Shown("AI_Hint_Arrow_Left"));
        EXPECT_FALSE(Shown("AI_Hint_Arrow_Right"));
    }
    EXPECT_EQ(spawn_points.size(), 2u) << "six replacements all came in on one side";
}

}  // namespace
}  // namespace manja::testing
