#include "scenes/play_area/aim_aid.hpp"

#include <algorithm>
#include <cmath>

#include "kite/ai_flying_kite.hpp"
#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/play_area/aim_geometry.hpp"
#include "state/match_flags.hpp"

namespace manja::scenes {

namespace {

// Until a window says otherwise, the screen the scene is laid out for.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Arrows stand this many pixels in from the edge.
constexpr float kArrowInset = 70;
// A glow is this much wider than the string it lies on.
constexpr float kGlowWidening = 2.6f;
const Vec4 kGlowColour{1, 0.86f, 0.2f, 0.95f};
const Vec4 kFightColour{1, 0.35f, 0.15f, 0.95f};
const Vec4 kReadyRing{1, 0.86f, 0.2f, 1};
const Vec4 kFarRing{1, 1, 1, 0.45f};
// The fight cue stands this far above the kite and beats this many times a second.
constexpr float kCueAbove = 110;
constexpr float kCueBeats = 3;

void show(GameObject& o, bool on) {
    if (o.active_self() != on) o.set_active(on);
}

bool on_screen(Vec3 p, float w, float h) {
    return p.z > 0 && p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h;
}

// The eye's matrices, made once a frame for every point the aid projects: pixels from the bottom
// left, and the distance in front of the eye.
struct Projector {
    Projector(const render::Camera& eye, float width, float height)
        : view(eye.view_matrix()),
          proj(eye.projection_matrix(width / height)),
          w(width),
          h(height) {}
    Vec3 operator()(Vec3 world) const {
        const Vec4 v = view * Vec4(world, 1);
        const Vec4 clip = proj * v;
        if (clip.w == 0) return {w * 0.5f, h * 0.5f, 0};
        return {(clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h, v.z};
    }
    Mat4 view, proj;
    float w, h;
};

}  // namespace

void AimAid::awake() {
    input_ = world().services().find<Input>();
}

AimAid::Screen AimAid::screen() const {
    if (input_ && input_->screen_width() > 0 && input_->screen_height() > 0) {
        return {input_->screen_width(), input_->screen_height()};
    }
    return {kDefaultWidth, kDefaultHeight};
}

void AimAid::place(ui::RectTransform& r, Vec2 pixels, float scale) const {
    r.anchored_position = pixels / scale;
}

void AimAid::hide_all() {
    if (marker) show(marker->game_object(), false);
    for (auto* g : glows) {
        if (g) show(g->game_object(), false);
    }
    for (auto* a : arrows) {
        if (a) show(a->game_object(), false);
    }
    if (fight_cue) show(fight_cue->game_object(), false);
    fight_cue_shown_ = false;
    marker_shown_ = false;
    marker_ready_ = false;
    glowing_ = 0;
    arrows_shown_ = 0;
}

void AimAid::point_arrow(std::size_t slot, Vec3 p, const Screen& s, float scale) {
    ui::RectTransform* arrow = arrows[slot];
    if (!arrow) return;
    const Vec2 centre{s.width * 0.5f, s.height * 0.5f};
    Vec2 d = Vec2(p.x, p.y) - centre;
    // Behind the eye the projection mirrors; the kite is then the other way round.
    if (p.z <= 0) d = -d;
    if (glm::length(d) < 1e-3f) d = {0, -1};
    const float half_w = centre.x - kArrowInset;
    const float half_h = centre.y - kArrowInset;
    const float k =
        std::min(half_w / std::max(std::abs(d.x), 1e-3f), half_h / std::max(std::abs(d.y), 1e-3f));
    place(*arrow, centre + d * k, scale);
    // The arrow's picture points up; turn it towards the kite.
    const float degrees = glm::degrees(std::atan2(d.y, d.x)) - 90;
    arrow->transform().set_local_euler_angles({0, 0, degrees});
    show(arrow->game_object(), true);
    ++arrows_shown_;
}

void AimAid::late_update() {
    kite::Player_Camera* view = kite::Player_Camera::instance;
    if (!eye || !canvas || !view || !view->LinePoint1 || !view->LinePoint2 ||
        state::MatchFlags::CHK_GameOver == 1 || kite::Player_Camera::Health <= 0) {
        hide_all();
        return;
    }
    const Screen s = screen();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const float scale = std::max(canvas->scale_for(s.width, s.height), 1e-4f);
    const Vec3 hand = view->LinePoint1->position();
    const Vec3 kite_end = view->LinePoint2->position();
    const Projector project(*eye, w, h);
    const Vec3 kite_screen = project(kite_end);
    const bool fighting = kite::FlyingKite::KitePatch != 0;

    marker_shown_ = false;
    marker_ready_ = false;
    glowing_ = 0;
    arrows_shown_ = 0;
    float best = 0;
    bool best_ready = false;
    Vec2 best_at{0};

    std::size_t slot = 0;
    for (kite::AI_FlyingKite* ai : kite::AI_FlyingKite::live()) {
        if (slot >= kMostKites) break;
        if (&ai->world() != &world()) continue;
        const std::size_t i = slot++;
        render::LineRenderer* glow = glows[i];
        ui::RectTransform* arrow = arrows[i];
        if (!ai->string_fightable()) {
            if (glow) show(glow->game_object(), false);
            if (arrow) show(arrow->game_object(), false);
            continue;
        }
        const Vec3 from = ai->LinePoint1->position();
        const Vec3 to = ai->LinePoint2->position();

        const Vec3 at = project(to);
        if (on_screen(at, w, h)) {
            if (arrow) show(arrow->game_object(), false);
        } else {
            point_arrow(i, at, s, scale);
        }

        const AimGuess g = guess_aim(hand, kite_end, from, to);
        const bool in_fight = fighting && ai->AI_Patch != 0;
        const bool ready = !fighting && ai->AI_Patch == 0 && g.beyond;
        if (glow) {
            const bool lit = ready || in_fight;
            show(glow->game_object(), lit);
            if (lit) {
                glow->set_positions(from, to);
                glow->start_width = glow->end_width = ai->string_width * kGlowWidening;
                const Vec4 c = in_fight ? kFightColour : kGlowColour;
                glow->set_colors(c, c);
                ++glowing_;
            }
        }
        // The sparks fly where the two strings rub.
        if (in_fight && view->SparkParticle) view->SparkParticle->transform().set_position(g.point);
        if (fighting) continue;
        // Ready, the ring stands where the kite must go for its string to pass through the
        // meeting point: there it is at the kite's own distance, so nothing has to be judged in
        // depth. Short of string, it marks the meeting point itself, to let out towards.
        const Vec3 goal = ready && g.reach > 1e-3f
                              ? hand + (g.point - hand) * (glm::distance(hand, kite_end) / g.reach)
                              : g.point;
        const Vec3 mark = project(goal);
        if (!on_screen(mark, w, h)) continue;
        // Nearest the kite on screen, and a ready one before one that needs more string.
        const float d = glm::distance(Vec2(mark), Vec2(kite_screen));
        const bool better =
            !marker_shown_ || (ready && !best_ready) || (ready == best_ready && d < best);
        if (better) {
            marker_shown_ = true;
            best = d;
            best_ready = ready;
            best_at = Vec2(mark);
        }
    }
    for (std::size_t i = slot; i < kMostKites; ++i) {
        if (glows[i]) show(glows[i]->game_object(), false);
        if (arrows[i]) show(arrows[i]->game_object(), false);
    }

    fight_cue_shown_ = fighting && kite_screen.z > 0;
    if (fight_cue) {
        show(fight_cue->game_object(), fight_cue_shown_);
        if (fight_cue_shown_) {
            place(*fight_cue, Vec2(kite_screen) + Vec2(0, kCueAbove), scale);
            const double beat = world().time_since_scene_load() * kCueBeats;
            const float pulse = 1 + 0.18f * static_cast<float>(std::abs(std::sin(beat * 3.14159)));
            fight_cue->transform().set_local_scale({pulse, pulse, 1});
        }
    }

    marker_ready_ = marker_shown_ && best_ready;
    marker_screen_ = best_at;
    if (marker) {
        show(marker->game_object(), marker_shown_);
        if (marker_shown_) place(*marker, best_at, scale);
    }
    if (marker_look) marker_look->color = marker_ready_ ? kReadyRing : kFarRing;
}

}  // namespace manja::scenes
