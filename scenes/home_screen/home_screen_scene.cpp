#include "scenes/home_screen/home_screen_scene.hpp"

#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "frontend/migration_holder.hpp"
#include "frontend/rate_us_share.hpp"
#include "frontend/theme_components.hpp"
#include "platform/core/world.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/home_screen/home_back_key.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"
#include "scenes/home_screen/room_canvases.hpp"
#include "scenes/home_screen/social_canvases.hpp"
#include "state/back_pressed.hpp"
#include "state/internet_event.hpp"

namespace manja::scenes {

namespace {

// An object by name, shown or hidden.
GameObject* hidden_object(World& w, std::string_view name) {
    for (const auto& o : w.objects()) {
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

void build(World& w) {
    // Long-lived objects first: the migration holder takes its snapshot before the home start,
    // and the first sound manager and advertising controllers win.
    frontend::ensure_migration_holder(w);
    build_sound_object(w);
    frontend::build_ads_controllers(w);

    GameObject& camera = w.create("Main Camera");
    auto& home = camera.add_component<frontend::HomeScreen>();
    camera.add_component<frontend::RateUS_Share>();
    build_home_backdrop(w, camera);
    build_home_main_canvases(w, home);
    build_home_level_select(w, home);
    build_home_settings_dialog(w, home);
    build_home_overlays(w, home);
    build_home_economy(w, home);
    build_room_canvases(w, home);
    build_social_canvases(w, home);
    // The home canvas's flag re-themes with the settings' tabs after a regional switch.
    if (GameObject* flag = hidden_object(w, "Mode_Flag")) {
        if (auto* theme = flag->get_component<frontend::IND_PAK_UI>()) home.UI_Obj.push_back(theme);
    }

    // The back key closes the first open dialog, or offers to quit from the home canvas.
    GameObject& watchers = w.create("Watchers");
    auto& back = watchers.add_component<state::BACK_PRESSED>();
    back.Exit_Can = home.Exit_Can;
    back.HomeScreen_Can = home.HomeScreen_Can;
    back.All_Dialog_Obj = {home.Info_Can,
                           home.No_Internet_Can,
                           home.LostAllData_Can,
                           home.RateUS_Can,
                           home.Setting_Dialog_Obj,
                           home.Login_Selection_Can,
                           home.Login_EnterName_Can,
                           hidden_object(w, "FortuneWheel_Can")};
    auto& more = watchers.add_component<HomeBackKey>();
    more.home = &home;
    more.watched.assign(back.All_Dialog_Obj.begin(), back.All_Dialog_Obj.end());
    more.dialogs = {home.Language_MAIN_OBJ, hidden_object(w, "Buy_Confirm_Can"),
                    hidden_object(w, "Not_EnoughCoin_Can")};
    watchers.add_component<state::InternetEvent>().NO_Internet_Can_Obj = home.No_Internet_Can;
}

}  // namespace

void register_home_screen(World& world) {
    register_home_screen_bindings();
    register_room_bindings();
    register_social_bindings();
    world.scenes().register_scene("HomeScreen", build);
}

}  // namespace manja::scenes
