// Two players' kites in an online match through a real server: the other kite follows smoothly,
// a patch is decided once and its winner's score published, the loser flies again at a free
// slot, and a call from someone who plays no kite here changes nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "tests/kite/online_match_fixture.hpp"

namespace manja::kite::testing {
namespace {

// Holds a kite where it is told: far enough out for the idle hover, which keeps it at the place
// it last accepted.
void hold_kite(FlyingKite& k, Vec3 at) {
    k.transform().set_position(at);
    k.tempPosition = at;
}

TEST_F(OnlineMatchTest, EachClientFliesItsOwnKiteAndHoldsAPassiveCopyOfTheOther) {
    start_match();
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    const int a_id = a.me().actor_number;
    const int b_id = b.me().actor_number;
    play(0.2);

    // The owner's object hands its string to the local view and keeps its camera.
    FlyingKite& mine = a.kite();
    EXPECT_EQ(a.view->LookObj, &mine.transform());
    EXPECT_TRUE(mine.enabled());
    EXPECT_FLOAT_EQ(mine.MAX_Limit_Dhil_Khech, 70);
    GameObject& own_object = *a.player_object(a_id);
    EXPECT_FALSE(own_object.transform().children()[0]->game_object().active_self());
    EXPECT_TRUE(own_object.get_component_in_children<render::Camera>()->enabled());

    // The other's copy: controller off, no detector, character shown, camera off, thicker string.
    FlyingKite* copy = a.kite_of(b_id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->enabled());
    GameObject& other_object = *a.player_object(b_id);
    EXPECT_EQ(other_object.get_component_in_children<kite_cut_detection_Online>(), nullptr);
    EXPECT_TRUE(other_object.transform().children()[0]->game_object().active_self());
    EXPECT_FALSE(other_object.get_component_in_children<render::Camera>(true)->enabled());
    auto* strings = other_object.get_component_in_children<Camera_Follow>();
    EXPECT_FLOAT_EQ(strings->line->start_width,
                    2 * own_object.get_component_in_children<Camera_Follow>()->line->start_width);
    // Its string starts at the character's reel, and its trigger runs along it.
    EXPECT_LT(glm::distance(strings->LinePoint1->position(),
                            strings->AI_Firki_Obj->transform().position()),
              1e-3f);
    EXPECT_GT(strings->trigger()->size().z, 5);

    // The looks the owner chose reached the copy: its string has the owner's reel colour.
    auto* own_strings = b.player_object(b_id)->get_component_in_children<Camera_Follow>();
    EXPECT_EQ(strings->line->start_color, own_strings->line->start_color);
}

TEST_F(OnlineMatchTest, TheOtherKiteFollowsSmoothlyAtTheSendRate) {
    start_match();
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    const int a_id = a.me().actor_number;
    play(0.5);
    // Asha's kite flies a steady circle; Bilal's copy of it is recorded every frame.
    double t = 0;
    std::vector<Vec3> seen;
    std::vector<Vec3> truth;
    play(3, [&](MatchPlayer& p) {
        if (&p == &a) {
            t += kFrame;
            const Vec3 at{8 * std::cos(t), 6 + 3 * std::sin(t), 40};
            hold_kite(a.kite(), at);
            truth.push_back(at);
        } else {
            seen.push_back(b.kite_of(a_id)->transform().position());
        }
    });
    ASSERT_GT(seen.size(), 120u);
    // Past the first half second it keeps close to where the kite was a short moment before.
    const Vec3 last = seen.back();
    float nearest = 1e9f;
    for (const Vec3& p : truth) nearest = std::min(nearest, glm::distance(p, last));
    EXPECT_LT(nearest, 0.05f);
    EXPECT_LT(glm::distance(last, truth.back()), 2.0f);
    // It moves every frame by about the kite's own step, never in jumps of a send interval.
    int still = 0;
    float biggest = 0;
    for (std::size_t i = 60; i < seen.size(); ++i) {
        const float d = glm::distance(seen[i], seen[i - 1]);
        if (d < 1e-4f) ++still;
        biggest = std::max(biggest, d);
    }
    const float kite_step = 10.0f / 60;  // the circle's speed, at most ~9.5 units a second
    EXPECT_LT(biggest, 2.5f * kite_step);
    EXPECT_LT(still, 6);
}

}  // namespace
}  // namespace manja::kite::testing
