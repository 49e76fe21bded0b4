#pragma once
// A frame size written as "WxH" (window and offscreen sizes on command lines).

#include <optional>
#include <string_view>

namespace manja::render {

struct FrameSize {
    int width = 0;
    int height = 0;
};

// Both sides whole numbers within [min_side, max_side]; empty otherwise.
std::optional<FrameSize> parse_frame_size(std::string_view text, int min_side = 1,
                                          int max_side = 16384);

}  // namespace manja::render
