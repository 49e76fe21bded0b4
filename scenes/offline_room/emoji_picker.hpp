#pragma once
// The chat button and its emoji picker on a match's in-play canvas. Each emoji button passes its
// number (an index into `emoji`) to the picker, which shows or sends it.

#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace manja {
class World;
class Transform;
}  // namespace manja
namespace manja::art {
class Image;
}
namespace manja::match {
class Emoji_Dialog_Manage;
}

namespace manja::scenes {

// The chat button at `at` (top-left anchored on `canvas`), the picker beside it, hidden.
match::Emoji_Dialog_Manage& build_emoji_picker(
    World& w, Transform& canvas, const std::vector<std::shared_ptr<const art::Image>>& emoji,
    Vec2 at);

}  // namespace manja::scenes
