/*
 * Runs the home scene: it prepares the stored state on entry, switches canvases by hiding one and
 * showing the next, swaps the shop's two tabs and asks for adverts. State that must outlast the
 * scene goes through the preference store, which button handlers write before they leave for
 * another scene. In start the store steps come first, because the displays set up after them read
 * what they wrote. Work spread over time runs either from update, which moves the level strip, or
 * as a sequence, which times the tab swap.
 */
#include "frontend/home_screen.hpp"

#include <string>

#include "frontend/ads_controllers.hpp"
#include "frontend/migration_holder.hpp"
#include "frontend/theme_components.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "state/home_startup.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {

namespace {

// A registered clock service decides the day; the system clock serves only when there is none.
std::string weekday_today(const World& w) {
    if (const auto* clock = w.services().find<WallClock>()) {
        return std::string(clock->weekday_name_now());
    }
    return std::string(SystemClock().weekday_name_now());
}

}  // namespace

prefs::PrefStore& HomeScreen::store() const {
    return world().services().get<prefs::PrefStore>();
}

void HomeScreen::show(GameObject* o, bool on) const {
    if (o) o->set_active(on);
}

std::string_view HomeScreen::online_unavailable_text(int language) {
    return language != 0 ? "O jogo online ainda não está disponível"
                         : "Online play is not available yet";
}

void HomeScreen::show_info(std::string_view text) {
    if (Info_TXT) Info_TXT->set_text(text);
    show(Info_Can, true);
}

void HomeScreen::awake() {
    instance = this;
}

void HomeScreen::on_destroy() {
    // A player who leaves within the second of the coin animation keeps the reward.
    pay_pending_coins(pending_coins_);
    // Cleared only while it still points here, so a newer home screen that has already registered
    // itself is not wiped out by the old one going away.
    if (instance == this) instance = nullptr;
}

// Start ------------------------------------------------------------------------------------

void HomeScreen::start() {
    prefs::PrefStore& s = store();
    // 1.
    if (auto* d = world().services().find<device::Device>()) {
        d->set_keep_awake(true);
        d->hide_progress_dialog();
    }
    world().set_time_scale(1);

    // 2 and 3: the store steps, with the adverts and navigation flags of this screen.
    bool asked_for_advert = false;
    const std::string weekday = weekday_today(world());
    // Read before the store steps run, because the day rollover among them can replace this key.
    // The Monday log line further down needs the earlier value.
    const std::string day_before = pref::ACCEPT_DAY.get(s);
    state::HomeStartupHooks hooks;
    // The hook only notes the request. The advert itself waits until the store steps are done and
    // the themed pictures are refreshed.
    hooks.show_fullscreen_ad = [&asked_for_advert] { asked_for_advert = true; };
    // A snapshot connected beforehand wins over the holder's. This is a pointer into the holder,
    // not a copy, so the holder must stay alive while it is used.
    if (!migration && MigrationHolder::instance) migration = &MigrationHolder::instance->snapshot;
    hooks.migration = migration;
    // Also only noted here. Acting on the flags at once would be undone by step 4, which shows the
    // home canvas again.
    bool navigation_pending = false;
    hooks.act_on_navigation_flags = [&navigation_pending] { navigation_pending = true; };
    state::run_home_startup(s, weekday, hooks);
    // The first avatar the connection manager would give; until online play comes, the home
    // gives it, so the profile never shows an empty picture.
    if (pref::Avtar_DEFAULT_VALUE_SET_ONETIME.get(s) == 0) {
        pref::Selected_Avtar_ID.write_initial(s);
        // Any value but 0 closes this step for good, so an avatar the player picks later is not
        // overwritten on the next visit.
        pref::Avtar_DEFAULT_VALUE_SET_ONETIME.set(s, 100);
    }
    // Themed pictures took their look when they were enabled, before a first run had written
    // the regional mode; give them the stored mode's look now.
    for (IND_PAK_UI* themed : world().find_objects_of_type<IND_PAK_UI>()) themed->theme();
    if (asked_for_advert) {
        request_fullscreen(4);
    } else {
        // One of the two requests is made per start: advert 4 at once when the store steps asked
        // for it, otherwise advert 1 two seconds later.
        invoke([this] { request_fullscreen(1); }, 2.0);
    }
    show(Setting_RATEUS_BT_Freecoin, pref::RATE_REWARD_ONETIME.get(s) == 0);

    // 4.
    show(HomeScreen_Can, true);
    show(FirstTime_Country_Can, false);
    show_native_home();

    // 5.
    if (pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.get(s) == 0) {
        show(Login_EnterName_Can, true);
        show(Login_Selection_Can, true);
    } else {
        // The banner is held back while the first-run name entry is up.
        show_banner();
    }

    // 6.
    Refresh_Level_Buttons();

    // 7: the rollover itself ran with the store steps.
    Current_Day = weekday;
    Accept_Day = pref::ACCEPT_DAY.get(s);
    log::info("Current Day :" + weekday);
    if (day_before != weekday && weekday == "Monday") log::info("Current Day 1 :" + weekday);

    // 8.
    mark_regional_mode();

    // 9.
    if (pref::RATE_CLICK.get(s) == 0 && pref::RATE_ALERT_OPEN.get(s) >= 3) {
        // Reset as the dialog opens, so the count must climb to 3 again before the next prompt. A
        // non-zero RATE_CLICK stops the prompts altogether.
        pref::RATE_ALERT_OPEN.set(s, 0);
        show(RateUS_Can, true);
        show_native_dialog();
    }

    // 10.
    if (navigation_pending) run_navigation_flags();

    // 11 to 15.
    kite::Player_Camera::TotalKite_Cutting = 0;
    CheckSound_Music();
    ChangePanel(0);
    show(Extra_Moregame_Button, pref::ONETIME_GAME_OPEN_MOREGAME.get(s) == 1);
    mark_language();
}

