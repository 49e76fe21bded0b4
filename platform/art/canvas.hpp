#pragma once
// Anti-aliased drawing into a picture. Shapes (shapes.hpp) are filled with paints and laid over
// what is there; a mask multiplies the alpha by a shape's coverage, which is how the kite diamonds
// and round badges get their outlines. Units: one unit = the picture height, y downwards. The
// canvas composes in floats and turns into an 8-bit Image once, at the end.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/art/colour.hpp"
#include "platform/art/image.hpp"
#include "platform/art/shapes.hpp"

namespace manja::art {

struct Solid {
    Colour colour;
    Colour at(Vec2) const { return colour; }
};

struct LinearGradient {
    Vec2 from{0};
    Vec2 to{0, 1};
    Colour start;
    Colour end;
    Colour at(Vec2 p) const {
        const Vec2 d = to - from;
        const float t = std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f);
        return mix(start, end, t);
    }
};

struct RadialGradient {
    Vec2 centre{0};
    float radius = 1;
    Colour inner;
    Colour outer;
    Colour at(Vec2 p) const {
        return mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f));
    }
};

class Canvas {
  public:
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    // The finished picture.
    Image image() const;

    // Width in units (the height is 1).
    float aspect() const { return static_cast<float>(width_) / scale_; }
    // Size of one pixel in units.
    float pixel() const { return 1.0f / scale_; }

    void clear(Colour c);

    // Lays `paint` over the picture inside `shape`. `softness` (units) widens the edge into a
    // soft falloff centred on the outline, for shadows and glows.
    template <class S, class P>
    void fill(const S& shape, const P& paint, float softness = 0) {
        const float edge = pixel() + softness;
        int x0, y0, x1, y1;
        if (!pixel_span(grow(shape.bounds(), edge), x0, y0, x1, y1)) return;
        // Blocks of pixels are judged by the distance at their centre first: wholly outside is
        // skipped, wholly inside is painted without asking the shape per pixel.
        const float reach = kBlock * 0.75f * pixel() + edge;
        for (int by = y0; by <= y1; by += kBlock) {
            for (int bx = x0; bx <= x1; bx += kBlock) {
                const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
                const Vec2 mid = (centre_of(bx, by) + centre_of(ex, ey)) * 0.5f;
                const float dm = shape.distance(mid);
                if (dm > reach) continue;
                const bool inside = dm < -reach;
                for (int y = by; y <= ey; ++y) {
                    for (int x = bx; x <= ex; ++x) {
                        const Vec2 p = centre_of(x, y);
                        const float cover =
                            inside ? 1.0f : std::clamp(0.5f - shape.distance(p) / edge, 0.0f, 1.0f);
                        if (cover <= 0) continue;
                        Colour& dst = at(x, y);
                        dst = blend_over(dst, paint.at(p), cover);
                    }
                }
            }
        }
    }
    template <class S>
    void fill(const S& shape, Colour colour, float softness = 0) {
        fill(shape, Solid{colour}, softness);
    }

    // Multiplies every pixel's alpha by its coverage of `shape`; outside it becomes clear.
    template <class S>
    void mask(const S& shape) {
        const float edge = pixel();
        const float reach = kBlock * 0.75f * pixel() + edge;
        for (int by = 0; by < height_; by += kBlock) {
            for (int bx = 0; bx < width_; bx += kBlock) {
                const int ex = std::min(bx + kBlock, width_) - 1;
                const int ey = std::min(by + kBlock, height_) - 1;
                const float dm = shape.distance((centre_of(bx, by) + centre_of(ex, ey)) * 0.5f);
                if (dm < -reach) continue;
                const bool outside = dm > reach;
                for (int y = by; y <= ey; ++y) {
                    for (int x = bx; x <= ex; ++x) {
                        const float cover =
                            outside ? 0.0f
                                    : std::clamp(0.5f - shape.distance(centre_of(x, y)) / edge,
                                                 0.0f, 1.0f);
                        if (cover >= 1) continue;
                        at(x, y).a *= cover;
                    }
                }
            }
        }
    }

    // Sets every pixel to f(position in units), replacing what was there.
    template <class F>
    void paint_all(F&& f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at(x, y) = f(centre_of(x, y));
    }

    // Changes every pixel to f(position in units, its colour).
    template <class F>
    void adjust_all(F&& f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at(x, y) = f(centre_of(x, y), at(x, y));
    }

    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Colour get(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void put(int x, int y, Colour c) { at(x, y) = c; }
    Vec2 centre_of(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
    }

  private:
    static constexpr int kBlock = 8;

    bool pixel_span(Bounds b, int& x0, int& y0, int& x1, int& y1) const;

    int width_;
    int height_;
    float scale_;
    std::vector<Colour> pixels_;
};

}  // namespace manja::art
