#pragma once
// The keys the game reads. The back key of a phone arrives as Escape, like on the desktop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace manja {

enum class Key : std::uint8_t {
    Up,
    Down,
    Left,
    Right,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

constexpr std::size_t key_index(Key k) {
    return static_cast<std::size_t>(k);
}

// Lower-case names as the headless driver writes them: "up", "escape", "a", "7", "f11".
// Case does not matter; unknown names give nothing.
std::optional<Key> key_from_name(std::string_view name);
// The name key_from_name accepts; empty for Key::Count or a value out of range.
std::string_view key_name(Key key);

}  // namespace manja
