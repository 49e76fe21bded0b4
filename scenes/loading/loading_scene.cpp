#include "scenes/loading/loading_scene.hpp"

#include "platform/art/art_library.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/sound_object.hpp"
#include "state/loading_script.hpp"

namespace manja::scenes {
namespace {

ui::RectTransform& rect(GameObject& o, Vec2 anchor, Vec2 size, Vec2 position) {
    auto& rt = o.add_component<ui::RectTransform>();
    rt.place(anchor, size, position);
    return rt;
}

ui::Image& fill(GameObject& o, Vec4 color) {
    auto& img = o.add_component<ui::Image>();
    img.color = color;
    return img;
}

void build(World& w) {
    build_sound_object(w);

    GameObject& camera = w.create("Main Camera");
    camera.add_component<render::Camera>().clear_color = {0.07f, 0.11f, 0.22f, 1};

    GameObject& canvas = w.create("Loading_Can");
    canvas.add_component<ui::Canvas>();
    Transform* root = &canvas.transform();

    GameObject& background = w.create("Background", root);
    background.add_component<ui::RectTransform>().stretch();
    fill(background, {0.09f, 0.16f, 0.32f, 1});

    // A kite over the title, from the game's own pictures.
    GameObject& kite = w.create("Kite_IMG", root);
    rect(kite, {0.5f, 0.5f}, {300, 300}, {0, 170});
    auto& kite_image = fill(kite, {1, 1, 1, 1});
    art::ArtLibrary art;
    kite_image.sprite = art.kite_picture(1, 0);

    GameObject& title = w.create("Title_TXT", root);
    rect(title, {0.5f, 0.5f}, {900, 120}, {0, -40});
    auto& title_text = title.add_component<ui::Text>();
    title_text.set_text("<color=#FFD54A>MANJA</color>");
    title_text.font_size = 96;
    title_text.alignment = ui::TextAnchor::MiddleCenter;

    // The bar runs from 0 to 99, one unit a frame.
    GameObject& bar = w.create("Loading_Slider", root);
    rect(bar, {0.5f, 0.5f}, {900, 36}, {0, -170});
    fill(bar, {0.02f, 0.05f, 0.12f, 0.8f});
    GameObject& bar_fill = w.create("Fill", &bar.transform());
    auto& fill_rt = bar_fill.add_component<ui::RectTransform>();
    fill_rt.stretch();
    fill(bar_fill, {1.0f, 0.72f, 0.2f, 1}).raycast_target = false;
    auto& slider = bar.add_component<ui::Slider>();
    slider.min_value = 0;
    slider.max_value = 99;
    slider.fill_rect = &fill_rt;
    slider.interactable = false;

    const auto* store = w.services().find<prefs::PrefStore>();
    const bool english = !store || store->get_int("SELECTED_LANGUAGE") == 0;
    GameObject& caption = w.create("Loading_TXT", root);
    rect(caption, {0.5f, 0.5f}, {900, 60}, {0, -230});
    auto& caption_text = caption.add_component<ui::Text>();
    caption_text.set_text(english ? "Loading..." : "Carregando...");
    caption_text.font_size = 40;
    caption_text.alignment = ui::TextAnchor::MiddleCenter;

    GameObject& router = w.create("Loading");
    router.add_component<state::Loading_Script>().Loading_Slider = &slider;
}

}  // namespace

void register_loading(World& world) {
    Registry& r = Registry::global();
    r.field("Loading_Script.counter", &state::Loading_Script::counter);
    world.scenes().register_scene("Loading", build);
}

}  // namespace manja::scenes