// Opens the screen an earlier scene asked for through the store. Each flag is cleared before it is
// acted on, so it works once. The tests are not exclusive and later ones win: with the mode and
// level flags both set, BT_Tournament_Mode hides the mode canvas again and the level select
// remains. Going through the button handlers also writes the play-kind keys.
void HomeScreen::run_navigation_flags() {
    prefs::PrefStore& s = store();
    if (pref::CHK_HOME_ModeSelect.get(s) == 1) {
        pref::CHK_HOME_ModeSelect.set(s, 0);
        show(HomeScreen_Can, false);
        show(ModeSelect_Can, true);
    }
    if (pref::CHK_HOME_PlayerSearching.get(s) == 1) {
        pref::CHK_HOME_PlayerSearching.set(s, 0);
        show(HomeScreen_Can, false);
        BT_M_Mode_Online();
    }
    if (pref::CHK_HOME_LVL_SELECT_OPEN.get(s) == 1) {
        pref::CHK_HOME_LVL_SELECT_OPEN.set(s, 0);
        show(HomeScreen_Can, false);
        BT_Tournament_Mode();
    }
}

void HomeScreen::update() {
    update_level_strip();
    update_selected_level();
}

// Advertising ------------------------------------------------------------------------------

void HomeScreen::request_fullscreen(int id) {
    if (auto* g = GoogleMobileAdsDemoScript::instance) g->ShowInterstitial(id);
}

void HomeScreen::show_native_home() {
    if (auto* m = StartAPP_AdsManager::instance) m->Admob_Show_Native_ADS_HomeScreen();
}

void HomeScreen::show_native_dialog() {
    if (auto* m = StartAPP_AdsManager::instance) m->Admob_Show_Native_ADS_AllDialog();
}

void HomeScreen::hide_native() {
    if (auto* m = StartAPP_AdsManager::instance) m->Admob_Hide_Native_ADS();
}

void HomeScreen::show_banner() {
    if (auto* c = IronSourceAdsController::instance) c->Show_Banner_ADS();
}

void HomeScreen::hide_banner() {
    if (auto* c = IronSourceAdsController::instance) c->HideBanner_ADS();
}

void HomeScreen::ADMOB_Banner_Show() {
    show_banner();
}

void HomeScreen::ADMOB_Banner_Hide() {
    hide_banner();
}

void HomeScreen::ADMOB_Show_Int() {
    request_fullscreen(4);
}

