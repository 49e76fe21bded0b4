#include "scenes/home_screen/button_faces.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace manja::scenes {

namespace {

// Pictures are drawn at half the canvas size: sharp enough on a 1080-line screen, and small.
constexpr float kPixelsPerUnit = 0.5f;

struct Look {
    float radius;       // of the corners, in pixels
    float lip;          // height of the darker band at the bottom, in pixels
    float rim;          // width of the light edge, in pixels (panels)
    float top, bottom;  // brightness at the top and above the lip
};

// Signed distance to a rounded box centred at the origin.
float rounded_box(Vec2 p, Vec2 half, float r) {
    const Vec2 q = glm::abs(p) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

art::Image draw(Vec2 size, const Look& look) {
    const int w = std::max(8, static_cast<int>(std::lround(size.x * kPixelsPerUnit)));
    const int h = std::max(8, static_cast<int>(std::lround(size.y * kPixelsPerUnit)));
    art::Image img(w, h);
    const Vec2 half{w * 0.5f, h * 0.5f};
    const float r = std::min(look.radius, std::min(half.x, half.y));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vec2 p{x + 0.5f - half.x, y + 0.5f - half.y};
            const float d = rounded_box(p, half, r);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Rows run from the top: t is 0 at the top edge, 1 at the bottom.
            const float t = (y + 0.5f) / static_cast<float>(h);
            float shade = look.top + (look.bottom - look.top) * t;
            if (y >= h - look.lip) shade *= 0.72f;
            if (look.rim > 0 && d > -look.rim) shade = 1;
            const auto v =
                static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255));
            img.set(x, y, {v, v, v, static_cast<std::uint8_t>(std::lround(cover * 255))});
        }
    }
    return img;
}

using Cache = std::map<std::pair<int, int>, std::shared_ptr<const art::Image>>;

std::shared_ptr<const art::Image> cached(Cache& cache, Vec2 size, const Look& look) {
    const std::pair key{static_cast<int>(size.x), static_cast<int>(size.y)};
    auto& slot = cache[key];
    if (!slot) slot = std::make_shared<const art::Image>(draw(size, look));
    return slot;
}

}  // namespace

std::shared_ptr<const art::Image> button_face(Vec2 size) {
    static Cache cache;
    const float h = size.y * kPixelsPerUnit;
    return cached(cache, size, {std::min(h * 0.3f, 18.0f), std::max(3.0f, h * 0.1f), 0, 1, 0.8f});
}

std::shared_ptr<const art::Image> panel_face(Vec2 size) {
    static Cache cache;
    return cached(cache, size, {22, 0, 3, 0.62f, 0.48f});
}

}  // namespace manja::scenes
