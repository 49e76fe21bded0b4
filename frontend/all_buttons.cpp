#include "frontend/all_buttons.hpp"

#include "frontend/item_drag.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"
#include "state/pref_lookup.hpp"

namespace manja::frontend {

void AllButtons::awake() {
    if (!Instance) Instance = this;
    // The defaults are the layout as built, before anything runs a reset: the play area may
    // reset on its first start before this editor's canvas has ever been shown.
    RecordDefaults();
}

void AllButtons::start() {
    RecordDefaults();
    CheckGameplayBT_POSITION();
}

void AllButtons::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

float AllButtons::getData(const std::string& value) const {
    // Named by text: a key the table does not hold as a float is reported.
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return prefs ? state::read_checked<float>(*prefs, value) : 0.0f;
}

void AllButtons::RecordDefaults() {
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs || pref::FirstTimeButton.get(*prefs) != 0) return;
    pref::FirstTimeButton.set(*prefs, 100);
    for (ItemDrag* b : allBt) {
        const ui::RectTransform* r = b ? b->rect() : nullptr;
        if (!r) continue;
        b->key(pref::BUTTON_XDefault).set(*prefs, r->anchored_position.x);
        b->key(pref::BUTTON_YDefault).set(*prefs, r->anchored_position.y);
        b->key(pref::BUTTON_SDefault).set(*prefs, b->transform().local_scale().x);
    }
}

void AllButtons::CheckGameplayBT_POSITION() {
    if (Gameplay_allBt.empty()) return;
    const std::size_t n = std::min(allBt.size(), Gameplay_allBt.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ui::RectTransform* from = allBt[i] ? allBt[i]->rect() : nullptr;
        ui::RectTransform* to =
            Gameplay_allBt[i] ? Gameplay_allBt[i]->get_component<ui::RectTransform>() : nullptr;
        if (!from || !to) continue;
        // The editor's canvas matches the control canvas, so the same anchoring puts the
        // gameplay button at the same place on screen.
        to->anchor_min = from->anchor_min;
        to->anchor_max = from->anchor_max;
        to->pivot = from->pivot;
        to->anchored_position = from->anchored_position;
    }
}

void AllButtons::ResetPosition() {
    RecordDefaults();
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs) return;
    for (ItemDrag* b : allBt) {
        ui::RectTransform* r = b ? b->rect() : nullptr;
        if (!r) continue;
        r->anchored_position = {b->key(pref::BUTTON_XDefault).get(*prefs),
                                b->key(pref::BUTTON_YDefault).get(*prefs)};
        b->key(pref::BUTTON_X).set(*prefs, r->anchored_position.x);
        b->key(pref::BUTTON_Y).set(*prefs, r->anchored_position.y);
        b->key(pref::BUTTON_S).set(*prefs, b->transform().local_scale().x);
    }
    CheckGameplayBT_POSITION();
}

}  // namespace manja::frontend
