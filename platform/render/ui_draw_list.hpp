#pragma once
// The 2D layer of a frame as the renderer draws it: textured, tinted quads in screen pixels
// (origin at the top left, y down), in painting order, merged into batches that share a
// picture. Filled from the UI canvases each frame; storage is kept between frames.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

struct UiVertex {
    Vec2 position;  // pixels from the top left
    Vec2 uv;        // (0, 0) is the picture's top left
    Vec4 color;
};

// A scissor box in pixels from the top left; an empty one (w or h 0) clips nothing.
struct UiClip {
    int x = 0, y = 0, w = 0, h = 0;
    bool active() const { return w > 0 || h > 0; }
    friend bool operator==(const UiClip&, const UiClip&) = default;
};

struct UiBatch {
    const art::Image* texture;  // null: plain colour
    std::uint64_t version;      // changes when the picture changed in place
    std::uint32_t first;        // first vertex
    std::uint32_t count;        // vertices, six per quad
    UiClip clip;
};

class UiDrawList {
  public:
    void clear() {
        vertices_.clear();
        batches_.clear();
    }
    // Corners going round a convex quad (drawn as triangles 0-1-2 and 0-2-3), with their
    // texture coordinates in the same order. `texture` must live until the frame is drawn.
    void quad(const art::Image* texture, std::uint64_t version, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& uvs, Vec4 color, UiClip clip = {});
    // An upright rectangle from `min` to `max` showing the picture's `uv_min`..`uv_max`.
    void rect(const art::Image* texture, std::uint64_t version, Vec2 min, Vec2 max, Vec2 uv_min,
              Vec2 uv_max, Vec4 color) {
        quad(texture, version, {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)},
             {uv_min, Vec2(uv_max.x, uv_min.y), uv_max, Vec2(uv_min.x, uv_max.y)}, color);
    }
    void rect(Vec2 min, Vec2 max, Vec4 color) { rect(nullptr, 0, min, max, {0, 0}, {1, 1}, color); }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::size_t quad_count() const { return vertices_.size() / 6; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

inline void UiDrawList::quad(const art::Image* texture, std::uint64_t version,
                             const std::array<Vec2, 4>& c, const std::array<Vec2, 4>& uv,
                             Vec4 color, UiClip clip) {
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().version != version || !(batches_.back().clip == clip)) {
        batches_.push_back({texture, version, std::uint32_t(vertices_.size()), 0, clip});
    }
    constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertices_.push_back({c[i], uv[i], color});
    batches_.back().count += 6;
}

}  // namespace manja::render
