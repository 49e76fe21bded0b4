#include "frontend/all_buttons.hpp"

#include "frontend/item_drag.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"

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
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return prefs ? prefs->get_float(value) : 0.0f;
}

void AllButtons::RecordDefaults() {
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs || prefs->get_int("FirstTimeButton") != 0) return;
    prefs->set_int("FirstTimeButton", 100);
    for (ItemDrag* b : allBt) {
        const ui::RectTransform* r = b ? b->rect() : nullptr;
        if (!r) continue;
        prefs->set_float(b->key("XDefault"), r->anchored_position.x);
        prefs->set_float(b->key("YDefault"), r->anchored_position.y);
        prefs->set_float(b->key("SDefault"), b->transform().local_scale().x);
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
        r->anchored_position = {prefs->get_float(b->key("XDefault")),
                                prefs->get_float(b->key("YDefault"))};
        prefs->set_float(b->key("X"), r->anchored_position.x);
        prefs->set_float(b->key("Y"), r->anchored_position.y);
        prefs->set_float(b->key("S"), b->transform().local_scale().x);
    }
    CheckGameplayBT_POSITION();
}

}  // namespace manja::frontend
