#pragma once
// UTF-8 code points, as the game's texts (Portuguese accents) and typed text carry them.

#include <cstddef>
#include <string>
#include <string_view>

namespace manja::ui {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it. A malformed or cut-off
// sequence gives U+FFFD and moves one byte, so any input makes progress.
char32_t decode_utf8(std::string_view s, std::size_t& pos);

// Appends `cp` encoded as UTF-8; values outside Unicode become U+FFFD.
void append_utf8(std::string& out, char32_t cp);

// Number of code points.
std::size_t utf8_length(std::string_view s);

// Byte offset of the code point before / after the one at `pos` (clamped to the string).
std::size_t utf8_prev(std::string_view s, std::size_t pos);
std::size_t utf8_next(std::string_view s, std::size_t pos);

}  // namespace manja::ui
