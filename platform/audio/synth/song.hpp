#pragma once
// A short loopable piece: a plan (tempo, key, chords, instruments, groove) turned into a melody,
// a bass line, an accompaniment and drums, all written within one loop so it repeats cleanly.

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace manja::audio::synth {

enum class Voice { None, Flute, Pluck, Bell, Marimba };
enum class Groove { TablaSoft, TablaFast, Bhangra, Garba, Pulse };

struct SongPlan {
    float bpm = 120;
    int bars = 8;                                    // 4 or 8
    int root = 62;                                   // MIDI note of the melody's tonic
    std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};  // semitones of the mode
    std::array<int, 8> chords{};                     // scale degree of each bar's chord
    Voice lead = Voice::Flute;
    Voice accompaniment = Voice::Pluck;
    bool arpeggio_ostinato = false;  // the accompaniment runs in sixteenths and climbs
    bool drone = false;
    Groove groove = Groove::TablaSoft;
    float swing = 0;  // 0 straight .. 0.3 lilting
};

double song_length(const SongPlan& plan);
ClipPtr render_song(std::string name, const SongPlan& plan, std::uint64_t seed);

}  // namespace manja::audio::synth