// Navigation -------------------------------------------------------------------------------

void HomeScreen::BT_HomeScreen_Play() {
    BT_ButtonSound();
    show(HomeScreen_Can, false);
    show(ModeSelect_Can, true);
}

void HomeScreen::BT_ModeSelect_Back() {
    BT_ButtonSound();
    show(ModeSelect_Can, false);
    show(HomeScreen_Can, true);
    show_native_home();
}

void HomeScreen::BT_Inventory_KiteReel() {
    BT_ButtonSound();
    show(HomeScreen_Can, false);
    show(KiteSelect_Can, true);
    ChangePanel(0);
    if (auto* m = StartAPP_AdsManager::instance) m->Admob_Show_Native_ADS_KiteSelect();
    hide_banner();
}

namespace {

// The shop tells which tab is open by its panel's scale. The comparison is exact, so 0.99 on one
// axis, or a missing panel, reads as not open.
bool full_size(const GameObject* list) {
    if (!list) return false;
    const Vec3 s = list->transform().local_scale();
    return s.x == 1 && s.y == 1 && s.z == 1;
}

}  // namespace

// Steps forward through the shop: from the kite tab to the reel tab, and from the reel tab out to
// the home canvas. BT_KiteSelect_Back walks the same path the other way.
void HomeScreen::BT_Quick_Mode() {
    BT_ButtonSound();
    if (full_size(ReelPanel)) {
        show(KiteSelect_Can, false);
        show(HomeScreen_Can, true);
        show_native_home();
        if (auto* m = StartAPP_AdsManager::instance) m->STAPP_Show_FullScreen_ADS();
    } else {
        ChangePanel(1);
        if (auto* m = StartAPP_AdsManager::instance) m->Admob_Show_Native_ADS_ReelSelect();
    }
}

void HomeScreen::BT_KiteSelect_Back() {
    BT_ButtonSound();
    if (full_size(KitePanel)) {
        show(KiteSelect_Can, false);
        show(HomeScreen_Can, true);
        request_fullscreen(4);
        show_banner();
    } else {
        ChangePanel(0);
        if (auto* m = StartAPP_AdsManager::instance) m->Admob_Show_Native_ADS_KiteSelect();
    }
}

void HomeScreen::BT_KiteSelect_NEXT() {
    BT_ButtonSound();
    show(KiteSelect_Can, false);
    show(ModeSelect_Can, true);
}

void HomeScreen::BT_LVLSelect_Back() {
    BT_ButtonSound();
    show(HomeScreen_Can, true);
    show(LevelSelect_Can, false);
}

void HomeScreen::BT_LVLSelect_NEXT() {
    BT_ButtonSound();
    // The scene load carries no arguments, so the level must already be in the store;
    // BT_LEVEL_Select writes it before calling here.
    load_loading_scene();
    hide_native();
}

void HomeScreen::Quit() {
    BT_ButtonSound();
    world().application_quit();
}

void HomeScreen::Language_Main_BT() {
    if (Language_MAIN_OBJ) Language_MAIN_OBJ->set_active(!Language_MAIN_OBJ->active_self());
}

void HomeScreen::Select_Language(int val) {
    // Stored first, because mark_language reads the key back to choose its mark.
    pref::SELECTED_LANGUAGE.set(store(), val);
    mark_language();
    // Every label takes the new language at once, the hidden ones too, so no screen opened
    // later is left in the other language.
    for (Language_script* label : world().find_objects_of_type<Language_script>(true)) {
        label->apply();
    }
    refresh_profile();
}

void HomeScreen::mark_language() {
    // Any value but 0 marks Portuguese.
    const bool pt = pref::SELECTED_LANGUAGE.get(store()) != 0;
    show(Selected_Portuguese, pt);
    show(Selected_ENG, !pt);
}

void HomeScreen::BT_Close_Overlay(std::string name) {
    BT_ButtonSound();
    // Compares object names, so the name must match exactly; one that is not in this list closes
    // nothing.
    for (GameObject* o :
         {Exit_Can, RateUS_Can, Login_EnterName_Can, No_Internet_Can, LostAllData_Can,
          Login_Selection_Can, Setting_Dialog_Obj, Language_MAIN_OBJ, Info_Can}) {
        if (o && o->name() == name) o->set_active(false);
    }
    if (RateUS_Can && name == RateUS_Can->name()) Check_Rate_Dialog_Close_NativeADS();
}

