#include "scenes/home_screen/home_screen_scene.hpp"

#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "frontend/migration_holder.hpp"
#include "frontend/rate_us_share.hpp"
#include "platform/core/world.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"

namespace manja::scenes {

namespace {

void build(World& w) {
    // Long-lived objects first: the migration holder takes its snapshot before the home start,
    // and the first sound manager and advertising controllers win.
    frontend::ensure_migration_holder(w);
    build_sound_object(w);
    frontend::build_ads_controllers(w);

    GameObject& camera = w.create("Main Camera");
    auto& home = camera.add_component<frontend::HomeScreen>();
    camera.add_component<frontend::RateUS_Share>();
    build_home_main_canvases(w, home);
    build_home_level_select(w, home);
    build_home_settings_dialog(w, home);
    build_home_overlays(w, home);
    build_home_economy(w, home);
}

}  // namespace

void register_home_screen(World& world) {
    register_home_screen_bindings();
    world.scenes().register_scene("HomeScreen", build);
}

}  // namespace manja::scenes
