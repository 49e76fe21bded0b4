/*
 * Turns a string into textured quads in two cached steps. layout places the glyphs in element
 * units and is redone when its key changes; resolve_glyphs then finds each glyph's slot in the
 * font atlas at the size it has on screen. emit runs both as needed, then draws shadow, glyphs and
 * caret in that order. The slots are pointers into the atlas, so they hold only for the atlas
 * generation they were taken in.
 */
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/draw_list.hpp"
#include "platform/ui/quad_builder.hpp"

namespace manja::ui {
namespace {

constexpr int kMaxGlyphPixels = 256;

bool same_style(const TextStyle& a, const TextStyle& b) {
    // Not the colour: glyphs without a colour tag take the label's colour when drawn, so a
    // blinking label is not laid out again.
    return a.size == b.size && a.alignment == b.alignment && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.line_spacing == b.line_spacing &&
           a.rich_text == b.rich_text;
}

}  // namespace

// The pixel size to ask the atlas for. Sizes above 32 go in steps of 4 and above 128 in steps of
// 8, so a label that is slowly scaled does not need new glyphs for each pixel of growth: 45
// becomes 44 and 150 becomes 152. Past 256 the glyph is stretched when drawn.
int glyph_pixels(float size, float pixel_scale) {
    const float px = size * pixel_scale;
    // Written this way round so that NaN also gives 1.
    if (!(px > 1)) return 1;
    int p = static_cast<int>(std::lround(px));
    if (p > 32) p = (p + 2) / 4 * 4;
    if (p > 128) p = (p + 4) / 8 * 8;
    return std::min(p, kMaxGlyphPixels);
}

bool Text::Key::operator==(const Key& o) const {
    // The version stands in for comparing the strings, so each change of the text has to raise it.
    return text_version == o.text_version && face == o.face && same_style(style, o.style) &&
           rect_size == o.rect_size;
}

const TextLayout* Text::layout(Fonts& fonts, Vec2 rect_size) {
    const FontFace* face = fonts.face(font_style);
    if (!face) return nullptr;
    Key key;
    key.text_version = text_version_;
    key.face = face;
    key.style.size = font_size;
    key.style.color = color;
    key.style.alignment = alignment;
    key.style.horizontal = horizontal_overflow;
    key.style.vertical = vertical_overflow;
    key.style.line_spacing = line_spacing;
    key.style.rich_text = rich_text;
    key.rect_size = rect_size;
    if (has_layout_ && key == key_) return &layout_;
    key_ = key;
    has_layout_ = true;
    layout_text(*face, text_, key.style, rect_size, layout_);
    // Tells emit that the slots belong to an older layout.
    ++layout_count_;
    return &layout_;
}

void Text::resolve_glyphs(FontAtlas& atlas, const FontFace& face, float pixel_scale) {
    const auto face_id = static_cast<int>(font_style);
    // The second pass takes the slots again if the atlas started over during the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint32_t generation = atlas.generation();
        slots_.resize(layout_.glyphs.size());
        for (std::size_t i = 0; i < layout_.glyphs.size(); ++i) {
            const LaidGlyph& g = layout_.glyphs[i];
            slots_[i] =
                g.blank ? nullptr
                        : &atlas.glyph(face, face_id, g.glyph, glyph_pixels(g.size, pixel_scale));
        }
        // Starting over part way through drops the slots taken before it.
        if (atlas.generation() == generation) break;
    }
    slots_layout_ = layout_count_;
    slots_scale_ = pixel_scale;
    slots_generation_ = atlas.generation();
}