// Shop tabs --------------------------------------------------------------------------------

void HomeScreen::ChangePanel(int no) {
    // Each of these helpers passes over a missing object or component, so a partly connected shop
    // still swaps what it has.
    auto play = [](GameObject* o, const char* clip) {
        if (!o) return;
        if (auto* a = o->get_component<ui::Animation>()) a->play(clip);
    };
    auto interactable = [](GameObject* o, bool on) {
        if (!o) return;
        if (auto* b = o->get_component<ui::Button>()) b->interactable = on;
    };
    auto shine = [](GameObject* o, bool on) {
        if (!o) return;
        if (auto* e = o->get_component<ui::ShineEffect>()) e->set_on(on);
    };
    auto texture = [](GameObject* o, const Picture& p) {
        // An empty picture leaves the current sprite in place instead of blanking the button.
        if (!o || !p) return;
        if (auto* i = o->get_component<ui::Image>()) i->sprite = p;
    };
    // 1 means reels and 0 kites. Other values also land on the kite side here, but the range test
    // below keeps them from swapping anything.
    GameObject* from = no == 1 ? KitePanel : ReelPanel;
    GameObject* to = no == 1 ? ReelPanel : KitePanel;
    GameObject* grow = no == 1 ? ReelBtn : KiteBtn;
    GameObject* shrink = no == 1 ? KiteBtn : ReelBtn;
    // A tab button smaller than full size marks a tab that is not selected. Asking for the tab
    // already open therefore skips the sound and the animations.
    if ((no == 0 || no == 1) && grow && grow->transform().local_scale().x < 1) {
        BT_ButtonSound();
        play(from, "Go");
        start_sequence(follow_up(to));
        play(grow, "Increase-Btn");
        play(shrink, "Decrease-Btn");
        // Both buttons stay off until follow_up turns them on again about a second later, so a tap
        // on them cannot start a second swap halfway through.
        interactable(KiteBtn, false);
        interactable(ReelBtn, false);
        shine(shrink, false);
        shine(grow, true);
        // In both picture pairs, entry 0 is the unselected look and entry 1 the selected one.
        texture(shrink, no == 1 ? KiteBtn_Selected[0] : ReelBtn_Selected[0]);
        texture(grow, no == 1 ? ReelBtn_Selected[1] : KiteBtn_Selected[1]);
        // The shop's list index counts from 1, so tab 0 becomes 1 and tab 1 becomes 2.
        if (set_shop_list_index) set_shop_list_index(no == 1 ? 2 : 1);
    }
    // Outside the test above, so the marks are refreshed even when the tab does not change.
    if (refresh_shop_marks) refresh_shop_marks();
}

// Second half of a tab swap, run across frames: the outgoing panel gets half a second, then the
// incoming one gets the same before the buttons work again.
Sequence HomeScreen::follow_up(GameObject* incoming) {
    co_await wait_seconds(0.5);
    if (incoming) {
        if (auto* a = incoming->get_component<ui::Animation>()) a->play("Come");
    }
    co_await wait_seconds(0.5);
    for (GameObject* o : {KiteBtn, ReelBtn}) {
        if (o) {
            if (auto* b = o->get_component<ui::Button>()) b->interactable = true;
        }
    }
}

// Sounds of the buttons --------------------------------------------------------------------

void HomeScreen::BT_ButtonSound() {
    if (auto* s = state::sound_object(world())) s->BT_CLICK_Sound();
}

void HomeScreen::BT_Alert_Sound() {
    if (auto* s = state::sound_object(world())) s->Alert_Open_Sound();
}

void HomeScreen::set_offline_status() {
    // Changes the sound manager alone; the callers write the play-kind keys themselves.
    if (auto* s = state::sound_object(world()))
        s->currentStatus = state::Sound_Manager::Status::Offline;
}

void HomeScreen::load_loading_scene() {
    world().scenes().load("Loading");
}

}  // namespace manja::frontend
