#pragma once
// One finger on the screen as the game sees it during a frame.

#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"

namespace manja {

using TouchId = std::int64_t;

// The mouse's left button acts as this finger, so desktop play works like a phone.
inline constexpr TouchId kMouseTouchId = -1;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchId id = 0;
    Vec2 position{0, 0};        // screen pixels, origin bottom-left, y up
    Vec2 delta_position{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tap_count = 1;  // 2 for the second tap of a double tap, and so on
};

constexpr std::string_view phase_name(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "";
}

}  // namespace manja
