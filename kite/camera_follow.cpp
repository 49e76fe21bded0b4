#include "kite/camera_follow.hpp"

#include "kite/kite_prefs.hpp"
#include "kite/string_colours.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/line_renderer.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

namespace {
constexpr float kStringWidth = 0.015f;
}

void Camera_Follow::awake() {
    DoriShow = 1;
    line = &game_object().add_component<render::LineRenderer>();
    line->start_width = kStringWidth;
    line->end_width = kStringWidth;
    line->set_colors({0, 0, 1, 1}, {0, 0, 1, 1});
}

bool Camera_Follow::owned_here() const {
    const auto* view = transform().root().game_object().get_component<net::NetworkView>();
    return !view || view->is_mine();
}

void Camera_Follow::Check_Selected_Item(int reel) {
    if (!line) return;
    if (owned_here()) {
        const auto* prefs = find_prefs(world());
        reel = pref::Selected_Reel_MODE(pref::IND_PAK_MODE_SELECT.get(prefs)).get(prefs);
    }
    const Vec4 c = line_colour(reel_string_colour(reel));
    line->set_colors(c, c);
}

void Camera_Follow::Delete_Dori() {
    if (!LinePoint1 || !LinePoint2) return;
    const Vec3 end = LinePoint2->position();
    if (line) line->set_positions(end, end);
    LinePoint1->look_at(end);
    if (auto* trigger = LinePoint1->game_object().get_component<BoxCollider>()) {
        trigger->set_center(Vec3(0));
        trigger->set_size(Vec3(0));
    }
}

void Camera_Follow::Mobile_Vibrate() {
    if (pref::VIBRATE.get(find_prefs(world())) != 0) return;
    if (auto* device = world().services().find<device::Device>()) device->vibrate();
}

}  // namespace manja::kite
