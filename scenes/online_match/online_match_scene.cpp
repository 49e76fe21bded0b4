#include "scenes/online_match/online_match_scene.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/online_match/match_starting.hpp"

namespace manja::scenes {

namespace {

// Everything here is centred on the screen.
GameObject& placed(World& w, const char* name, Transform& parent, Vec2 size, Vec2 pos) {
    return widgets::placed(w, name, parent, {0.5f, 0.5f}, size, pos);
}

ui::Text& text(World& w, const char* name, Transform& parent, Vec2 size, Vec2 pos, float font) {
    return widgets::label(w, name, parent, {0.5f, 0.5f}, size, pos, font);
}

void build(World& w) {
    build_sound_object(w);
    w.create("Main Camera").add_component<render::Camera>().clear_color = {0.3f, 0.55f, 0.85f, 1};
    GameObject& can = w.create("Match_Starting_Can");
    can.add_component<ui::Canvas>();
    Transform& c = can.transform();
    auto& view = can.add_component<MatchStarting>();
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -450.f : 450.f;
        GameObject& card = placed(w, i == 0 ? "Player_1" : "Player_2", c, {560, 480}, {x, 40});
        card.add_component<ui::Image>().color = {0.06f, 0.09f, 0.16f, 0.92f};
        Transform& t = card.transform();
        view.cards[static_cast<std::size_t>(i)].avatar =
            &placed(w, "Avatar_IMG", t, {220, 220}, {0, 80}).add_component<ui::RawImage>();
        view.cards[static_cast<std::size_t>(i)].flag =
            &placed(w, "Flag_IMG", t, {100, 66}, {190, 170}).add_component<ui::Image>();
        ui::Text& name = text(w, "PlayerName_TXT", t, {520, 80}, {0, -110}, 52);
        name.rich_text = false;  // a name is text, never markup
        view.cards[static_cast<std::size_t>(i)].name = &name;
    }
    text(w, "VS_TXT", c, {200, 120}, {0, 40}, 90).set_text("VS");
    view.state_text = &text(w, "State_TXT", c, {1400, 100}, {0, -290}, 64);
    ui::Button& back = widgets::button(w, "BT_Back_Home", c, {0.5f, 0.5f}, {300, 100}, {-540, 430},
                                       {0.25f, 0.3f, 0.4f, 1});
    back.bind(view, "MatchStarting.BT_Back_Home");
    text(w, "Label", back.transform(), {300, 100}, {0, 0}, 44).set_text("HOME");
}

}  // namespace

void register_online_match(World& world) {
    Registry::global().operation("MatchStarting.BT_Back_Home", &MatchStarting::BT_Back_Home);
    Registry::global().computed_field<MatchStarting>(
        "MatchStarting.players_shown", [](const MatchStarting& m) { return m.players_shown(); });
    world.scenes().register_scene("PlayArea_IND_Online", build);
}

}  // namespace manja::scenes
