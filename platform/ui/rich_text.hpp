#pragma once
// Rich-text markup of the game's labels: "<size=N>...</size>" (a font size in canvas units) and
// "<color=NAME>" / "<color=#RRGGBB>" / "<color=#RRGGBBAA>" ... "</color>", nested in any order,
// e.g. "1000<size=40> MTR</size>". Anything else in angle brackets, a tag with a bad value and a
// closing tag with nothing open stay in the text as written. A tag still open at the end applies
// to the end.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace manja::ui {

// A stretch of visible text with one style; `begin`/`end` are byte offsets into the source.
struct TextRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float size = 0;        // the base size unless a size tag is open
    Vec4 color{1};         // the base colour unless a colour tag is open
    bool sized = false;    // a size tag set `size`
    bool colored = false;  // a colour tag set `color`
};

// Splits `text` into runs, reusing `out` (cleared first). With `rich` off the whole text is one
// run.
void parse_rich_text(std::string_view text, float base_size, Vec4 base_color, bool rich,
                     std::vector<TextRun>& out);

}  // namespace manja::ui
