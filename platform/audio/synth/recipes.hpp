#pragma once
// Every sound the game makes, each from its seed alone.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace manja::audio::synth {

using MakeClip = ClipPtr (*)(std::string name, std::uint64_t seed);

struct Recipe {
    std::string_view name;
    bool loops;  // meant to be played looping; made so its end joins its start
    MakeClip make;
};

std::span<const Recipe> recipes();

// Effects (effects.cpp).
ClipPtr make_button_click(std::string name, std::uint64_t seed);
ClipPtr make_alert(std::string name, std::uint64_t seed);
ClipPtr make_purchase(std::string name, std::uint64_t seed);
ClipPtr make_coin_collect(std::string name, std::uint64_t seed);
ClipPtr make_level_complete(std::string name, std::uint64_t seed);
ClipPtr make_game_over(std::string name, std::uint64_t seed);
ClipPtr make_kite_lost(std::string name, std::uint64_t seed);
// Crowd cheers (cheers.cpp): "yaaay", "hey! hey!", "whoo" with whistles, "kai po che".
ClipPtr make_cheer_yay(std::string name, std::uint64_t seed);
ClipPtr make_cheer_hey(std::string name, std::uint64_t seed);
ClipPtr make_cheer_whoo(std::string name, std::uint64_t seed);
ClipPtr make_cheer_chant(std::string name, std::uint64_t seed);
// Loops (songs.cpp, nature.cpp).
ClipPtr make_menu_music(std::string name, std::uint64_t seed);
ClipPtr make_play_music_1(std::string name, std::uint64_t seed);
ClipPtr make_play_music_2(std::string name, std::uint64_t seed);
ClipPtr make_play_music_3(std::string name, std::uint64_t seed);
ClipPtr make_objective_music(std::string name, std::uint64_t seed);
ClipPtr make_ambience(std::string name, std::uint64_t seed);
ClipPtr make_wind(std::string name, std::uint64_t seed);
ClipPtr make_birds(std::string name, std::uint64_t seed);

}  // namespace manja::audio::synth
