// Attention tweens, shine effects and named clips.

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/standard_clips.hpp"
#include "platform/ui/tween_animation.hpp"
#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

constexpr double kFrame = 1.0 / 60;

// Measures a quad as it would be drawn, along its bottom edge, so it includes effects that the
// stored transform doesn't show. at() throws if the quad doesn't exist.
float drawn_width(UiScene& ui, std::size_t quad = 0) {
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    const auto& q = list.quads.at(quad);
    return q.position[1].x - q.position[0].x;
}

void run(UiScene& ui, double seconds) {
    // The small slack absorbs rounding in the sum of frames; without it, 0.5 seconds could take 31
    // steps instead of 30.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) ui.world.step_frame(kFrame);
}

TEST(Tween, PlaysPausesStopsAndLeavesTheStoredScaleAlone) {
    UiScene ui;
    GameObject& o = ui.panel("BT_FreeCoin_1", {0.5f, 0.5f}, {100, 100});
    o.transform().set_local_scale({1.2f, 1.2f, 1});  // the scene's own scale
    auto& tween = o.add_component<TweenAnimation>();
    tween.effect = TweenEffect::Pulse;
    tween.amount = 0.1f;
    tween.period = 1;

    run(ui, 0.5);  // half a cycle: the pulse's peak
    EXPECT_TRUE(tween.is_playing());
    // 100 units at the scene's scale of 1.2 make 120, and the pulse adds 10% at its peak: 132.
    EXPECT_NEAR(drawn_width(ui), 120 * 1.1f, 0.5f);
    // The pulse is applied while drawing, so the transform keeps the scene's own scale.
    EXPECT_FLOAT_EQ(o.transform().local_scale().x, 1.2f);

    // A pause freezes the size at this point of the cycle, while stop() further down takes the
    // effect off and returns to 120.
    tween.pause();
    const float held = drawn_width(ui);
    run(ui, 0.3);
    EXPECT_FLOAT_EQ(drawn_width(ui), held);
    EXPECT_FALSE(tween.is_playing());

    tween.play();
    run(ui, 0.3);
    EXPECT_NE(drawn_width(ui), held);

    tween.stop();
    EXPECT_NEAR(drawn_width(ui), 120, 1e-3);
    run(ui, 0.3);
    EXPECT_NEAR(drawn_width(ui), 120, 1e-3);

    // Switching effects: a fade changes alpha, not size.
    tween.effect = TweenEffect::Fade;
    tween.amount = 0.95f;
    tween.play();
    // Half a period is the peak again, as play() after stop() starts a new cycle. Alpha falls by
    // about 0.95, leaving roughly 0.05.
    run(ui, 0.5);
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_LT(list.quads.at(0).color.a, 0.1f);
    EXPECT_NEAR(drawn_width(ui), 120, 1e-3);
}

TEST(Shine, SweepsWhileOnAndPlayingOnlyOverItsElement) {
    UiScene ui;
    GameObject& o = ui.panel("Medal", {0.5f, 0.5f}, {200, 200});
    auto& shine = o.add_component<ShineEffect>();
    shine.sweep_time = 1;
    shine.interval = 2;
    run(ui, 0.5);  // mid-sweep

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_GE(list.quads.size(), 2u);  // the medal, then the band over it
    EXPECT_EQ(list.quads[0].texture, nullptr);
    for (std::size_t i = 1; i < list.quads.size(); ++i) {
        // The band is recognised by the address of its ramp texture; the plain panel has none.
        EXPECT_EQ(list.quads[i].texture, &ShineEffect::ramp());
        for (const Vec2& p : list.quads[i].position) {
            // The panel is 200 wide around x 960, so the band has to be cut to 860..1060.
            EXPECT_GE(p.x, 860 - 1e-3);
            EXPECT_LE(p.x, 1060 + 1e-3);
        }
    }

    shine.pause();
    const float at = shine.progress();
    run(ui, 0.3);
    EXPECT_FLOAT_EQ(shine.progress(), at);

    shine.set_on(false);
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(list.quads.size(), 1u);
    shine.set_on(true);
    shine.play();
    // The sweep goes on from where it was paused: 0.5 + 0.6 = 1.1 seconds, past the sweep time of
    // 1.
    run(ui, 0.6);  // past the sweep: waiting for the next
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(list.quads.size(), 1u);
}

