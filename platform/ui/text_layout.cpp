/*
 * Turns a styled string into placed glyphs and lines. layout_text() splits the text into runs and
 * feeds each decoded code point to LineBuilder, which sets pens from x = 0 and cuts the lines;
 * later passes measure, truncate and align them. Between passes TextLine::height holds an em size
 * and TextLine::baseline an ascent, so the passes must keep their order. caret_place() reads a
 * finished layout.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>

#include "platform/ui/utf8.hpp"

namespace manja::ui {
namespace {

constexpr int kTabSpaces = 4;

// The open line is the glyphs from line_first_ on and is not yet in out_.lines, so its index is
// out_.lines.size(). Lines cover the glyph array without gaps, which the truncation in
// layout_text() relies on.
class LineBuilder {
  public:
    LineBuilder(TextLayout& out, float width, bool wrap)
        : out_(out), width_(width), wrap_(wrap && width > 0) {}

    void add(const LaidGlyph& g, bool space) {
        // A space never starts a new line; it may hang past the edge. has_glyphs() keeps a glyph
        // wider than the rect from leaving an empty line before it.
        if (wrap_ && !space && pen_x_ + g.advance > width_ && has_glyphs()) wrap_line();
        LaidGlyph placed = g;
        placed.pen.x = pen_x_;
        placed.line = static_cast<std::uint32_t>(out_.lines.size());
        out_.glyphs.push_back(placed);
        pen_x_ += g.advance;
        if (space) last_space_ = static_cast<std::ptrdiff_t>(out_.glyphs.size()) - 1;
    }

    void break_line(float size) {
        close_line(static_cast<std::uint32_t>(out_.glyphs.size()), size);
        pen_x_ = 0;
    }

    // Closes a line even with no glyphs on it, so empty text still has one line and a text ending
    // in a newline gets an empty last one.
    void finish(float size) { close_line(static_cast<std::uint32_t>(out_.glyphs.size()), size); }

  private:
    bool has_glyphs() const { return out_.glyphs.size() > line_first_; }

    // Moves the last word (or, without a space on the line, just the glyph to come) to a new
    // line.
    void wrap_line() {
        const std::size_t end = out_.glyphs.size();
        std::size_t split = end;
        // With width 100 and advances of 20, "ab cde" overflows at "e": the split falls on "c" at
        // x = 60, "c" and "d" move to 0 and 20, and the pen goes from 100 to 40 for "e".
        if (last_space_ >= static_cast<std::ptrdiff_t>(line_first_)) {
            split = static_cast<std::size_t>(last_space_) + 1;
        }
        const float size = out_.glyphs[split == end ? end - 1 : split].size;
        close_line(static_cast<std::uint32_t>(split), size);
        const float shift = split < end ? out_.glyphs[split].pen.x : pen_x_;
        for (std::size_t i = split; i < end; ++i) {
            out_.glyphs[i].pen.x -= shift;
            out_.glyphs[i].line = static_cast<std::uint32_t>(out_.lines.size());
        }
        pen_x_ -= shift;
    }

    void close_line(std::uint32_t end, float empty_size) {
        TextLine line;
        line.first = line_first_;
        line.count = end - line_first_;
        // The size of an empty line is the size it was typed in.
        line.height = empty_size;  // the em size for now; metrics are filled in later
        out_.lines.push_back(line);
        line_first_ = end;
        last_space_ = -1;
    }

    TextLayout& out_;
    float width_;
    bool wrap_;
    float pen_x_ = 0;
    std::uint32_t line_first_ = 0;
    std::ptrdiff_t last_space_ = -1;
};

float horizontal_factor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float vertical_factor(TextAnchor a) {  // 0 top, 0.5 middle, 1 bottom
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

void layout_text(const FontFace& face, std::string_view text, const TextStyle& style,
                 Vec2 rect_size, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.extent = Vec2(0);
    parse_rich_text(text, style.size, style.color, style.rich_text, out.runs);

    LineBuilder lines(out, rect_size.x, style.horizontal == HorizontalOverflow::Wrap);
    const int space_glyph = face.glyph_index(U' ');
    float last_size = style.size;
    for (const TextRun& run : out.runs) {
        last_size = run.size;
        // Cut at the run's end but not at its start, so a broken sequence cannot read into what
        // follows the run while pos stays an offset in the whole text.
        const std::string_view part = text.substr(0, run.end);
        for (std::size_t pos = run.begin; pos < run.end;) {
            const auto source = static_cast<std::uint32_t>(pos);
            const char32_t cp = decode_utf8(part, pos);
            if (cp == U'\n') {
                lines.break_line(run.size);
                continue;
            }
            if (cp == U'\r') continue;
            LaidGlyph g;
            g.size = run.size;
            g.color = run.color;
            g.colored = run.colored;
            g.source = source;
            const bool space = cp == U' ' || cp == U'\t' || cp == 0xA0;
            g.blank = space;
            g.glyph = space ? space_glyph : face.glyph_index(cp);
            g.advance = face.advance(g.glyph, run.size) * (cp == U'\t' ? kTabSpaces : 1);
            lines.add(g, space);
        }
    }
    lines.finish(last_size);

    // Line metrics from the largest size on each line.
    float total = 0;
    for (TextLine& line : out.lines) {
        float size = line.height;
        if (line.count > 0) {
            size = 0;
            for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
                size = std::max(size, out.glyphs[i].size);
            }
        }
        // Ends at the last non-blank glyph, so trailing spaces do not push centred or
        // right-aligned text to the left.
        float width = 0;
        for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
            const LaidGlyph& g = out.glyphs[i];
            if (!g.blank) width = g.pen.x + g.advance;
        }
        line.width = width;
        line.height = face.line_height(size) * style.line_spacing;
        line.baseline = face.ascent(size);  // from the line's top, for now
        total += line.height;
    }

    if (style.vertical == VerticalOverflow::Truncate) {
        // For a rect 100 high and lines of 40, two fit (80) and the third is dropped. The glyphs
        // are cut first because lines[keep] still has to be read.
        float used = 0;
        std::size_t keep = 0;
        while (keep < out.lines.size() && used + out.lines[keep].height <= rect_size.y + 1e-3f) {
            used += out.lines[keep++].height;
        }
        if (keep < out.lines.size()) {
            out.glyphs.resize(keep == 0 ? 0 : out.lines[keep].first);
            out.lines.resize(keep);
            total = used;
        }
    }

    const float hf = horizontal_factor(style.alignment);
    const float vf = vertical_factor(style.alignment);
    // With a rect 100 high and 60 of text the top is 100, 80 or 60 for upper, middle and lower.
    // Middle text taller than the rect sticks out evenly at both ends.
    float top = rect_size.y - (rect_size.y - total) * vf;
    float widest = 0;
    for (TextLine& line : out.lines) {
        const float x0 = (rect_size.x - line.width) * hf;
        line.left = x0;
        line.top = top;
        line.baseline = top - line.baseline;
        for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
            out.glyphs[i].pen.x += x0;
            out.glyphs[i].pen.y = line.baseline;
        }
        widest = std::max(widest, line.width);
        top -= line.height;
    }
    out.extent = Vec2(widest, total);
}

CaretPlace caret_place(const TextLayout& layout, std::uint32_t source) {
    // Glyphs are in source order, so a byte without a glyph, such as one inside a tag, takes the
    // place of the next glyph.
    for (const LaidGlyph& g : layout.glyphs) {
        if (g.source >= source) return {g.pen, g.line};
    }
    if (!layout.glyphs.empty()) {
        const LaidGlyph& g = layout.glyphs.back();
        return {{g.pen.x + g.advance, g.pen.y}, g.line};
    }
    // Empty text has one aligned line to stand on; truncation can leave none, and then the place
    // is zero.
    if (!layout.lines.empty()) {
        const TextLine& line = layout.lines.front();
        return {{line.left, line.baseline}, 0};
    }
    return {};
}

}  // namespace manja::ui
