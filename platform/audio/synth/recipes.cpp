/*
 * Lists every sound in one fixed table, tying its clip name to the function that makes it and to
 * whether it loops.
 */
#include "platform/audio/synth/recipes.hpp"

#include <array>

#include "platform/audio/clip_names.hpp"

namespace manja::audio::synth {

// Nothing is rendered here: the entries hold function pointers, and the caller supplies the name
// and seed. The flag has to agree with the maker, since a looping clip must join end to start.
std::span<const Recipe> recipes() {
    static constexpr auto kRecipes = std::to_array<Recipe>({
        {clips::kButtonClick, false, make_button_click},
        {clips::kAlert, false, make_alert},
        {clips::kPurchase, false, make_purchase},
        {clips::kCoinCollect, false, make_coin_collect},
        {clips::kLevelComplete, false, make_level_complete},
        {clips::kGameOver, false, make_game_over},
        {clips::kCheers[0], false, make_cheer_yay},
        {clips::kCheers[1], false, make_cheer_hey},
        {clips::kCheers[2], false, make_cheer_whoo},
        {clips::kCheers[3], false, make_cheer_chant},
        {clips::kKiteLost, false, make_kite_lost},
        {clips::kMenuMusic, true, make_menu_music},
        {clips::kPlayMusic[0], true, make_play_music_1},
        {clips::kPlayMusic[1], true, make_play_music_2},
        {clips::kPlayMusic[2], true, make_play_music_3},
        {clips::kObjectiveMusic, true, make_objective_music},
        {clips::kAmbience, true, make_ambience},
        {clips::kWind, true, make_wind},
        {clips::kBirds, true, make_birds},
    });
    // The table is static, so the returned span stays valid.
    return kRecipes;
}

}  // namespace manja::audio::synth