// A round-cornered tile: the band never lights the corners past the rounding.
TEST(Shine, StaysOffTheCutCorners) {
    UiScene ui;
    GameObject& o = ui.panel("Tile", {0.5f, 0.5f}, {200, 200});  // 860..1060 x 440..640
    auto& shine = o.add_component<ShineEffect>();
    shine.sweep_time = 1;
    shine.interval = 2;
    shine.corner = 0.2f;  // 40 units in from each corner
    const Vec2 corners[] = {{1060, 640}, {860, 640}, {1060, 440}, {860, 440}};
    bool lit_near_a_corner = false;
    // Ten steps of 0.1 seconds follow the band across its whole sweep.
    for (int step = 0; step < 10; ++step) {
        run(ui, 0.1);
        DrawList list;
        build_draw_list(ui.world, 1920, 1080, list);
        for (const DrawQuad& q : list.quads) {
            // The tile's own quad is left out, because its corners do reach the full square.
            if (q.texture != &ShineEffect::ramp()) continue;
            for (const Vec2& p : q.position) {
                for (const Vec2& c : corners) {
                    const Vec2 sign{c.x > 960 ? 1.0f : -1.0f, c.y > 540 ? 1.0f : -1.0f};
                    // Measures how far a point lies from the corner, in units of the 40 wide cut,
                    // with inward as negative. The corner itself gives 0. Both ends of the cut at
                    // (1060, 640), which are (1020, 640) and (1060, 600), give -1, and (1040, 640)
                    // gives -0.5, which is in the part cut off.
                    const float along = (sign.x * (p.x - c.x) + sign.y * (p.y - c.y)) / 40;
                    EXPECT_LE(along, -1 + 1e-3) << p.x << "," << p.y;
                    // Shows that some point came within 2 units of a cut. Otherwise a band that
                    // stayed far from the corners would pass as well.
                    lit_near_a_corner = lit_near_a_corner || along > -1.05f;
                }
            }
        }
    }
    EXPECT_TRUE(lit_near_a_corner);  // the band did reach the cuts
}

TEST(Animation, NamedClipsPlaySwitchAndEnd) {
    UiScene ui;
    GameObject& list_object = ui.rect("Kite_Panel", {0.5f, 0.5f}, {1000, 400});
    auto& anim = list_object.add_component<Animation>();
    for (auto name : {"Go", "Come"}) anim.add_clip(name, *clips::standard(name));
    auto& rect = *list_object.get_component<RectTransform>();

    EXPECT_TRUE(anim.play("Go"));
    EXPECT_TRUE(anim.is_playing("Go"));
    run(ui, 0.25);
    EXPECT_LT(rect.anchored_position.x, 0);
    EXPECT_GT(rect.anchored_position.x, -2200);
    run(ui, 0.4);
    EXPECT_FALSE(anim.is_playing());
    // The finished clip is still named as the current one, though is_playing() is false.
    EXPECT_EQ(anim.current(), "Go");
    EXPECT_FLOAT_EQ(rect.anchored_position.x, -2200);  // holds its last values

    anim.play("Come");
    EXPECT_FLOAT_EQ(rect.anchored_position.x, 2200);  // starts from its first key at once
    run(ui, 0.2);
    anim.play("Go");  // switching mid-way replaces it
    // The first key of "Go" is 0. The panel jumps there at once instead of blending from where
    // "Come" had brought it.
    EXPECT_FLOAT_EQ(rect.anchored_position.x, 0);
    EXPECT_TRUE(anim.is_playing("Go"));
    anim.stop();
    run(ui, 0.2);
    // stop() leaves the panel where it is, and further frames don't move it.
    EXPECT_FLOAT_EQ(rect.anchored_position.x, 0);

    // Silencing is a global switch, so it is turned back on right after the call that is expected
    // to fail.
    log::silence(true);
    EXPECT_FALSE(anim.play("Nope"));
    log::silence(false);
}

TEST(Animation, RelativeEntriesComeBackToWhereTheyWere) {
    UiScene ui;
    GameObject& entry = ui.rect("Player_Entry", {0.5f, 0.5f}, {300, 300}, {-450, 45.4f});
    auto& anim = entry.add_component<Animation>();
    anim.add_clip("player_come_left", *clips::standard("player_come_left"));
    anim.play("player_come_left");
    auto& rect = *entry.get_component<RectTransform>();
    // The clip's values are offsets from the entry's own position: it starts 900 to the left, at
    // -1350, and ends at offset 0, back at -450. The y value keeps its 45.4.
    EXPECT_FLOAT_EQ(rect.anchored_position.x, -450 - 900);
    run(ui, 1);
    EXPECT_FLOAT_EQ(rect.anchored_position.x, -450);
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 45.4f);
}

