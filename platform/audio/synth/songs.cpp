// The game's music: what each piece is, in the plan the song renderer plays.

#include "platform/audio/synth/recipes.hpp"
#include "platform/audio/synth/song.hpp"

namespace manja::audio::synth {

namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kBhairav{0, 1, 4, 5, 7, 8, 11};

}  // namespace

// Home screen: an unhurried flute over a drone and soft tabla.
ClipPtr make_menu_music(std::string name, std::uint64_t seed) {
    SongPlan p;
    p.bpm = 92;
    p.bars = 8;
    p.root = 74;  // D5
    p.scale = kLydian;
    p.chords = {0, 1, 0, 4, 5, 1, 0, 0};
    p.lead = Voice::Flute;
    p.accompaniment = Voice::Pluck;
    p.drone = true;
    p.groove = Groove::TablaSoft;
    p.swing = 0.12f;
    return render_song(std::move(name), p, seed);
}

// Play area: a bright plucked tune on a dhol dance beat.
ClipPtr make_play_music_1(std::string name, std::uint64_t seed) {
    SongPlan p;
    p.bpm = 124;
    p.bars = 8;
    p.root = 67;  // G4
    p.scale = kMixolydian;
    p.chords = {0, 6, 0, 4, 3, 6, 0, 4};
    p.lead = Voice::Pluck;
    p.accompaniment = Voice::Marimba;
    p.groove = Groove::Bhangra;
    p.swing = 0.2f;
    return render_song(std::move(name), p, seed);
}

// Play area: a minor flute tune over a clapping circle dance.
ClipPtr make_play_music_2(std::string name, std::uint64_t seed) {
    SongPlan p;
    p.bpm = 132;
    p.bars = 8;
    p.root = 69;  // A4
    p.scale = kDorian;
    p.chords = {0, 3, 0, 6, 5, 3, 0, 4};
    p.lead = Voice::Flute;
    p.accompaniment = Voice::Pluck;
    p.groove = Groove::Garba;
    p.swing = 0.1f;
    return render_song(std::move(name), p, seed);
}

// Play area: a wooden tune over quick tabla.
ClipPtr make_play_music_3(std::string name, std::uint64_t seed) {
    SongPlan p;
    p.bpm = 112;
    p.bars = 8;
    p.root = 72;  // C5
    p.scale = kMajor;
    p.chords = {0, 5, 0, 4, 3, 5, 0, 4};
    p.lead = Voice::Marimba;
    p.accompaniment = Voice::Pluck;
    p.drone = true;
    p.groove = Groove::TablaFast;
    p.swing = 0.15f;
    return render_song(std::move(name), p, seed);
}

// The level's objective: bells climbing over a ticking pulse, waiting for the start.
ClipPtr make_objective_music(std::string name, std::uint64_t seed) {
    SongPlan p;
    p.bpm = 104;
    p.bars = 4;
    p.root = 76;  // E5
    p.scale = kBhairav;
    p.chords = {0, 1, 5, 0, 0, 0, 0, 0};
    p.lead = Voice::None;
    p.accompaniment = Voice::Bell;
    p.arpeggio_ostinato = true;
    p.drone = true;
    p.groove = Groove::Pulse;
    return render_song(std::move(name), p, seed);
}

}  // namespace manja::audio::synth
