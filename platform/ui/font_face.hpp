#pragma once
// One TrueType face read with stb_truetype: metrics for layout (in any size, as floats) and glyph
// bitmaps for the atlas (in whole pixels). Sizes are em sizes, like font sizes in a UI.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace manja::ui {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                        // from the pen to the bitmap's left edge, pixels
    int top = 0;                         // from the baseline up to the bitmap's top edge, pixels
    std::vector<std::uint8_t> coverage;  // width * height, rows from the top
};

class FontFace {
  public:
    // Reads a .ttf file; nothing when it is missing or not a font.
    static std::optional<FontFace> load(const std::string& path);
    // A face from the bytes of a font file.
    static std::optional<FontFace> from_bytes(std::vector<unsigned char> bytes);

    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;
    ~FontFace();

    // Vertical metrics at em size `size`; descent is negative (below the baseline).
    float ascent(float size) const { return static_cast<float>(ascent_) * unit(size); }
    float descent(float size) const { return static_cast<float>(descent_) * unit(size); }
    float line_height(float size) const {
        return static_cast<float>(ascent_ - descent_ + line_gap_) * unit(size);
    }

    // The face's glyph for a code point; 0 (the missing-glyph box) when it has none.
    int glyph_index(char32_t cp) const;
    float advance(int glyph, float size) const;

    // Renders a glyph at em size `pixels` into `out` (reusing its buffer).
    void rasterize(int glyph, int pixels, GlyphBitmap& out) const;

  private:
    struct Info;
    FontFace();
    float unit(float size) const { return size * em_scale_; }

    std::vector<unsigned char> bytes_;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, line_gap_ = 0;
    float em_scale_ = 0;  // em size 1 in font units
    // Advances of the first code points, looked up often.
    std::vector<int> ascii_glyphs_;
};

}  // namespace manja::ui
