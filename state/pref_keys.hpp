#pragma once
// Composed preference keys: plain concatenation of literal parts and decimal numbers.

#include <string>
#include <string_view>

namespace manja::state {

inline std::string kite_buy_key(int kite, int mode) {
    return "KITE_" + std::to_string(kite) + "_MODE_" + std::to_string(mode) + "_BUY";
}
inline std::string reel_buy_key(int reel, int mode) {
    return "REEL_" + std::to_string(reel) + "_MODE_" + std::to_string(mode) + "_BUY";
}
inline std::string selected_kite_key(int mode) {
    return "Selected_Kite_MODE_" + std::to_string(mode);
}
inline std::string selected_reel_key(int mode) {
    return "Selected_Reel_MODE_" + std::to_string(mode);
}
inline std::string match_result_key(int slot) {
    return "MATCH_RESULT_" + std::to_string(slot);
}
// Saved layout of a movable control button: suffix "X", "Y", "S", "XDefault", ...
inline std::string button_key(std::string_view button, std::string_view suffix) {
    return std::string(button) + std::string(suffix);
}

// Kites and reels per regional mode in the shop.
inline constexpr int kShopItems = 15;
inline constexpr int kModes = 2;
inline constexpr int kStartingCoins = 500;

}  // namespace manja::state
