#pragma once
// Percussion hits, each written at `start` seconds with a linear `gain` and a `pan`.

#include <cstdint>

#include "platform/audio/synth/buffer.hpp"

namespace manja::audio::synth {

// The dhol's bass skin: a deep thump whose pitch drops.
void dhol_bass(Buffer& b, double start, float gain, float pan, std::uint32_t seed);
// The dhol's treble skin struck with a thin stick: a dry slap.
void dhol_treble(Buffer& b, double start, float gain, float pan, std::uint32_t seed);
// The small tabla's ringing stroke, tuned to `hz`.
void tabla_na(Buffer& b, double start, float hz, float gain, float pan, std::uint32_t seed);
// The large tabla's bass stroke, its pitch gliding up as the palm presses.
void tabla_ge(Buffer& b, double start, float gain, float pan);
void shaker(Buffer& b, double start, float gain, float pan, std::uint32_t seed);
void clap(Buffer& b, double start, float gain, float pan, std::uint32_t seed);
// A soft cymbal, rising (swell) into its peak at `start + length` or struck and decaying.
void cymbal(Buffer& b, double start, double length, float gain, bool swell, std::uint32_t seed);
void timpani(Buffer& b, double start, float hz, float gain);

}  // namespace manja::audio::synth
