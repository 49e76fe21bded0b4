/*
 * Eases the level panel towards the offset of the level in the preferences. start looks up that
 * offset and places offset_max, then update moves offset_min a share of the gap each frame until
 * it is near enough to stop.
 */
#include "ambience/auto_scrolling.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"

namespace manja::ambience {

float AutoScrolling::target_for(int level) {
    // Levels count from 1, so level 3 reads index 2 and gives -625.
    if (level < 1 || level > static_cast<int>(kLevelOffsets.size())) return 0;
    return kLevelOffsets[static_cast<std::size_t>(level - 1)];
}

void AutoScrolling::start() {
    const auto* prefs = world().services().find<prefs::PrefStore>();
    target_ = target_for(pref::LVL_NO.get(prefs));
    if (!Level_Panel) return;
    Level_Panel->set_offset_max({target_ + Scrolling_Value, 0});
    scrolling_ = true;
}

void AutoScrolling::update() {
    if (!scrolling_ || !Level_Panel) return;
    // Capped at 1, so a frame longer than 0.1 s cannot overshoot.
    const float t = std::clamp(static_cast<float>(world().delta_time()) * 10, 0.0f, 1.0f);
    const Vec2 from = Level_Panel->offset_min();
    const Vec2 to{target_, 0};
    const Vec2 now = from + (to - from) * t;
    Level_Panel->set_offset_min(now);
    if (glm::length(to - now) < 10) {
        scrolling_ = false;
        Level_Panel->set_offset_max({target_ + Scrolling_Value, 0});
    }
}

}  // namespace manja::ambience