void Text::emit(const ElementState& s, DrawContext& ctx) {
    // An empty text field still needs its layout to place the caret.
    if (!caret_visible_ && text_.empty()) return;
    const TextLayout* laid = layout(ctx.fonts, s.rect.size);
    if (!laid) return;
    const FontFace& face = *key_.face;
    FontAtlas& atlas = ctx.fonts.atlas();
    const float pixel_scale = glm::length(s.to_screen.y_axis);
    if (pixel_scale <= 0) return;
    if (slots_layout_ != layout_count_ || slots_scale_ != pixel_scale ||
        slots_generation_ != atlas.generation()) {
        resolve_glyphs(atlas, face, pixel_scale);
    }

    const art::Image* tex = &atlas.image();
    const bool snap =
        s.to_screen.axis_aligned() && s.to_screen.x_axis.x > 0 && s.to_screen.y_axis.y > 0;
    // The shadow pass first, under the glyphs: the same quads moved and in the shadow's colour.
    auto glyphs = [&](Vec2 shift, const Vec4* shadow) {
        for (std::size_t i = 0; i < laid->glyphs.size(); ++i) {
            const GlyphSlot* slot = slots_[i];
            if (!slot || slot->width == 0) continue;
            const LaidGlyph& g = laid->glyphs[i];
            Vec4 c = shade(g.colored ? g.color : color, s);
            // The glyph's own alpha counts too, so the shadow fades with the label: 0.5 on 0.5
            // gives 0.25.
            if (shadow) c = {shadow->r, shadow->g, shadow->b, shadow->a * c.a};
            if (c.a <= 0) continue;
            // Makes up for the rounded pixel size: a glyph of size 30 at scale 1.5 wants 45
            // pixels, gets 44, and is drawn at 30 / 44 units per pixel.
            const float unit = g.size / static_cast<float>(slot->pixels);  // element units per px
            const Vec2 pen = s.rect.min + g.pen + shift;
            DrawQuad& q = ctx.list.quads.emplace_back();
            q.texture = tex;
            q.color = c;
            q.clipped = s.clipped;
            q.clip = s.clip;
            const auto l = static_cast<float>(slot->left), t = static_cast<float>(slot->top);
            const auto w = static_cast<float>(slot->width), h = static_cast<float>(slot->height);
            if (snap) {
                // Glyphs on whole pixels stay sharp.
                const Vec2 p = s.to_screen.apply(pen);
                const Vec2 o{std::round(p.x), std::round(p.y)};
                const float k = unit * s.to_screen.x_axis.x;
                // Pen and glyph offset are rounded apart, so glyphs with the same pen height keep
                // one baseline.
                const float x0 = o.x + std::round(l * k), y1 = o.y + std::round(t * k);
                const float x1 = x0 + w * k, y0 = y1 - h * k;
                q.position = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
            } else {
                const float x0 = pen.x + l * unit, y1 = pen.y + t * unit;
                const float x1 = x0 + w * unit, y0 = y1 - h * unit;
                q.position = {s.to_screen.apply({x0, y0}), s.to_screen.apply({x1, y0}),
                              s.to_screen.apply({x1, y1}), s.to_screen.apply({x0, y1})};
            }
            // In atlas pixels here; the draw-list builder divides by the atlas's final size.
            const auto ax0 = static_cast<float>(slot->x), ay0 = static_cast<float>(slot->y);
            // Atlas rows run downwards while element y runs up, so the bottom corners take the
            // larger v.
            q.uv = {Vec2(ax0, ay0 + h), Vec2(ax0 + w, ay0 + h), Vec2(ax0 + w, ay0), Vec2(ax0, ay0)};
        }
    };
    if (shadow_color.a > 0) glyphs(shadow_offset, &shadow_color);
    glyphs(Vec2(0), nullptr);

    if (caret_visible_ && !laid->lines.empty()) {
        const CaretPlace place = caret_place(*laid, caret_source_);
        // The index is held to the last line, so a place past the end still has a line to give the
        // caret its height.
        const TextLine& line =
            laid->lines[std::min<std::size_t>(place.line, laid->lines.size() - 1)];
        const float half = caret_width_ * 0.5f;
        const Rect r{{s.rect.min.x + place.pen.x - half, s.rect.min.y + line.top - line.height},
                     {caret_width_, line.height}};
        push_rect(ctx.list, s, r, UvBox{}, nullptr, shade(caret_color_, s));
    }
}

}  // namespace manja::ui
