/*
 * Paints the demo's pictures pixel by pixel, with row 0 at the top. Colours are worked out as
 * floats, layer over layer, and turned into 8-bit values at the end, while the chevrons use fixed
 * bytes.
 */
#include "scenes/sandbox/sandbox_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/art/noise.hpp"

namespace manja::scenes {
namespace {

// Clamping comes first because a float outside the byte's range has no defined conversion. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

art::Rgba rgb(Vec3 c) {
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

art::Image sandbox_facade(unsigned seed) {
    // One bay of one floor: wall (white, tinted by the building's colour), a window with a
    // frame and a sill, and a floor ledge at the bottom.
    constexpr int kW = 64, kH = 64;
    art::Image img(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float grit = art::fractal_noise({x / 8.0f, y / 8.0f}, seed, 3, 8, 8);
            Vec3 c = Vec3(0.93f) * (0.9f + 0.12f * grit);
            // The glass lies 3 pixels inside the frame on each side (x 19 to 44 within 16 to 47).
            // Later layers overwrite earlier ones, so the order of these tests matters.
            const bool frame = x >= 16 && x < 48 && y >= 12 && y < 50;
            const bool glass = x >= 19 && x < 45 && y >= 15 && y < 47;
            if (frame) c = Vec3(0.78f, 0.76f, 0.72f);
            if (glass) {
                // Brightens down the pane, from 0 at y = 15 to about 0.116 at y = 46.
                const float sheen = 0.12f * float(y - 15) / 32.0f;
                c = Vec3(0.2f, 0.27f, 0.34f) + Vec3(sheen);
                if (x == 32) c = Vec3(0.6f, 0.58f, 0.55f);  // the mullion
            }
            if (y >= 50 && y < 53 && x >= 14 && x < 50) c = Vec3(0.7f);  // sill
            if (y >= 60) c = Vec3(0.74f, 0.72f, 0.7f);                   // ledge
            img.set(x, y, rgb(c));
        }
    }
    return img;
}

art::Image sandbox_concrete(unsigned seed) {
    constexpr int kS = 128;
    art::Image img(kS, kS);
    for (int y = 0; y < kS; ++y) {
        for (int x = 0; x < kS; ++x) {
            const float n = art::fractal_noise({x / 16.0f, y / 16.0f}, seed, 4, 8, 8);
            // The shifted seed and larger scale keep the stains from following the grain.
            const float stain = art::fractal_noise({x / 32.0f, y / 32.0f}, seed + 9, 2, 4, 4);
            // Only stain values above 0.55 darken: 0.75 takes off 0.12 * 0.2 * 3 = 0.072.
            float v = 0.62f + 0.22f * (n - 0.5f) - 0.12f * std::max(0.0f, stain - 0.55f) * 3;
            // Slab joints every 32 pixels.
            if (x % 32 == 0 || y % 32 == 0) v -= 0.08f;
            img.set(x, y, rgb(Vec3(v * 1.02f, v, v * 0.96f)));
        }
    }
    return img;
}

art::Image sandbox_planks(unsigned seed) {
    constexpr int kS = 64;
    art::Image img(kS, kS);
    for (int y = 0; y < kS; ++y) {
        for (int x = 0; x < kS; ++x) {
            // Dividing x by 3 but y by 24 stretches the noise eightfold along y, so the grain runs
            // with the planks.
            const float grain = art::fractal_noise({x / 3.0f, y / 24.0f}, seed, 3, 0, 0);
            Vec3 c = Vec3(0.62f, 0.44f, 0.25f) * (0.8f + 0.35f * grain);
            // The factors multiply where gap and frame meet: 0.55 * 0.8 = 0.44 at x = 0.
            if (x % 16 == 0) c *= 0.55f;                                  // gaps between planks
            if (x < 5 || x >= kS - 5 || y < 5 || y >= kS - 5) c *= 0.8f;  // the frame
            img.set(x, y, rgb(c));
        }
    }
    return img;
}

art::Image sandbox_chevrons() {
    constexpr int kW = 64, kH = 32;
    art::Image img(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Each row away from the middle shifts the stripes by one pixel, which bends them into
            // a V. The middle row is yellow at x 0 to 13, the top row at 16 to 29. The width holds
            // two whole periods of 32, so the strip repeats without a seam.
            const int d = (x + std::abs(y - kH / 2)) % 32;
            const bool stripe = d < 14;
            img.set(x, y, stripe ? art::Rgba{250, 200, 40, 255} : art::Rgba{40, 40, 44, 255});
        }
    }
    return img;
}

}  // namespace manja::scenes

namespace manja::scenes {

art::Image sandbox_rounded(int width, int height, float radius, bool rim) {
    art::Image img(width, height, {255, 255, 255, 0});
    const Vec2 half(width * 0.5f, height * 0.5f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measures from the pixel's centre, folded into one quadrant by abs().
            const Vec2 q = glm::abs(Vec2(x + 0.5f, y + 0.5f) - half) - half + Vec2(radius);
            // Signed distance to the rounded outline, negative inside. For 64 by 64 with radius 8,
            // pixel (0, 32) gives -0.5 and pixel (0, 0) about 2.6.
            const float d =
                glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            // A one-pixel ramp smooths the outline: half coverage at d = 0.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            float v = 1;
            if (rim) {
                // A light band centred 3 pixels inside the outline, gone 2.5 pixels to either
                // side.
                const float edge = std::clamp(1 - std::abs(d + 3) / 2.5f, 0.0f, 1.0f);
                const float top = 1 - float(y) / float(height);
                v = 0.82f + 0.18f * top + 0.2f * edge;
            }
            const std::uint8_t g = byte(std::min(v, 1.0f));
            img.set(x, y, {g, g, g, byte(cover)});
        }
    }
    return img;
}

}  // namespace manja::scenes
