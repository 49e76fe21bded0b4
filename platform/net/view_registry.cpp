/*
 * Two structures are kept in step here: the set of all added views and a map from positive ids to
 * the one view that answers each. A view may be in the set but not in the map, because its id is
 * not positive or another view holds it.
 */
#include "platform/net/view_registry.hpp"

#include "platform/core/log.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {

void ViewRegistry::add(NetworkView& view) {
    if (!views_.insert(&view).second) return;
    index(view);
}

void ViewRegistry::remove(NetworkView& view) {
    if (views_.erase(&view) == 0) return;
    unindex(view, view.view_id());
}

void ViewRegistry::rekey(NetworkView& view, int old_id) {
    if (!views_.contains(&view)) return;
    // The view already reports its new id here, so the old entry can only be found through the id
    // passed in.
    unindex(view, old_id);
    index(view);
}

NetworkView* ViewRegistry::find(int view_id) const {
    const auto it = by_id_.find(view_id);
    return it == by_id_.end() ? nullptr : it->second;
}

bool ViewRegistry::contains(const NetworkView& view) const {
    return views_.contains(const_cast<NetworkView*>(&view));
}

void ViewRegistry::index(NetworkView& view) {
    const int id = view.view_id();
    if (id <= 0) return;  // not reachable until it gets an id
    const auto [it, inserted] = by_id_.emplace(id, &view);
    if (!inserted && it->second != &view) {
        log::error("view id " + std::to_string(id) + " of " + view.game_object().name() +
                   " is already used by " + it->second->game_object().name());
    }
}

void ViewRegistry::unindex(NetworkView& view, int id) {
    const auto it = by_id_.find(id);
    // A view that lost out on a shared id must not take the holder's entry with it.
    if (it != by_id_.end() && it->second == &view) by_id_.erase(it);
}

}  // namespace manja::net
