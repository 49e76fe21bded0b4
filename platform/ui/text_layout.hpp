#pragma once
// Lays out a label: rich-text runs into glyphs on lines, with line breaks ("\n"), word wrap at
// the rect's width, and alignment in the rect. Positions are in the label's own units (canvas
// units, like its font size) with the origin at the rect's bottom-left corner and y up. Best fit
// (shrinking the size to fit) is not done: a label keeps the sizes it was given.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/font_face.hpp"
#include "platform/ui/rich_text.hpp"

namespace manja::ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Wrap breaks lines at the rect's width (between words, or inside a word too long for a line).
enum class HorizontalOverflow : std::uint8_t { Wrap, Overflow };
// Truncate drops the lines that do not fit the rect's height whole.
enum class VerticalOverflow : std::uint8_t { Truncate, Overflow };

struct TextStyle {
    float size = 36;
    Vec4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow vertical = VerticalOverflow::Overflow;
    float line_spacing = 1;
    bool rich_text = true;
};

struct LaidGlyph {
    int glyph = 0;   // index in the face
    float size = 0;  // em size
    Vec2 pen{0};     // pen on the baseline
    float advance = 0;
    Vec4 color{1};
    bool colored = false;      // a colour tag set `color`; else the label's own colour applies
    std::uint32_t source = 0;  // byte offset of its code point in the source text
    std::uint32_t line = 0;
    bool blank = false;  // whitespace: takes room, draws nothing
};

struct TextLine {
    std::uint32_t first = 0;  // glyph range
    std::uint32_t count = 0;
    float left = 0;   // x where the line starts
    float width = 0;  // without trailing spaces
    float top = 0;    // y of the line's top edge
    float height = 0;
    float baseline = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 extent{0};             // widest line, height of all lines
    std::vector<TextRun> runs;  // kept for reuse
};

// Lays out `text` in a rect of `rect_size`, reusing `out`'s storage.
void layout_text(const FontFace& face, std::string_view text, const TextStyle& style,
                 Vec2 rect_size, TextLayout& out);

// Where a caret before byte `source` of the text stands: the pen on that line's baseline, and
// the line's index. Past the end it stands after the last glyph.
struct CaretPlace {
    Vec2 pen{0};
    std::uint32_t line = 0;
};
CaretPlace caret_place(const TextLayout& layout, std::uint32_t source);

}  // namespace manja::ui
