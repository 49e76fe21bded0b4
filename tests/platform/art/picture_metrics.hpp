#pragma once
// Measures the tests use to compare generated pictures.

#include <cmath>
#include <cstdlib>

#include "platform/art/image.hpp"

namespace manja::art::test {

// Mean absolute difference of two same-sized pictures, 0..255, over all four channels.
inline double mean_difference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 255;
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

// Share (0..1) of pixels whose colour or opacity changes by more than `threshold` (summed over
// the channels): how much of the picture two designs do not have in common.
inline double share_differing(const Image& a, const Image& b, int threshold = 64) {
    if (a.width != b.width || a.height != b.height) return 1;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 4; ++k)
            d += std::abs(static_cast<int>(a.pixels[i + k]) - static_cast<int>(b.pixels[i + k]));
        if (d > threshold) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(a.pixels.size() / 4);
}

// Average colour of a square block around (x, y).
inline Rgba block_average(const Image& img, int cx, int cy, int radius) {
    int n = 0, r = 0, g = 0, b = 0, a = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const Rgba c = img.at(x, y);
            r += c.r, g += c.g, b += c.b, a += c.a, ++n;
        }
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
            static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n)};
}

inline int colour_distance(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace manja::art::test
