/*
 * Loads a font through stb_truetype and answers in pixels. from_bytes checks and parses the data
 * once and keeps the vertical metrics in font units, which are scaled by the asked size on each
 * call. The parsed font points into bytes_, so those bytes must live as long as the face and stay
 * unchanged.
 */
#include "platform/ui/font_face.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace manja::ui {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

FontFace::FontFace() : info_(std::make_unique<Info>()) {}
// Defaulted here, where Info is complete, as unique_ptr needs. Moving the vector hands over its
// buffer, so the font's pointer into it still holds.
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;
FontFace::~FontFace() = default;

std::optional<FontFace> FontFace::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return from_bytes(std::move(bytes));
}

std::optional<FontFace> FontFace::from_bytes(std::vector<unsigned char> bytes) {
    // The stb calls below take no length, so very short input is refused first.
    if (bytes.size() < 12) return std::nullopt;
    FontFace face;
    // Moved in before parsing, because the font keeps the pointer it is given.
    face.bytes_ = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(face.bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info_->font, face.bytes_.data(), offset)) {
        return std::nullopt;
    }
    stbtt_GetFontVMetrics(&face.info_->font, &face.ascent_, &face.descent_, &face.line_gap_);
    // Pixels per font unit at em size 1: with 2048 units per em, an advance of 1024 at size 16 is
    // 8 pixels.
    face.em_scale_ = stbtt_ScaleForMappingEmToPixels(&face.info_->font, 1.0f);
    face.ascii_glyphs_.resize(128);
    for (int c = 0; c < 128; ++c) {
        face.ascii_glyphs_[static_cast<std::size_t>(c)] =
            stbtt_FindGlyphIndex(&face.info_->font, c);
    }
    return face;
}

int FontFace::glyph_index(char32_t cp) const {
    // char32_t is unsigned, so this one test keeps the index inside the table of 128.
    if (cp < 128) return ascii_glyphs_[cp];
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
}

float FontFace::advance(int glyph, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &adv, &lsb);
    return static_cast<float>(adv) * unit(size);
}

void FontFace::rasterize(int glyph, int pixels, GlyphBitmap& out) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixels));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.left = x0;
    // stb counts y downwards from the baseline: a box from -12 to 3 is 15 high with top 12.
    out.top = -y0;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    if (out.width == 0 || out.height == 0) return;
    stbtt_MakeGlyphBitmap(&info_->font, out.coverage.data(), out.width, out.height, out.width,
                          scale, scale, glyph);
}

}  // namespace manja::ui
