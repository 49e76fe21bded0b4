#pragma once
// Pitched voices. Each writes one note into a buffer: `start` and `length` in seconds (the note
// is held for `length` and may ring a little past it where the instrument does), `gain` linear,
// `pan` -1 left .. 1 right.

#include <cstdint>

#include "platform/audio/synth/buffer.hpp"

namespace manja::audio::synth {

// A plucked string (Karplus-Strong): bright attack, natural decay; sitar-like when bright.
void pluck(Buffer& b, double start, double length, float hz, float gain, float pan,
           std::uint32_t seed, float brightness = 0.7f);
// A breathy flute with delayed vibrato.
void flute(Buffer& b, double start, double length, float hz, float gain, float pan,
           std::uint32_t seed);
// A struck bell: inharmonic partials, long ring.
void bell(Buffer& b, double start, double length, float hz, float gain, float pan);
// A wooden bar: short, warm, hollow.
void marimba(Buffer& b, double start, double length, float hz, float gain, float pan);
// A round plucked bass.
void bass(Buffer& b, double start, double length, float hz, float gain, float pan);
// A brass voice whose brightness opens with the attack.
void brass(Buffer& b, double start, double length, float hz, float gain, float pan);
// A buzzy horn whose filter opens and closes once per note ("wah"); `bend` semitones over the
// note (negative droops).
void wah_horn(Buffer& b, double start, double length, float hz, float gain, float pan,
              float bend = 0, float vibrato = 0);
// A game-like square tone (odd harmonics).
void square_blip(Buffer& b, double start, double length, float hz, float gain, float pan);
// A sustained drone of the tonic over the whole buffer. Its partials are tuned to whole cycles
// of `loop_seconds` so a loop of that length joins without a step.
void drone(Buffer& b, float hz, float gain, double loop_seconds);

}  // namespace manja::audio::synth
