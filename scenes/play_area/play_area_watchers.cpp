// The play area's connectivity watch and its no-internet notice.

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "state/internet_event.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {
namespace {

// Builds the no-internet notice, hidden at first, and then a watch component that is handed a
// pointer to it. The wording is picked once from the stored language while building, so a later
// language change does not reach it. Pressing OK only hides the notice; it neither tests nor
// changes the connection.
ui::Text& caption(World& w, const char* name, Transform& parent, Vec2 size, Vec2 pos, float font,
                  std::string_view text) {
    return widgets::text(w, name, parent, {0.5f, 0.5f}, size, pos, font,
                         ui::TextAnchor::MiddleCenter, text);
}

}  // namespace

void build_play_area_watchers(World& w) {
    const auto* store = w.services().find<prefs::PrefStore>();
    // Language 0 is English and any other value gives Portuguese; with no preference store the
    // notice falls back to English.
    const bool english = !store || pref::SELECTED_LANGUAGE.get(*store) == 0;

    GameObject& notice = w.create("NO_Internet_Can");
    // 60 is higher than the orders of the controller's dialogs, which run from 14 to 20.
    notice.add_component<ui::Canvas>().sort_order = 60;
    widgets::face(widgets::filled(w, "Shade", notice.transform()), {0, 0, 0, 0.55f});
    GameObject& panel =
        widgets::placed(w, "Panel", notice.transform(), {0.5f, 0.5f}, {1000, 420}, {0, 0});
    widgets::face(panel, {0.08f, 0.12f, 0.24f, 0.96f});
    caption(w, "NO_Internet_Title", panel.transform(), {900, 110}, {0, 120}, 72,
            english ? "NO INTERNET" : "SEM INTERNET")
        .color = {1, 0.85f, 0.3f, 1};
    caption(w, "NO_Internet_TXT", panel.transform(), {900, 100}, {0, 10}, 44,
            english ? "Check your connection to keep playing online."
                    : "Verifique sua conexão para continuar jogando online.");
    ui::Button& ok = widgets::button(w, "NO_Internet_OK_BT", panel.transform(), {0.5f, 0.5f},
                                     {320, 110}, {0, -130}, {0.95f, 0.62f, 0.12f, 1});
    GameObject* notice_ptr = &notice;
    ok.bind([notice_ptr] { notice_ptr->set_active(false); });
    // The caption is as large as the button, so it is kept out of raycasts to let presses reach
    // the button.
    caption(w, "NO_Internet_OK_TXT", ok.transform(), {320, 110}, {0, 0}, 44, "OK").raycast_target =
        false;
    notice.set_active(false);

    w.create("Internet_Watch").add_component<state::InternetEvent>().NO_Internet_Can_Obj = &notice;
}

}  // namespace manja::scenes
