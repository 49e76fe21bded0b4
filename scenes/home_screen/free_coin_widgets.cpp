/*
 * Adds the free-coin controller to the host, builds the widgets whose parents were given, then
 * connects the controller to the buttons and timers. Widgets built here and those of the shop and
 * the wheel dialog meet through object names alone. The shop and the wheel therefore have to be
 * built first, since the search runs once and a piece added later stays unconnected.
 */
#include <string>

#include "frontend/enable_time_lbl.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/theme_components.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "state/sound_manager.hpp"

namespace manja::scenes {
namespace {

using namespace economy;

ui::Button* button_named(const World& w, std::string_view name) {
    GameObject* o = find_any(w, name);
    // An absent object and an object without a button both give null.
    return o ? o->get_component<ui::Button>() : nullptr;
}

}  // namespace

frontend::FreeCoin_Enable_Disable& build_free_coin_widgets(World& w, const FreeCoinParents& parents,
                                                           GameObject& host) {
    register_economy_bindings();
    frontend::FreeCoin_Enable_Disable* free = nullptr;
    w.build([&] {
        free = &host.add_component<frontend::FreeCoin_Enable_Disable>();

        if (parents.level_select) {
            ui::Button& video = button(w, "BT_FreeCoin_2", parents.level_select->transform(),
                                       {0, 0}, {320, 110}, {140, 190}, kGreen, "VIDEO +100");
            bilingual_caption(video, "VIDEO +100", "VÍDEO +100");
            video.bind([&w] {
                Registry::global().call(w, "HomeScreen.WatchVideo_TO_FreeCoin_LevelSlect", {});
            });
            video.game_object().add_component<ui::TweenAnimation>();
            // The pill sits above this button, and its name ends in the same number as the
            // button's, which the lookup at the end relies on.
            timer_label(w, "FreeCoin_TIMER_TXT2", video);
        }

        if (parents.home) {
            Transform& home = parents.home->transform();
            ui::Button& spin =
                button(w, "Spin_BT", home, {0, 0.5f}, {300, 130}, {140, 40}, kGold, "SPIN", 52);
            bilingual_caption(spin, "SPIN", "GIRAR");
            // The pointer is copied out because the callback outlives the parents argument. With
            // no wheel dialog given, the entry still plays its sound and opens nothing.
            GameObject* dialog = parents.wheel_dialog;
            spin.bind([&w, dialog] {
                if (auto* sound = state::sound_object(w)) sound->Alert_Open_Sound();
                if (dialog) dialog->set_active(true);
            });
            free->Spin_BT = &spin;
            // The badge shows how many spins wait, on the entry's top corner, clear of PLAY
            // beside it on a 4:3 screen.
            GameObject& badge =
                placed(w, "Spin_Notify_Obj", spin.transform(), {1, 1}, {70, 70}, {10, 25});
            badge.add_component<ui::Image>().color = kRed;
            ui::Text& count = label(w, "TOTAL_SPIN_NOTIFY_TXT", badge.transform(), {0.5f, 0.5f},
                                    {70, 70}, {0, 0}, 40);
            count.game_object().add_component<frontend::TEXT_Update_LBL>();
            // Starts hidden; the controller gets the whole badge, so showing or hiding it takes
            // the count along.
            badge.set_active(false);
            free->Spin_Notify_Obj = &badge;
        }

        // Buttons 1 and 3 come with the shop and the wheel dialog, whichever were built.
        free->BT_FreeCoin_1 = button_named(w, "BT_FreeCoin_1");
        // Looked up like the others although it may have been built above, so it is null when no
        // level select was given.
        free->BT_FreeCoin_2 = button_named(w, "BT_FreeCoin_2");
        free->BT_FreeCoin_3 = button_named(w, "BT_FreeCoin_3");
        // The timers are still switched off at this point, which is why the search has to cover
        // hidden objects too.
        free->freecoinTime_obj_1 = find_any(w, "FreeCoin_TIMER_TXT1");
        free->freecoinTime_obj_2 = find_any(w, "FreeCoin_TIMER_TXT2");
        free->freecoinTime_obj_3 = find_any(w, "FreeCoin_TIMER_TXT3");
    });
    return *free;
}

}  // namespace manja::scenes
