/*
 * Caches rendered glyphs in one growing picture. glyph() answers from slots_ or rasterises into
 * scratch_, has place() find room on the current shelf and copies the coverage into alpha. When
 * place() fails at full height, reset() empties picture, slots and shelf together, and the new
 * generation tells callers their slots are gone.
 */
#include "platform/ui/font_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace manja::ui {
namespace {

constexpr int kPadding = 1;  // keeps neighbours out of filtered samples

// Face ids need to stay within 0 to 255 and sizes within 0 to 65535, or two glyphs could share a
// key.
std::uint64_t slot_key(int face_id, int glyph, int pixels) {
    return (static_cast<std::uint64_t>(face_id & 0xFF) << 56) |
           (static_cast<std::uint64_t>(pixels & 0xFFFF) << 32) | static_cast<std::uint32_t>(glyph);
}

}  // namespace

FontAtlas::FontAtlas() : image_(kWidth, kStartHeight, {255, 255, 255, 0}) {
    slots_.reserve(512);
}

const GlyphSlot& FontAtlas::glyph(const FontFace& face, int face_id, int glyph, int pixels) {
    const std::uint64_t key = slot_key(face_id, glyph, pixels);
    if (auto it = slots_.find(key); it != slots_.end()) return it->second;

    face.rasterize(glyph, pixels, scratch_);
    GlyphSlot slot;
    // Cut to what an empty atlas can hold, so the second place() after a reset finds room.
    slot.width = std::min(scratch_.width, kWidth - 2 * kPadding);
    slot.height = std::min(scratch_.height, kMaxHeight - 2 * kPadding);
    slot.left = scratch_.left;
    slot.top = scratch_.top;
    slot.pixels = pixels;
    // Blank glyphs such as a space take no room and leave the version alone, but are still stored.
    if (slot.width > 0 && slot.height > 0) {
        if (!place(slot.width, slot.height, slot.x, slot.y)) {
            reset();
            place(slot.width, slot.height, slot.x, slot.y);
        }
        for (int row = 0; row < slot.height; ++row) {
            // Rows step by the bitmap's full width, which may exceed the cut slot width.
            const std::uint8_t* src =
                scratch_.coverage.data() + static_cast<std::size_t>(row) * scratch_.width;
            std::uint8_t* dst =
                image_.pixels.data() +
                (static_cast<std::size_t>(slot.y + row) * image_.width + slot.x) * 4;
            for (int col = 0; col < slot.width; ++col) dst[col * 4 + 3] = src[col];
        }
        ++version_;
    }
    // References into an unordered_map survive rehashing, so adding glyphs leaves earlier ones
    // valid.
    return slots_.emplace(key, slot).first->second;
}

// Shelf packing: glyphs in rows left to right, a new row below when one is full.
bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (shelf_x_ + w + kPadding > kWidth) {
        shelf_y_ += shelf_height_ + kPadding;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    // A tall glyph may need several doublings: 600 rows take a 256-high picture to 1024.
    while (shelf_y_ + kPadding + h + kPadding > image_.height) {
        if (image_.height >= kMaxHeight) return false;
        grow();
    }
    x = shelf_x_ + kPadding;
    y = shelf_y_ + kPadding;
    shelf_x_ += w + kPadding;
    shelf_height_ = std::max(shelf_height_, h + kPadding);
    return true;
}

void FontAtlas::grow() {
    // Rows are kept from the top, so every slot keeps its pixel place.
    const auto old = image_.pixels.size();
    image_.height *= 2;
    image_.pixels.resize(old * 2);
    // resize adds zero bytes, which are black; white keeps filtered glyph edges from darkening.
    for (std::size_t i = old; i < image_.pixels.size(); i += 4) {
        image_.pixels[i] = image_.pixels[i + 1] = image_.pixels[i + 2] = 255;
        image_.pixels[i + 3] = 0;
    }
    ++version_;
}

void FontAtlas::reset() {
    slots_.clear();
    image_ = art::Image(kWidth, kStartHeight, {255, 255, 255, 0});
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    // Both counters go on rather than restart, so holders of older values notice the change.
    ++generation_;
    ++version_;
}

}  // namespace manja::ui
