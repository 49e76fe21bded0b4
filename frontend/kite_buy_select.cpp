/*
 * Runs the shop's kite and reel lists: prices, purchases and the selected item. Both lists share
 * one code path through parts(), with items numbered from 1 and the lists indexed from 0. A tap
 * selects an owned item or opens a dialog, and the confirm button then works from the Click_Index
 * and item number the tap left behind. Ownership and selection are kept in the preference store
 * for each regional mode, and the tiles are redrawn from there. update() eases the shown list into
 * place and moves the selection mark once the stored selection differs.
 */
#include "frontend/kite_buy_select.hpp"

#include <algorithm>

#include "frontend/coin_balance.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/native_adverts.hpp"
#include "frontend/shop_list_scroll.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {
namespace {

// Gives nullptr for any index outside the list, negative ones included. Callers rely on this: with
// nothing selected the item is 0, and they pass s - 1 = -1 unchecked.
template <class T>
T* at(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// The same bounds rule for pictures; a missing one comes back empty, so the caller assigns no
// picture instead of reading past the list.
Kite_Buy_Select::Picture picture_at(const std::vector<Kite_Buy_Select::Picture>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void set_background(GameObject* tile, const Kite_Buy_Select::Picture& picture) {
    if (!tile) return;
    if (auto* img = tile->get_component<ui::Image>()) img->sprite = picture;
}

// Sets both states in full, so calling it with false also undoes an earlier selection.
void set_selected_look(GameObject* tile, bool selected) {
    if (!tile) return;
    const float s = selected ? 1.03f : 1.0f;
    tile->transform().set_local_scale({s, s, s});
    if (auto* shine = tile->get_component<ui::ShineEffect>()) shine->set_on(selected);
}

}  // namespace

// Writes prices only where a label and a price both exist; a label without a price keeps the
// scene's text.
void Kite_Buy_Select::start() {
    for (std::size_t i = 0; i < Kite_Buy_Value_TXT.size(); ++i) {
        if (Kite_Buy_Value_TXT[i] && i < Kite_Buy_Value.size()) {
            Kite_Buy_Value_TXT[i]->set_text(std::to_string(Kite_Buy_Value[i]));
        }
    }
    for (std::size_t i = 0; i < Reel_Buy_Value_TXT.size(); ++i) {
        if (Reel_Buy_Value_TXT[i] && i < Reel_Buy_Value.size()) {
            Reel_Buy_Value_TXT[i]->set_text(std::to_string(Reel_Buy_Value[i]));
        }
    }
    set_pictures(regional_mode());
    check_Buy_Or_Not();
}

prefs::PrefStore* Kite_Buy_Select::store() const {
    return world().services().find<prefs::PrefStore>();
}

// Returns 1 or 2 and nothing else: only a stored 2 gives 2, and a missing store gives 1. Code that
// indexes with mode - 1 depends on this.
int Kite_Buy_Select::regional_mode() const {
    const auto* s = store();
    return s && pref::IND_PAK_MODE_SELECT.get(*s) == 2 ? 2 : 1;
}

// Hands out pointers to this object's own lists, not copies, so the shared code works on the real
// tiles and the result must not outlive the object.
Kite_Buy_Select::ListParts Kite_Buy_Select::parts(List list) {
    if (list == List::Kites) {
        return {&Kite_BTN_Obj,
                &SelectedKite_Obj,
                &Kite_Buy_Value,
                &Kite_Buy_BTN,
                &PurchasedKite_TXT_Obj,
                &Kite_Texture_Img_India,
                &Kite_Texture_Img_Pakistan};
    }
    // The order must match the kites above: tiles, marks, prices, buy buttons, purchased labels,
    // then the pictures of mode 1 and mode 2.
    return {&Reel_BTN_Obj,          &SelectedReel_Obj,       &Reel_Buy_Value,        &Reel_Buy_BTN,
            &PurchasedReel_TXT_Obj, &Reel_Texture_Img_India, &Reel_Texture_Img_China};
}

// Ownership is kept per mode, so a kite bought in mode 1 is not owned in mode 2. Without a store
// nothing is owned.
bool Kite_Buy_Select::owned(List list, int item, int mode) const {
    const auto* s = store();
    if (!s) return false;
    return (list == List::Kites ? pref::KITE_BUY : pref::REEL_BUY)(item, mode).get(*s) == 1;
}

int Kite_Buy_Select::price(List list, int item) {
    const auto& prices = *parts(list).prices;
    // A price the scene forgot, or set below 0, costs nothing rather than paying coins out.
    if (item < 1 || item > static_cast<int>(prices.size())) return 0;
    // Item 1 has its price at index 0. The purchase adds the negated price, so a listed -50 would
    // otherwise add 50 coins.
    return std::max(0, prices[item - 1]);
}

// 0 means no selection, which at() later turns into no tile. The mode must be 1 or 2, as it
// indexes the key list directly.
int Kite_Buy_Select::selected(List list, int mode) const {
    const auto* s = store();
    if (!s) return 0;
    const auto& keys = list == List::Kites ? selected_kite_keys_ : selected_reel_keys_;
    return keys[mode - 1].get(*s);
}

// Does not check ownership; tap() and BT_Kite_BUY_YES see to that first. It only stores the choice
// and starts the scroll; the mark moves in update_marks.
void Kite_Buy_Select::select(List list, int item, int mode) {
    if (auto* s = store()) {
        (list == List::Kites ? pref::Selected_Kite_MODE : pref::Selected_Reel_MODE)(mode).set(*s,
                                                                                              item);
    }
    Selected_Kite_Reel_Animation();
}

void Kite_Buy_Select::check_Buy_Or_Not() {
    const int mode = regional_mode();
    refresh_list(List::Kites, mode);
    refresh_list(List::Reels, mode);
    set_pictures(mode);
}

// The number of tiles sets the length, and shorter button or label lists are tolerated through
// at(). The selected tile gets its purchased label here as well, and update_marks hides it again.
void Kite_Buy_Select::refresh_list(List list, int mode) {
    ListParts p = parts(list);
    for (int i = 0; i < static_cast<int>(p.tiles->size()); ++i) {
        const bool have = owned(list, i + 1, mode);
        show(at(*p.buy_buttons, i), !have);
        show(at(*p.purchased, i), have);
        set_background(at(*p.tiles, i), have ? PurchasedBox_BG : NormalBox_BG);
    }
}

// A slot with no picture for this mode keeps the one it had.
void Kite_Buy_Select::set_pictures(int mode) {
    const auto& kites = mode == 1 ? Kite_Texture_Img_India : Kite_Texture_Img_Pakistan;
    const auto& reels = mode == 1 ? Reel_Texture_Img_India : Reel_Texture_Img_China;
    for (int i = 0; i < static_cast<int>(Kite_Img.size()); ++i) {
        if (Kite_Img[i] && i < static_cast<int>(kites.size())) Kite_Img[i]->sprite = kites[i];
    }
    for (int i = 0; i < static_cast<int>(Reel_RawImg.size()); ++i) {
        if (Reel_RawImg[i] && i < static_cast<int>(reels.size())) {
            Reel_RawImg[i]->texture = reels[i];
        }
    }
}

// Aims the lists at the selected item of the list on show. The right edges move at once; lft_riht
// and isnextpress pass the target for the left side on to update().
void Kite_Buy_Select::Selected_Kite_Reel_Animation() {
    const int mode = regional_mode();
    const int item = selected(Kite_reel_Scroll_Index == 1 ? List::Kites : List::Reels, mode);
    const float left = shop_left_offset(item);
    for (ui::RectTransform* list : {Kite_Panel_Scroll, Reel_Panel_Scroll}) {
        if (list) list->set_offset_max({left + kShopListWidth, list->offset_max().y});
    }
    lft_riht = left;
    isnextpress = true;
}

void Kite_Buy_Select::update() {
    const List shown = Kite_reel_Scroll_Index == 1 ? List::Kites : List::Reels;
    ui::RectTransform* list = shown == List::Kites ? Kite_Panel_Scroll : Reel_Panel_Scroll;
    // The flag stays set until ease_list returns false, so the easing goes on over several frames
    // and then costs nothing.
    if (isnextpress && list) {
        isnextpress =
            ease_list(*list, lft_riht, kShopListWidth, static_cast<float>(world().delta_time()));
    }
    update_marks(shown, regional_mode());
}

// Runs every frame, so the mark's own active state tells whether work is due. When the selection
// goes from 2 to 5, mark 5 is still off, and everything is redrawn once; on the next frame it is
// on and the block is skipped. With no selection there is no mark and nothing is redrawn.
void Kite_Buy_Select::update_marks(List list, int mode) {
    ListParts p = parts(list);
    const int s = selected(list, mode);
    GameObject* mark = at(*p.marks, s - 1);
    if (mark && !mark->active_self()) {
        for (GameObject* m : *p.marks) show(m, false);
        for (GameObject* tile : *p.tiles) set_selected_look(tile, false);
        // Has to come before the lines below: it paints every owned tile with the purchased
        // background, which would cover the selected tile's normal one.
        check_Buy_Or_Not();
        set_background(at(*p.tiles, s - 1), NormalBox_BG);
        show(mark, true);
        set_selected_look(at(*p.tiles, s - 1), true);
    }
    // The selected tile shows its mark instead of the purchased label.
    show(at(*p.purchased, s - 1), false);
}

// Remembers the list and item before any check, because the confirm dialog passes neither to
// BT_Kite_BUY_YES.
void Kite_Buy_Select::tap(List list, int val) {
    BT_ButtonClick_Sound();
    if (list == List::Kites) {
        Kite_Index = val;
        Click_Index = 1;
    } else {
        Reel_Index = val;
        Click_Index = 2;
    }
    // Taps come from the fifteen tiles; anything else names no item.
    if (val < 1 || val > static_cast<int>(parts(list).tiles->size())) return;
    const int mode = regional_mode();
    // An owned item is selected straight away, with no dialog and no charge.
    if (owned(list, val, mode)) {
        select(list, val, mode);
        return;
    }
    const auto* s = store();
    // A balance equal to the price is enough. Without a store the answer is no, so the not-enough
    // dialog opens.
    const bool enough = s && coin_balance(*s) >= price(list, val);
    show(enough ? Buy_Confirm_Can : Not_EnoughCoin_Can, true);
    if (native_adverts) native_adverts->all_dialog();
}

void Kite_Buy_Select::BT_Kite_Select(int val) {
    tap(List::Kites, val);
}

void Kite_Buy_Select::BT_Reel_Select(int val) {
    tap(List::Reels, val);
}

// Checks range, ownership and balance again instead of relying on the tap. A second press finds
// the item owned and charges nothing. When a check fails, the dialog stays as it is and only the
// recount runs.
void Kite_Buy_Select::BT_Kite_BUY_YES() {
    const List list = Click_Index == 1 ? List::Kites : List::Reels;
    const int n = list == List::Kites ? Kite_Index : Reel_Index;
    const int mode = regional_mode();
    auto* s = store();
    const bool valid = n >= 1 && n <= static_cast<int>(parts(list).tiles->size());
    if (s && valid && !owned(list, n, mode) && coin_balance(*s) >= price(list, n)) {
        if (auto* sound = state::sound_object(world())) sound->BT_BUY_CLICK_Sound();
        show(Buy_Confirm_Can, false);
        // The charge and the ownership flag are both stored before check_Buy_Or_Not and select
        // below, which read the store to redraw the tiles and scroll.
        add_coins(*s, -price(list, n));
        (list == List::Kites ? pref::KITE_BUY : pref::REEL_BUY)(n, mode).set(*s, 1);
        ListParts p = parts(list);
        // Uses the picture of the current mode, at index n - 1; if the list has none, the texture
        // is cleared.
        if (buy_Matirial)
            buy_Matirial->texture = picture_at(mode == 1 ? *p.mode_1 : *p.mode_2, n - 1);
        if (Buy_Obj_Particle) {
            Buy_Obj_Particle->play();
            // The bought item's picture shows with the burst, and goes with it.
            if (auto* look = Buy_Obj_Particle->get_component<render::MeshRenderer>()) {
                look->set_enabled(true);
                // The delayed call holds a plain pointer, so the renderer has to stay alive until
                // the burst's duration has passed.
                invoke([look] { look->set_enabled(false); }, Buy_Obj_Particle->duration);
            }
        }
        check_Buy_Or_Not();
        // A bought item becomes the selected one at once, without a second tap.
        select(list, n, mode);
    }
    recount_owned_items(world());
}

// Follows the list last tapped, not the one on show: 1 means kites, and anything else means reels.
void Kite_Buy_Select::BT_ShowNativeADS_KiteReelScreen() {
    if (!native_adverts) return;
    if (Click_Index == 1) {
        native_adverts->kite_screen();
    } else {
        native_adverts->reel_screen();
    }
}

void Kite_Buy_Select::WatchVideo_TO_FreeCoin() {
    BT_ButtonClick_Sound();
    if (auto* s = store()) add_coins(*s, 500);
}

void Kite_Buy_Select::BT_ButtonClick_Sound() {
    if (auto* sound = state::sound_object(world())) sound->BT_CLICK_Sound();
}

void Kite_Buy_Select::BT_Alert_Sound() {
    if (auto* sound = state::sound_object(world())) sound->Alert_Open_Sound();
}

}  // namespace manja::frontend
