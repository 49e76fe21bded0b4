#include "scenes/online_match/online_player.hpp"

#include <algorithm>

#include "kite/camera_follow.hpp"
#include "kite/character_animation.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/player_camera.hpp"
#include "kite/rotation_kite.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/net/network_view.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/character_pose.hpp"
#include "scenes/play_area/kite_parts.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/view_parts.hpp"

namespace manja::scenes {

namespace {

// Offsets from the kite's start: the player's view as in the play area, the character on the
// roof under it.
const Vec3 kCharacterOffset{0, -2, -6};
// The name floats this far over the character's feet.
const Vec3 kNameAbove{0, 2.4f, 0};
// Until a window says otherwise, the screen the canvas is laid out for.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

// Keeps the owner's name over the character on this client's screen, seen through the local
// player's camera; hidden with the character (the owner's own) and behind the eye.
class NameTag : public Component {
  public:
    GameObject* character = nullptr;
    GameObject* label = nullptr;

    void awake() override {
        input_ = world().services().find<Input>();
        canvas_ = get_component<ui::Canvas>();
    }

    void late_update() override {
        const render::Camera* eye = local_eye();
        if (!label || !canvas_) return;
        const int w = input_ && input_->screen_width() > 0 ? input_->screen_width() : kDefaultWidth;
        const int h =
            input_ && input_->screen_height() > 0 ? input_->screen_height() : kDefaultHeight;
        Vec3 v{0, 0, -1};
        if (eye && character && character->active_in_hierarchy()) {
            v = eye->world_to_viewport_point(character->transform().position() + kNameAbove,
                                             static_cast<float>(w) / static_cast<float>(h));
        }
        const bool shown = v.z > 0;
        if (label->active_self() != shown) label->set_active(shown);
        if (!shown) return;
        const float scale = std::max(canvas_->scale_for(w, h), 1e-4f);
        if (auto* rect = label->get_component<ui::RectTransform>()) {
            rect->anchored_position =
                Vec2(v.x * static_cast<float>(w), v.y * static_cast<float>(h)) / scale;
        }
    }

  private:
    // The camera of the local player's object, which the local view follows.
    static const render::Camera* local_eye() {
        const kite::Player_Camera* view = kite::Player_Camera::instance;
        if (!view || !view->LookObj) return nullptr;
        const auto* camera =
            view->LookObj->root().game_object().get_component_in_children<render::Camera>();
        return camera && camera->enabled() ? camera : nullptr;
    }

    Input* input_ = nullptr;
    ui::Canvas* canvas_ = nullptr;
};

ui::Text& build_name_tag(World& w, Transform& root, GameObject& character) {
    GameObject& can = w.create("Name_Can", &root);
    can.add_component<ui::Canvas>();
    ui::Text& name = widgets::plain_text(w, "nameOfPlayer", can.transform(), {0, 0}, {420, 60},
                                         {0, 0}, 40, ui::TextAnchor::MiddleCenter);
    widgets::lift(name);
    auto& tag = can.add_component<NameTag>();
    tag.character = &character;
    tag.label = &name.game_object();
    return name;
}

struct Character {
    GameObject* body;
    GameObject* reel;
};

Character build_character(World& w, Transform& root) {
    GameObject& character = w.create("Character_Obj", &root);
    character.transform().set_local_position(kCharacterOffset);
    auto& body = character.add_component<render::MeshRenderer>();
    body.materials = {character_cloth_looks().front()};
    body.cast_shadows = true;
    character.add_component<kite::CharacterAnimation>().play("holding_firki");
    character.add_component<CharacterPose>();

    // Another player's string starts at this reel in the character's hands.
    GameObject& reel = w.create("AI_Firki_Obj", &character.transform());
    reel.transform().set_local_position(layout::kComputerReel);
    auto& look = reel.add_component<render::MeshRenderer>();
    look.mesh = play_area_art().reel_mesh();
    look.materials = {reel_looks(1).front()};
    return {&character, &reel};
}

GameObject& build(World& w) {
    GameObject& root = w.create(kOnlinePlayerTemplate);
    auto& view = root.add_component<net::NetworkView>();
    Transform& r = root.transform();

    const Character character = build_character(w, r);

    GameObject& follow = w.create("Camera_Follow_Obj", &r);
    follow.transform().set_local_position(layout::kViewPosition);
    // The string's trigger on the hand is what the other player's string cuts against.
    const ViewParts view_parts = build_view_parts(w, follow.transform());
    GameObject& hand = *view_parts.hand;
    auto& detector = hand.add_component<kite::kite_cut_detection_Online>();

    // The kite wears what its owner's "SendMyCurrentKite" names, not this client's choice.
    KiteParts parts = build_kite_parts(w, "Kite", &root, kShopKites);
    auto& flight = parts.kite->add_component<kite::FlyingKite>();
    flight.textureObj = parts.mesh;
    flight.tail = parts.tail;
    flight.CAM = &follow;
    parts.kite->add_component<kite::Rotation_Kite>();
    detector.MainKite = &flight;
    view.set_observed(&parts.kite->transform());

    auto& strings = follow.add_component<kite::Camera_Follow>();
    strings.LinePoint1 = &hand.transform();
    strings.LinePoint2 = &parts.point->transform();
    strings.LookObj = &parts.kite->transform();
    strings.Firki_Obj = view_parts.reel;
    strings.Character_Obj = character.body;
    strings.AI_Firki_Obj = character.reel;
    strings.string_width = layout::kPlayerStringWidth;
    strings.other_string_width = 2 * layout::kPlayerStringWidth;
    strings.nameOfPlayer = &build_name_tag(w, r, *character.body);
    return root;
}

}  // namespace

void register_online_player(World& world) {
    world.register_template(kOnlinePlayerTemplate, build);
}

kite::Player_Camera& build_online_view(World& world) {
    GameObject& view = world.create("Player_View");
    auto& cam = view.add_component<kite::Player_Camera>();
    cam.string_width = layout::kPlayerStringWidth;
    return cam;
}

}  // namespace manja::scenes
