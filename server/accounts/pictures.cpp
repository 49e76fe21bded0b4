/*
 * Turns uploaded PNG files into square stored pictures, draws avatars for accounts without one,
 * and scales pictures for serving. Each path works on plain RGBA pixels, four bytes each with rows
 * packed tightly: decode produces them, resize crops and scales them, and encode writes a new PNG.
 * Nothing is shared between calls.
 */
#include "server/accounts/pictures.hpp"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace manja::server::accounts {
namespace {

constexpr int kMaxUploadSide = 4096;  // checked before decoding, so a small file cannot claim
                                      // a huge picture

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The writer hands its output to the callback, which appends it to out through the context
// pointer; the lambda must capture nothing to convert to the C function pointer.
Png encode(const Pixels& p) {
    Png out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* png = static_cast<Png*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            png->insert(png->end(), bytes, bytes + size);
        },
        &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
    return out;
}

// Reads only the header first, so the sides are known before memory for the pixels is allocated.
std::optional<Pixels> decode(std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxUploadSide || h > kMaxUploadSide) return std::nullopt;
    // The 4 asks for RGBA whatever channels the file has, which is why w * h * 4 bytes are copied
    // below. The pointer releases stb's buffer on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4), stbi_image_free);
    if (!data) return std::nullopt;
    Pixels p{w, h, {}};
    p.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(w) * h * 4);
    return p;
}

// Scales the side_w × side_h rectangle at (x0, y0) to width × height. The rectangle must lie
// inside the source; nothing here checks it.
Pixels resize(const Pixels& from, int x0, int y0, int side_w, int side_h, int width, int height) {
    Pixels out{width, height,
               std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    const std::uint8_t* start =
        from.rgba.data() + (static_cast<std::size_t>(y0) * from.width + x0) * 4;
    // Cropping needs no copy: start points at the rectangle's first pixel, and the stride is still
    // the full source row, so each step down lands in the same column.
    stbir_resize_uint8(start, side_w, side_h, from.width * 4, out.rgba.data(), width, height,
                       width * 4, 4);
    return out;
}

bool is_png(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

}  // namespace

std::optional<Png> accept_upload(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > kMaxUploadBytes) {
        error = "The picture is larger than 1 MiB.";
        return std::nullopt;
    }
    // stb_image reads other formats as well, so this signature check is what limits uploads to
    // PNG.
    if (!is_png(bytes)) {
        error = "The picture must be a PNG file.";
        return std::nullopt;
    }
    auto pixels = decode(bytes);
    if (!pixels) {
        error = "The PNG file is broken or larger than 4096 × 4096 pixels.";
        return std::nullopt;
    }
    // A 1000 × 600 upload gives side 600, cut from x = 200, y = 0 and stored at 512. A 300 × 200
    // one is stored at 200: small pictures are cropped but not enlarged.
    const int side = std::min(pixels->width, pixels->height);
    const int stored = std::min(side, kStoredSide);
    return encode(resize(*pixels, (pixels->width - side) / 2, (pixels->height - side) / 2, side,
                         side, stored, stored));
}

Png generated_avatar(std::int64_t account_id, int side) {
    // A kite on a plain ground, in colours taken from the id.
    auto mix = static_cast<std::uint64_t>(account_id) * 0x9E3779B97F4A7C15ull;
    // Takes seven bits of the mixed id, so a ground channel lies between 64 and 191. The kite's
    // channels then run from 223 down to 160.
    auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(64 + ((mix >> shift) & 0x7f));
    };
    const std::array<std::uint8_t, 3> ground{channel(8), channel(20), channel(32)};
    const std::array<std::uint8_t, 3> kite{static_cast<std::uint8_t>(255 - ground[0] / 2),
                                           static_cast<std::uint8_t>(255 - ground[1] / 2),
                                           static_cast<std::uint8_t>(255 - ground[2] / 2)};
    Pixels p{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
    const float half = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distances are measured from pixel centres, as shares of the kite's size. At side 512
            // the kite reaches about 141 pixels to each side of the middle, 192 below the cross
            // bar and, through the factor 1.4, about 137 above it.
            const float dx = std::abs(x + 0.5f - half) / (half * 0.55f);
            const float dy = (y + 0.5f - half * 0.9f) / (half * 0.75f);
            // A diamond a little taller below its cross bar than above.
            const bool in_kite = dx + (dy < 0 ? -dy * 1.4f : dy) <= 1.0f;
            // The spar is a stripe in the ground colour, 16 pixels wide at side 512. The added 0.5
            // keeps it from vanishing in small pictures: at side 16 it is still 2 wide.
            const bool spar = std::abs(x + 0.5f - half) < side / 64.0f + 0.5f && in_kite;
            const auto& c = in_kite && !spar ? kite : ground;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            px[0] = c[0];
            px[1] = c[1];
            px[2] = c[2];
            px[3] = 255;
        }
    }
    return encode(p);
}

// Decodes before comparing sizes, so a broken picture gives nullopt even when no scaling is
// needed.
std::optional<Png> scaled(std::span<const std::uint8_t> png, int width, int height) {
    auto pixels = decode(png);
    if (!pixels) return std::nullopt;
    // Already the right size: the given bytes are returned as they are, without another encoding.
    if (pixels->width == width && pixels->height == height) {
        return Png(png.begin(), png.end());
    }
    return encode(resize(*pixels, 0, 0, pixels->width, pixels->height, width, height));
}

}  // namespace manja::server::accounts
