#pragma once
// Colours as rich-text tags and scenes write them: a name ("red", "yellow") or "#RRGGBB" /
// "#RRGGBBAA" in hex. Components are 0..1, straight (not premultiplied) alpha.

#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace manja::ui {

// A colour from a name (case ignored) or a hex form; nothing for anything else.
std::optional<Vec4> parse_color(std::string_view text);

// A colour from 0..255 components.
constexpr Vec4 rgba8(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace manja::ui
