/*
 * Registers the loading scene and holds the function that builds it: a sound object, a camera, and
 * one canvas with the background, kite, title, progress bar and caption. The bar is only drawn
 * here; a Loading_Script on a separate object receives a pointer to it and moves it. The script's
 * counter is also made available by name through the registry.
 */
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
#include "scenes/common/widgets.hpp"
#include "state/loading_script.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {
namespace {

using widgets::face;
using widgets::filled;
using widgets::placed;

void build(World& w) {
    build_sound_object(w);

    GameObject& camera = w.create("Main Camera");
    camera.add_component<render::Camera>().clear_color = {0.07f, 0.11f, 0.22f, 1};

    GameObject& canvas = w.create("Loading_Can");
    canvas.add_component<ui::Canvas>();
    Transform* root = &canvas.transform();

    face(filled(w, "Background", *root), {0.09f, 0.16f, 0.32f, 1});

    // A kite over the title, from the game's own pictures.
    art::ArtLibrary art;
    face(placed(w, "Kite_IMG", *root, {0.5f, 0.5f}, {300, 300}, {0, 170}), {1, 1, 1, 1},
         art.kite_picture(1, 0));

    widgets::text(w, "Title_TXT", *root, {0.5f, 0.5f}, {900, 120}, {0, -40}, 96,
                  ui::TextAnchor::MiddleCenter, "<color=#FFD54A>MANJA</color>");

    // The bar runs from 0 to 99, one unit a frame.
    GameObject& bar = placed(w, "Loading_Slider", *root, {0.5f, 0.5f}, {900, 36}, {0, -170});
    face(bar, {0.02f, 0.05f, 0.12f, 0.8f});
    auto& slider = widgets::slider(w, bar, {1.0f, 0.72f, 0.2f, 1});
    // The bar is for display only: its fill ignores the pointer, and the slider itself is made
    // non-interactable below.
    slider.fill_rect->get_component<ui::Image>()->raycast_target = false;
    slider.min_value = 0;
    slider.max_value = 99;
    slider.interactable = false;

    const auto* store = w.services().find<prefs::PrefStore>();
    // Language 0 is English, any other value gives Portuguese. Without a preference store the
    // caption falls back to English.
    const bool english = !store || pref::SELECTED_LANGUAGE.get(*store) == 0;
    widgets::text(w, "Loading_TXT", *root, {0.5f, 0.5f}, {900, 60}, {0, -230}, 40,
                  ui::TextAnchor::MiddleCenter, english ? "Loading..." : "Carregando...");

    // Created last because the script needs the finished slider, range included.
    GameObject& router = w.create("Loading");
    router.add_component<state::Loading_Script>().Loading_Slider = &slider;
}

}  // namespace

// Nothing is built at this point; the world keeps `build` under the scene's name.
void register_loading(World& world) {
    Registry& r = Registry::global();
    r.field("Loading_Script.counter", &state::Loading_Script::counter);
    world.scenes().register_scene("Loading", build);
}

}  // namespace manja::scenes
