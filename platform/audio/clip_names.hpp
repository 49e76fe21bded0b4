#pragma once
// The names the clip library hands its sounds out by.

#include <array>
#include <string_view>

namespace manja::audio::clips {

inline constexpr std::string_view kButtonClick = "button_click";
inline constexpr std::string_view kAlert = "alert";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kCoinCollect = "coin_collect";
inline constexpr std::string_view kLevelComplete = "level_complete";
inline constexpr std::string_view kGameOver = "game_over";
// Cheers when the player cuts a kite; one is drawn at random each time.
inline constexpr std::array<std::string_view, 4> kCheers{"cheer_1", "cheer_2", "cheer_3",
                                                         "cheer_4"};
// When the player's own kite is cut.
inline constexpr std::string_view kKiteLost = "kite_lost";
// Loops.
inline constexpr std::string_view kMenuMusic = "menu_music";
inline constexpr std::array<std::string_view, 3> kPlayMusic{"play_music_1", "play_music_2",
                                                            "play_music_3"};
inline constexpr std::string_view kObjectiveMusic = "objective_music";
inline constexpr std::string_view kAmbience = "ambience";
inline constexpr std::string_view kWind = "wind";
inline constexpr std::string_view kBirds = "birds";

}  // namespace manja::audio::clips
