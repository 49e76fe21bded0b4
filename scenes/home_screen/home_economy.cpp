// The shop, wheel and free-coin widgets in the home scene's canvases, and the home controller's
// hooks into them.

#include "frontend/counter.hpp"
#include "frontend/fortune_wheel_manager.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/home_screen.hpp"
#include "frontend/kite_buy_select.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/standard_clips.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"
#include "scenes/home_screen/home_widgets.hpp"
#include "state/sound_manager.hpp"

namespace manja::scenes {

using namespace home_ui;

namespace {

constexpr float kListAwayScale = 0.8f;

// The lists slide out shrinking and come back to full size, so "shown at full size" tells a
// settled tab from one that is switching.
void add_list_clips(GameObject& list) {
    auto* anim = list.get_component<ui::Animation>();
    if (!anim) anim = &list.add_component<ui::Animation>();
    const ui::clips::Settings settings;
    if (!anim->has_clip("Go")) {
        ui::AnimClip go = *ui::clips::standard("Go", settings);
        go.tracks.push_back(ui::clips::scale(1, kListAwayScale, settings.seconds).tracks.front());
        anim->add_clip("Go", go);
    }
    if (!anim->has_clip("Come")) {
        ui::AnimClip come = *ui::clips::standard("Come", settings);
        come.tracks.push_back(ui::clips::scale(kListAwayScale, 1, settings.seconds).tracks.front());
        anim->add_clip("Come", come);
    }
}

void add_tab_clips(GameObject& tab) {
    auto* anim = tab.get_component<ui::Animation>();
    if (!anim) anim = &tab.add_component<ui::Animation>();
    for (const char* name : {"Increase-Btn", "Decrease-Btn"}) {
        if (!anim->has_clip(name)) anim->add_clip(name, *ui::clips::standard(name));
    }
}

void rebind(GameObject& o, frontend::HomeScreen& home, const char* operation) {
    if (auto* b = o.get_component<ui::Button>())
        b->bind(home, std::string("HomeScreen.") + operation);
}

}  // namespace

void build_home_economy(World& w, frontend::HomeScreen& home) {
    GameObject& shop_can = canvas(w, "KiteSelect_Can", 0, false, {0, 0, 0, 0});
    home.KiteSelect_Can = &shop_can;
    ShopParts parts = build_shop_canvas(w, shop_can, home.game_object());
    home.KitePanel = &parts.kite_panel;
    home.ReelPanel = &parts.reel_panel;
    home.KiteBtn = &parts.kite_tab;
    home.ReelBtn = &parts.reel_tab;
    // Each tab button shows which list is open.
    const art::ArtLibrary::Picture normal = economy::art().tab(art::TabLook::Normal);
    const art::ArtLibrary::Picture selected = economy::art().tab(art::TabLook::Selected);
    home.KiteBtn_Selected = {normal, selected};
    home.ReelBtn_Selected = {normal, selected};
    add_list_clips(parts.kite_panel);
    add_list_clips(parts.reel_panel);
    add_tab_clips(parts.kite_tab);
    add_tab_clips(parts.reel_tab);
    // Both tabs start small; the home start opens the kite tab.
    const ui::clips::Settings settings;
    parts.kite_tab.transform().set_local_scale(Vec3(settings.small_scale));
    parts.reel_tab.transform().set_local_scale(Vec3(settings.small_scale));
    parts.reel_panel.transform().set_local_scale(Vec3(kListAwayScale));
    rebind(parts.back_button, home, "BT_KiteSelect_Back");
    rebind(parts.next_button, home, "BT_Quick_Mode");
    rebind(parts.mode_select_button, home, "BT_KiteSelect_NEXT");
    frontend::Kite_Buy_Select* shop = &parts.shop;
    home.refresh_shop_marks = [shop] { shop->Selected_Kite_Reel_Animation(); };
    home.set_shop_list_index = [shop](int index) { shop->Kite_reel_Scroll_Index = index; };

    GameObject& dialogs = canvas(w, "Economy_Dialogs_Can", 18, true, {0, 0, 0, 0});
    // The wheel dialog is built hidden; the spin entry holds it directly (a lookup by name
    // finds only shown objects).
    frontend::FortuneWheelManager& wheel = build_fortune_wheel_canvas(w, dialogs);
    FreeCoinParents free_coins;
    free_coins.home = home.HomeScreen_Can;
    free_coins.level_select = home.LevelSelect_Can;
    free_coins.wheel_dialog = &wheel.game_object();
    build_free_coin_widgets(w, free_coins, home.game_object());

    World* world = &w;
    // After a regional switch the shop shows the new mode's items and ownership at once.
    home.recount_owned_items = [world, shop] {
        frontend::recount_owned_items(*world);
        shop->check_Buy_Or_Not();
        shop->Selected_Kite_Reel_Animation();
    };
    home.restart_free_coin_timer = [world](int timer) {
        auto* sound = state::sound_object(*world);
        auto* counter = sound ? sound->get_component<frontend::Counter>() : nullptr;
        if (!counter) return;
        if (timer == 1) counter->FreeCoin_Disable();
        if (timer == 2) counter->FreeCoin_Disable_2();
        if (timer == 3) counter->FreeCoin_Disable_3();
    };
}

}  // namespace manja::scenes
