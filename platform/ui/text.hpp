#pragma once
// A text label. Its string may carry the rich-text tags the game uses ("<size=40>",
// "<color=red>", see rich_text.hpp), which it lays out and draws; the layout is kept until the
// text, a style field or the rect's size changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/fonts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text_layout.hpp"

namespace manja::ui {

class Text : public Graphic {
  public:
    Text() { raycast_target = false; }
    explicit Text(std::string text) : text_(std::move(text)) { raycast_target = false; }

    const std::string& text() const { return text_; }
    // Keeps its buffer, so a label refreshed every frame does not allocate.
    void set_text(std::string_view text) {
        if (text == text_) return;
        text_.assign(text);
        ++text_version_;
    }

    float font_size = 36;  // canvas units
    FontStyle font_style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_overflow = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_overflow = VerticalOverflow::Overflow;
    float line_spacing = 1;
    bool rich_text = true;
    // A soft drop shadow under the glyphs, for text over a busy picture; none while its alpha is
    // 0. The offset is in canvas units, x right, y up.
    Vec4 shadow_color{0, 0, 0, 0};
    Vec2 shadow_offset{3, -4};

    // The layout in a rect of `rect_size`, redone only when something it depends on changed.
    // Null when the font cannot be read.
    const TextLayout* layout(Fonts& fonts, Vec2 rect_size);
    // How many times the layout was redone (for tests and benchmarks).
    std::uint64_t layout_count() const { return layout_count_; }

    // A caret before byte `source` of the text (text fields); hidden by default.
    void show_caret(std::uint32_t source, Vec4 caret_color, float width) {
        caret_visible_ = true;
        caret_source_ = source;
        caret_color_ = caret_color;
        caret_width_ = width;
    }
    void hide_caret() { caret_visible_ = false; }

    void emit(const ElementState& s, DrawContext& ctx) override;

  private:
    struct Key {
        std::uint64_t text_version = 0;
        const FontFace* face = nullptr;
        TextStyle style;
        Vec2 rect_size{0};
        bool operator==(const Key& o) const;
    };

    void resolve_glyphs(FontAtlas& atlas, const FontFace& face, float pixel_scale);

    std::string text_;
    std::uint64_t text_version_ = 1;
    TextLayout layout_;
    Key key_;
    bool has_layout_ = false;
    std::uint64_t layout_count_ = 0;

    // Atlas slots of the laid-out glyphs at one screen scale.
    std::vector<const GlyphSlot*> slots_;
    std::uint64_t slots_layout_ = 0;
    float slots_scale_ = 0;
    std::uint32_t slots_generation_ = 0;

    bool caret_visible_ = false;
    std::uint32_t caret_source_ = 0;
    Vec4 caret_color_{1};
    float caret_width_ = 3;
};

// The whole-pixel em size glyphs of `size` are rendered at on a screen of `pixel_scale` pixels
// per unit. Large sizes come in steps so animated scales do not fill the atlas.
int glyph_pixels(float size, float pixel_scale);

}  // namespace manja::ui
