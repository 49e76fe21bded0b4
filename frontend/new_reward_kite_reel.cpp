/*
 * Puts a kite picture on the object's raw image or sprite, either picked at start from the stored
 * mode and level or handed in by a caller, which then takes precedence.
 */
#include "frontend/new_reward_kite_reel.hpp"

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

void NEW_Reward_Kite_Reel::start() {
    const auto* store = world().services().find<prefs::PrefStore>();
    // A picture handed in before the first start must not be replaced by the level's own.
    if (!store || given_) return;
    const int mode = pref::IND_PAK_MODE_SELECT.get(*store);
    if (mode != 1 && mode != 2) return;
    const auto& list = mode == 2 ? Kite_Texture_Img_Pakistan : Kite_Texture_Img_India;
    // "LVL_NO" is used as a 0-based position; past the end of the list the picture stays.
    const int index = pref::LVL_NO.get(*store);
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    show_picture(list[index]);
    // show_picture raises the flag; it is lowered again because this picture was chosen here, not
    // given by a caller.
    given_ = false;
}

void NEW_Reward_Kite_Reel::show_picture(const Picture& picture) {
    given_ = true;
    if (auto* raw = get_component<ui::RawImage>()) {
        raw->texture = picture;
    } else if (auto* img = get_component<ui::Image>()) {
        img->sprite = picture;
    }
}

}  // namespace manja::frontend
