/*
 * Holds the canvas's storage, its conversion to bytes and the clipping that fill() relies on.
 */
#include "platform/art/canvas.hpp"

namespace manja::art {

// Negative sizes become 0, and the scale is at least 1, so pixel() can't divide by zero on an
// empty canvas.
Canvas::Canvas(int width, int height, Colour fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      scale_(static_cast<float>(std::max(height, 1))),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Image Canvas::image() const {
    Image img(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba c = to_rgba(pixels_[i]);
        img.pixels[i * 4] = c.r;
        img.pixels[i * 4 + 1] = c.g;
        img.pixels[i * 4 + 2] = c.b;
        img.pixels[i * 4 + 3] = c.a;
    }
    return img;
}

void Canvas::clear(Colour c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

// Gives inclusive pixel limits, or false with the outputs untouched when nothing overlaps.
// Clamping happens in floats, before the casts, so oversized bounds can't overflow an int.
bool Canvas::pixel_span(Bounds b, int& x0, int& y0, int& x1, int& y1) const {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float fx0 = std::max(std::floor(b.lo.x * scale_), 0.0f);
    const float fy0 = std::max(std::floor(b.lo.y * scale_), 0.0f);
    const float fx1 = std::min(std::ceil(b.hi.x * scale_), w - 1);
    const float fy1 = std::min(std::ceil(b.hi.y * scale_), h - 1);
    if (fx0 > fx1 || fy0 > fy1) return false;
    x0 = static_cast<int>(fx0);
    y0 = static_cast<int>(fy0);
    x1 = static_cast<int>(fx1);
    y1 = static_cast<int>(fy1);
    return true;
}

}  // namespace manja::art
