#include "platform/ui/shine_effect.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/world.hpp"
#include "platform/ui/quad_builder.hpp"

namespace manja::ui {
namespace {

// A quad cut by two sides and four corners has at most ten points.
constexpr std::size_t kMaxPoints = 12;

struct Polygon {
    std::array<Vec2, kMaxPoints> p{};
    std::size_t n = 0;
};

// Keeps the part of a convex polygon with side * x <= side * edge.
Polygon clip_x(const Polygon& in, float edge, float side) {
    Polygon out;
    for (std::size_t i = 0; i < in.n; ++i) {
        const Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
        const bool a_in = side * a.x <= side * edge, b_in = side * b.x <= side * edge;
        if (a_in && out.n < kMaxPoints) out.p[out.n++] = a;
        if (a_in != b_in && out.n < kMaxPoints) {
            const float t = (edge - a.x) / (b.x - a.x);
            out.p[out.n++] = a + (b - a) * t;
        }
    }
    return out;
}

// Keeps the part of a convex polygon with dot(normal, p) <= limit.
Polygon clip(const Polygon& in, Vec2 normal, float limit) {
    Polygon out;
    for (std::size_t i = 0; i < in.n; ++i) {
        const Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
        const float da = glm::dot(normal, a) - limit, db = glm::dot(normal, b) - limit;
        if (da <= 0 && out.n < kMaxPoints) out.p[out.n++] = a;
        if ((da <= 0) != (db <= 0) && out.n < kMaxPoints)
            out.p[out.n++] = a + (b - a) * (da / (da - db));
    }
    return out;
}

// Cuts each corner of `r` along the line from `cut` in on one side to `cut` in on the other.
Polygon cut_corners(Polygon band, const Rect& r, Vec2 cut) {
    if (cut.x <= 0 || cut.y <= 0) return band;
    const Vec2 lo = r.min, hi = r.max();
    for (const Vec2 sign : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        const Vec2 corner{sign.x > 0 ? hi.x : lo.x, sign.y > 0 ? hi.y : lo.y};
        // The cut line through corner - (cut.x, 0) and corner - (0, cut.y), outward normal.
        const Vec2 normal{sign.x * cut.y, sign.y * cut.x};
        band = clip(band, normal, glm::dot(normal, corner - Vec2(sign.x * cut.x, 0)));
    }
    return band;
}

}  // namespace

const art::Image& ShineEffect::ramp() {
    static const art::Image image = [] {
        art::Image img(64, 1, {255, 255, 255, 0});
        for (int x = 0; x < img.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
            const float s = std::sin(std::numbers::pi_v<float> * u);
            img.set(x, 0, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * s * s))});
        }
        return img;
    }();
    return image;
}

float ShineEffect::progress() const {
    if (interval <= 0 || sweep_time <= 0) return -1;
    const float phase = std::fmod(elapsed_, interval);
    return phase < sweep_time ? phase / sweep_time : -1;
}

void ShineEffect::update() {
    if (!playing_ || !on_) return;
    const double dt = unscaled_time ? world().unscaled_delta_time() : world().delta_time();
    elapsed_ = static_cast<float>(
        std::fmod(elapsed_ + dt, static_cast<double>(interval > 0 ? interval : 1)));
}

void ShineEffect::emit(const ElementState& s, DrawContext& ctx) {
    const float t = progress();
    if (!on_ || t < 0 || color.a * s.alpha <= 0) return;
    const Rect& r = s.rect;
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const float half = 0.5f * width * r.size.x;
    if (half <= 0) return;
    const float lean = std::tan(glm::radians(angle));
    const float cy = r.center().y;
    const float reach = half + std::abs(lean) * r.size.y * 0.5f;
    const float c = r.min.x - reach + (r.size.x + 2 * reach) * t;

    // The leaning band between the rect's bottom and top, then cut to its sides.
    Polygon band;
    const float y0 = r.min.y, y1 = r.max().y;
    band.p[0] = {c - half + lean * (y0 - cy), y0};
    band.p[1] = {c + half + lean * (y0 - cy), y0};
    band.p[2] = {c + half + lean * (y1 - cy), y1};
    band.p[3] = {c - half + lean * (y1 - cy), y1};
    band.n = 4;
    band = clip_x(clip_x(band, r.max().x, 1), r.min.x, -1);
    band = cut_corners(band, r, r.size * corner);
    if (band.n < 3) return;

    std::array<Vec2, kMaxPoints> uvs{};
    for (std::size_t i = 0; i < band.n; ++i) {
        const Vec2 p = band.p[i];
        uvs[i] = {(p.x - lean * (p.y - cy) - (c - half)) / (2 * half), 0.5f};
    }
    Vec4 col = color;
    col.a *= s.alpha;
    push_fan(ctx.list, s, std::span<const Vec2>(band.p.data(), band.n),
             std::span<const Vec2>(uvs.data(), band.n), &ramp(), col);
}

}  // namespace manja::ui
