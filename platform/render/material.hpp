#pragma once
// How a surface looks: a base colour, an optional texture and its scrolling offset.

#include <memory>
#include <string>

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

struct Material {
    std::string name;
    Vec4 color{1, 1, 1, 1};
    std::shared_ptr<const art::Image> texture;
    // Texture coordinates are scaled, then offset: uv * texture_scale + texture_offset; the
    // picture repeats, so a growing offset scrolls it. (0, 0) is the picture's top left.
    Vec2 texture_offset{0, 0};
    Vec2 texture_scale{1, 1};
    bool unlit = false;
    bool transparent = false;
};

}  // namespace manja::render
