// The control-layout editor: a copy of every movable control, laid out exactly like the real
// one, which the player drags about; the real controls follow when a drag ends.

#include <string>

#include "ambience/auto_type.hpp"
#include "ambience/image_open_close.hpp"
#include "frontend/all_buttons.hpp"
#include "frontend/item_drag.hpp"
#include "match/play_area_menus.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/menu_button.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/set_up_then_hide.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

namespace {

using frontend::ButtonId;

// The real control of each movable button, by object name.
struct Movable {
    ButtonId id;
    const char* control;
};
constexpr Movable kMovables[] = {
    {ButtonId::Tutorial, "Tutorial_BT"},
    {ButtonId::Dhil, "Dhil_BT"},
    {ButtonId::Left, "LeftThumka_BT"},
    {ButtonId::Right, "RightThumka_BT"},
    {ButtonId::Khecho, "Khech_BT"},
    {ButtonId::Joystick, "M_Joystic"},
    {ButtonId::Score, "Total_Cut_Value_TXT"},
    {ButtonId::Reset, "Reset_BT"},
    {ButtonId::Pause, "Pause_BT"},
};

bool portuguese(World& w) {
    const auto* prefs = w.services().find<prefs::PrefStore>();
    return prefs && pref::SELECTED_LANGUAGE.get(*prefs) != 0;
}

}  // namespace

void build_play_area_layout_editor(World& w, match::Playarea_Menus& menus, GameObject& settings) {
    GameObject& can = w.create("Control_POS_Change_Can");
    // Opened from the settings, which sit above the pause menu.
    can.add_component<ui::Canvas>().sort_order = 22;
    Transform& root = can.transform();
    auto& all = can.add_component<frontend::AllButtons>();
    menus.Control_POS_Change_Can = &can;

    widgets::face(widgets::filled(w, "Shade", root), {0.02f, 0.03f, 0.06f, 0.75f});

    // A blinking frame round the hint, and the hint typing itself out each time the editor opens;
    // above the editor's buttons in the middle, clear of the controls round the edges.
    GameObject& frame =
        widgets::placed(w, "Drag_Hint_Img", root, {0.5f, 0.5f}, {1060, 100}, {0, 130});
    frame.add_component<ui::RawImage>().raycast_target = false;
    frame.add_component<ambience::Image_Open_Close>();
    auto& hint_text = widgets::text(w, "Drag_Hint_TXT", root, {0.5f, 0.5f}, {1040, 90}, {0, 130},
                                    44, ui::TextAnchor::MiddleCenter,
                                    portuguese(w) ? "Arraste os botões para onde quiser"
                                                  : "Drag the buttons where you like them");
    hint_text.color = {0.05f, 0.08f, 0.14f, 1};
    auto& typing = hint_text.game_object().add_component<ambience::AutoType>();

    for (const Movable& m : kMovables) {
        GameObject* control = w.find(m.control);
        const auto* from = control ? control->get_component<ui::RectTransform>() : nullptr;
        if (!from) continue;  // a control this play scene does not have
        GameObject& o = w.create(std::string(frontend::button_name(m.id)) + "_Drag", &root);
        auto& r = o.add_component<ui::RectTransform>();
        r.anchor_min = from->anchor_min;
        r.anchor_max = from->anchor_max;
        r.pivot = from->pivot;
        r.size_delta = from->size_delta;
        r.anchored_position = from->anchored_position;
        o.transform().set_local_scale(control->transform().local_scale());
        auto& look = o.add_component<ui::Image>();
        look.sprite = control_icon(ControlIcon::Panel);
        look.color = {0.35f, 0.8f, 1, 0.75f};
        widgets::label_on(widgets::filled(w, "Label", o.transform()), frontend::button_name(m.id),
                          32, ui::TextAnchor::MiddleCenter);
        auto& drag = o.add_component<frontend::ItemDrag>();
        drag.btId = m.id;
        drag.target_graphic = &look;
        all.allBt.push_back(&drag);
        all.Gameplay_allBt.push_back(control);
    }

    auto button = [&](const char* name, Vec2 position, const char* english, const char* pt) {
        return &menu_button(w, name, root, {0.5f, 0.5f}, position, {340, 90},
                            portuguese(w) ? pt : english);
    };
    button("Reset_Layout_BT", {-200, 0}, "Reset", "Restaurar")
        ->bind(all, "AllButtons.ResetPosition");
    ui::Button* done = button("Layout_Done_BT", {200, 0}, "Done", "Pronto");
    done->bind([&can, &menus, &settings] {
        menus.BT_ButtonSound();
        can.set_active(false);
        settings.set_active(true);
    });
    typing.NextBT = &done->game_object();

    // Everything above wakes once (saved places restored onto the real controls), then the
    // editor hides until the player opens it.
    GameObject& last = w.create("SetUp", &root);
    last.add_component<SetUpThenHide>().hide = &can;
}

}  // namespace manja::scenes
