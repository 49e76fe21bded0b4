/*
 * Parses a width and height around the first 'x' and rejects anything but two whole numbers in
 * range.
 */
#include "platform/render/frame_size.hpp"

#include <charconv>

namespace manja::render {

std::optional<FrameSize> parse_frame_size(std::string_view text, int min_side, int max_side) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto whole = [&](std::string_view s, int& out) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // Parsing must reach the end of the text: "640x480x2" leaves "480x2" for the height, which
        // stops early and fails.
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() &&
               out >= min_side && out <= max_side;
    };
    FrameSize size;
    if (!whole(text.substr(0, x), size.width) || !whole(text.substr(x + 1), size.height)) {
        return std::nullopt;
    }
    return size;
}

}  // namespace manja::render
