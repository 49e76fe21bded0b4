#pragma once
// People: single shouts shaped by vowel formants, the far roar of many, whistles.

#include <cstdint>

#include "platform/audio/synth/buffer.hpp"

namespace manja::audio::synth {

struct Vowel {
    float f1, f2, f3;  // formant centres, Hz
};
inline constexpr Vowel kVowelAh{760, 1250, 2600};
inline constexpr Vowel kVowelAy{620, 1750, 2600};
inline constexpr Vowel kVowelEe{320, 2300, 3000};
inline constexpr Vowel kVowelOh{520, 880, 2500};
inline constexpr Vowel kVowelOo{360, 780, 2300};
inline constexpr Vowel kVowelAw{640, 960, 2450};

// One person's voiced shout: the pitch glides from `pitch_from` to `pitch_to` over `glide`
// seconds (a cheer rises, a groan falls) while the vowel moves from `from` to `to`.
struct Shout {
    double start = 0;
    double length = 1;
    float pitch_from = 200;
    float pitch_to = 260;
    float glide = 0.3f;
    Vowel from = kVowelAh;
    Vowel to = kVowelAh;
    float breath = 0.3f;  // 0 clear voice .. 1 whisper
    float gain = 1;
    float pan = 0;
    std::uint32_t seed = 1;
};
void shout(Buffer& b, const Shout& s);

// Many voices far off: a noise band around a centre that glides from `centre_from` to
// `centre_to`, fluttering like syllables, swelling in over `attack` and dying over `release`.
struct Roar {
    double start = 0;
    double length = 2;
    float centre_from = 600;
    float centre_to = 900;
    float attack = 0.15f;
    float release = 0.8f;
    float flutter = 0.5f;  // 0 steady .. 1 choppy
    float gain = 1;
    std::uint32_t seed = 1;
};
void roar(Buffer& b, const Roar& r);

// A whistled note gliding from `from_hz` to `to_hz`, with vibrato.
void whistle(Buffer& b, double start, double length, float from_hz, float to_hz, float gain,
             float pan, std::uint32_t seed);

}  // namespace manja::audio::synth