TEST(Animation, DialogFadesThroughItsGroupAndTabButtonsScale) {
    UiScene ui;
    GameObject& dialog = ui.panel("Invitation", {0.5f, 0.5f}, {600, 400});
    auto& group = dialog.add_component<CanvasGroup>();
    auto& anim = dialog.add_component<Animation>();
    anim.add_clip("InvitationDialogShow", *clips::standard("InvitationDialogShow"));
    anim.add_clip("InvitationDialogHide", *clips::standard("InvitationDialogHide"));
    anim.play("InvitationDialogShow");
    EXPECT_FLOAT_EQ(group.alpha, 0);
    run(ui, 1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(dialog.transform().local_scale().x, 1);
    anim.play("InvitationDialogHide");
    run(ui, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    // This has to come before the tab is created, since the tab covers the same point and would be
    // hit.
    EXPECT_EQ(ui.events.raycast(ui.world, {960, 540}), nullptr);  // shrunk away: no touches

    GameObject& tab = ui.panel("Reel_Tab", {0.5f, 0.5f}, {200, 80});
    auto& tab_anim = tab.add_component<Animation>();
    tab_anim.add_clip("Decrease-Btn", *clips::standard("Decrease-Btn"));
    tab_anim.add_clip("Increase-Btn", *clips::standard("Increase-Btn"));
    tab_anim.play("Decrease-Btn");
    run(ui, 1);
    EXPECT_LT(tab.transform().local_scale().x, 1);
    tab_anim.play("Increase-Btn");
    run(ui, 1);
    // The two clips undo each other: the second ends at full size, not at a multiple of the
    // reduced one.
    EXPECT_FLOAT_EQ(tab.transform().local_scale().x, 1);
}

TEST(Animation, CharacterPosesTurnTheNamedPartsAndLoop) {
    World world;
    GameObject& character = world.create("Character");
    GameObject& body = world.create("Body", &character.transform());
    // The clips find parts by name below the animated object. The arm hangs under the body, so the
    // search has to reach deeper than direct children.
    GameObject& arm = world.create("Arm_L", &body.transform());
    auto& anim = character.add_component<Animation>();
    for (auto name : {"holding_firki", "idle_standing", "dancing"}) {
        anim.add_clip(name, *clips::standard(name));
    }
    anim.play("holding_firki");
    world.step_frame(kFrame);
    const float holding = arm.transform().local_euler_angles().x;
    // Angles may be reported as 0 to 360, so values over 180 are folded back first: 300 becomes
    // -60, which is more than 30 from rest.
    EXPECT_GT(std::abs(holding - 360.0f * (holding > 180)), 30);  // arms held up

    anim.play("dancing");
    // Read straight after play(), before any frame, as the pose to compare with.
    const Vec3 start = arm.transform().local_euler_angles();
    for (int i = 0; i < 24; ++i) world.step_frame(kFrame);  // half a dance step
    EXPECT_NE(arm.transform().local_euler_angles(), start);
    // Four more seconds, long enough to show that the clip doesn't end by itself.
    for (int i = 0; i < 240; ++i) world.step_frame(kFrame);
    EXPECT_TRUE(anim.is_playing("dancing"));  // loops until replaced
    anim.play("idle_standing");
    EXPECT_TRUE(anim.is_playing("idle_standing"));
}

// Keeps the list of names and the lookup in step: a name listed without a clip, or with an empty
// one, fails here. An unknown name gives no clip.
TEST(Animation, EveryStandardNameHasAClip) {
    for (std::string_view name : clips::standard_names()) {
        const auto clip = clips::standard(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->tracks.empty()) << name;
    }
    EXPECT_FALSE(clips::standard("Wave"));
}

TEST(AnimTrack, SamplesStepLinearAndSmoothAndHoldsAtTheEnds) {
    AnimTrack t;
    // The keys are unevenly spaced, so the blend must use each segment's own length. Time 2 is
    // halfway from 1 to 3, which gives 10 + 0.5 * 20 = 20.
    t.keys = {{0, Vec4(0)}, {1, Vec4(10)}, {3, Vec4(30)}};
    t.interpolation = Interpolation::Linear;
    EXPECT_FLOAT_EQ(sample(t, -1).x, 0);
    EXPECT_FLOAT_EQ(sample(t, 0.5f).x, 5);
    EXPECT_FLOAT_EQ(sample(t, 2).x, 20);
    EXPECT_FLOAT_EQ(sample(t, 9).x, 30);
    t.interpolation = Interpolation::Step;
    // Step keeps the earlier key's value right up to the next key.
    EXPECT_FLOAT_EQ(sample(t, 0.9f).x, 0);
    t.interpolation = Interpolation::Smooth;
    // Smooth starts slower than linear, which would give 2.5 here, and meets it again at the
    // middle of the segment.
    EXPECT_LT(sample(t, 0.25f).x, 2.5f);
    EXPECT_FLOAT_EQ(sample(t, 0.5f).x, 5);
}

}  // namespace
}  // namespace manja::ui
