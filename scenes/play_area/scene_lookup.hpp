#pragma once
// Scene objects by name, hidden ones too: builders that come later wire into canvases that the
// earlier ones left hidden.

#include <string_view>

#include "platform/core/world.hpp"

namespace manja::scenes {

inline GameObject* named(World& w, std::string_view name) {
    for (const auto& o : w.objects()) {
        if (o->name() == name && !o->destroy_pending()) return o.get();
    }
    return nullptr;
}

}  // namespace manja::scenes
