/*
 * Polls the animation component on the same object each frame and swaps the renderer's mesh when
 * the clip name changes, keeping the last name in shown_.
 */
#include "scenes/play_area/character_pose.hpp"

#include "kite/character_animation.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

namespace {

art::Pose pose_for(const std::string& clip) {
    if (clip == "idle_standing") return art::Pose::Standing;
    if (clip == "dancing") return art::Pose::Cheering;
    // Every clip name not matched above gets the reel pose.
    return art::Pose::HoldingReel;
}

}  // namespace

void CharacterPose::update() {
    const auto* anim = get_component<kite::CharacterAnimation>();
    if (!anim || anim->playing() == shown_) return;
    shown_ = anim->playing();
    if (auto* r = get_component<render::MeshRenderer>()) {
        r->mesh = play_area_art().character(clothing, pose_for(shown_));
    }
}

}  // namespace manja::scenes
