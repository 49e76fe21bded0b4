// Rooftop crowds cheering a cut: many voices whose pitch rises, over a swelling roar.

#include "platform/audio/synth/buffer.hpp"
#include "platform/audio/synth/drums.hpp"
#include "platform/audio/synth/recipes.hpp"
#include "platform/audio/synth/synth_random.hpp"
#include "platform/audio/synth/voices.hpp"

namespace manja::audio::synth {

namespace {

struct Call {
    double start;
    double length;
    int voices;
    Vowel from, to;
    float rise_min, rise_max;  // end pitch over start pitch
    float glide;
    float spread;  // seconds over which the voices join in
    float gain;
    float high_voices = 0.65f;  // share of women's and children's voices
};

// Each voice is a separate shout with its own random timing, pitch, loudness and place, so the
// group does not sound like one voice copied. The random source is shared with the caller, so an
// added or moved draw changes what follows.
void call(Buffer& b, SynthRandom& rnd, const Call& c) {
    for (int i = 0; i < c.voices; ++i) {
        Shout s;
        s.start = c.start + rnd.range(0.0f, c.spread);
        s.length = c.length * rnd.range(0.8f, 1.1f);
        // Two separate pitch ranges, chosen by the share of high voices; with 0.65, about two
        // thirds start between 230 and 400 Hz.
        s.pitch_from =
            rnd.chance(c.high_voices) ? rnd.range(230.0f, 400.0f) : rnd.range(115.0f, 180.0f);
        // The rise is a ratio, so low and high voices climb by like intervals: 300 Hz with 1.3 to
        // 1.6 ends at 390 to 480 Hz.
        s.pitch_to = s.pitch_from * rnd.range(c.rise_min, c.rise_max);
        s.glide = c.glide * rnd.range(0.8f, 1.2f);
        s.from = c.from;
        s.to = c.to;
        s.breath = rnd.range(0.2f, 0.45f);
        s.gain = c.gain * rnd.range(0.6f, 1.0f);
        s.pan = rnd.range(-0.8f, 0.8f);
        s.seed = static_cast<std::uint32_t>(rnd.next());
        shout(b, s);
    }
}

void crowd(Buffer& b, SynthRandom& rnd, double start, double length, float from, float to,
           float gain) {
    Roar r;
    r.start = start;
    r.length = length;
    r.centre_from = from;
    r.centre_to = to;
    r.attack = 0.12f;
    r.release = static_cast<float>(length) * 0.5f;
    r.flutter = 0.5f;
    r.gain = gain;
    r.seed = static_cast<std::uint32_t>(rnd.next());
    roar(b, r);
}

void claps(Buffer& b, SynthRandom& rnd, double from, double to, int count) {
    for (int i = 0; i < count; ++i) {
        clap(b, rnd.range(static_cast<float>(from), static_cast<float>(to)),
             rnd.range(0.12f, 0.25f), rnd.range(-0.8f, 0.8f),
             static_cast<std::uint32_t>(rnd.next()));
    }
}

// A consonant: a short noise burst in a band.
void burst(Buffer& b, double start, double length, float centre, float gain, float pan,
           std::uint32_t seed) {
    Noise noise(seed);
    Svf bp;
    bp.set(centre, 1.5f);
    // The time constant is 40% of the length, so the noise is down to about 8% when the burst
    // ends.
    Decay env(static_cast<float>(length) * 0.4f);
    render(
        b, start, length, gain, pan, [&] { return bp.band(noise()) * env.next(); }, 0.001f);
}

}  // namespace

ClipPtr make_cheer_yay(std::string name, std::uint64_t seed) {
    SynthRandom rnd(seed);
    Buffer b(1.9, 2);
    crowd(b, rnd, 0.0, 1.9, 500, 1100, 0.6f);
    call(b, rnd, {0.02, 1.5, 9, kVowelEe, kVowelAy, 1.3f, 1.6f, 0.35f, 0.15f, 0.3f, 0.65f});
    whistle(b, 0.25, 0.8, 1900.0f, 2700.0f, 0.15f, 0.5f, static_cast<std::uint32_t>(rnd.next()));
    // The gains above only set the balance; this sets the final level, and must come before
    // to_clip, which clamps at 1.0.
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

ClipPtr make_cheer_hey(std::string name, std::uint64_t seed) {
    SynthRandom rnd(seed);
    Buffer b(2.3, 2);
    crowd(b, rnd, 0.0, 2.3, 600, 1000, 0.4f);
    // A shout here lasts at most 0.55 s and joins within 0.05 s, so the first group is over by 0.6
    // s and the second by 1.35 s, leaving a gap before the next at 0.75 and 1.4 s.
    call(b, rnd, {0.0, 0.5, 8, kVowelAy, kVowelEe, 1.15f, 1.3f, 0.12f, 0.05f, 0.3f, 0.4f});
    call(b, rnd, {0.75, 0.5, 8, kVowelAy, kVowelEe, 1.2f, 1.35f, 0.12f, 0.05f, 0.3f, 0.4f});
    call(b, rnd, {1.4, 0.85, 9, kVowelAy, kVowelEe, 1.3f, 1.5f, 0.25f, 0.06f, 0.32f, 0.5f});
    claps(b, rnd, 0.1, 2.0, 16);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

ClipPtr make_cheer_whoo(std::string name, std::uint64_t seed) {
    SynthRandom rnd(seed);
    Buffer b(2.1, 2);
    crowd(b, rnd, 0.0, 2.1, 450, 950, 0.5f);
    call(b, rnd, {0.0, 1.7, 10, kVowelOo, kVowelOh, 1.4f, 1.8f, 0.5f, 0.2f, 0.28f, 0.8f});
    // The two whistles sit on opposite sides and take turns: this one ends at 0.75 s, the next
    // starts at 0.8 s.
    whistle(b, 0.15, 0.6, 1700.0f, 2500.0f, 0.14f, -0.5f, static_cast<std::uint32_t>(rnd.next()));
    whistle(b, 0.8, 0.9, 2000.0f, 2900.0f, 0.12f, 0.6f, static_cast<std::uint32_t>(rnd.next()));
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// The rooftop call for a cut kite, three syllables and a long rising last one.
ClipPtr make_cheer_chant(std::string name, std::uint64_t seed) {
    SynthRandom rnd(seed);
    Buffer b(2.5, 2);
    constexpr int kVoices = 8;
    for (int v = 0; v < kVoices; ++v) {
        // Lag, pan, pitch and gain are drawn once per voice, outside the syllables, so the whole
        // call seems to come from one person.
        const float lag = rnd.range(0.0f, 0.05f);
        const float pan = rnd.range(-0.8f, 0.8f);
        const float pitch =
            rnd.chance(0.5f) ? rnd.range(230.0f, 360.0f) : rnd.range(120.0f, 170.0f);
        const float g = rnd.range(0.2f, 0.3f);
        auto syllable = [&](double at, double len, Vowel from, Vowel to, float rise, float glide) {
            Shout s;
            s.start = at + lag;
            s.length = len;
            s.pitch_from = pitch;
            s.pitch_to = pitch * rise;
            s.glide = glide;
            s.from = from;
            s.to = to;
            s.breath = 0.3f;
            s.gain = g;
            s.pan = pan;
            s.seed = static_cast<std::uint32_t>(rnd.next());
            shout(b, s);
        };
        // One draw seeds the voice's three bursts, as n, n + 1 and n + 2, while each syllable
        // draws its own seed.
        const auto n = static_cast<std::uint32_t>(rnd.next());
        burst(b, 0.0 + lag, 0.02, 1800.0f, g * 1.2f, pan, n);       // k
        syllable(0.02, 0.24, kVowelAh, kVowelEe, 1.1f, 0.2f);       // ai
        // The burst ends at 0.315 s, just where its vowel starts. Bursts need the lag added here,
        // since syllable adds it only to its own shouts.
        burst(b, 0.30 + lag, 0.015, 500.0f, g * 1.5f, pan, n + 1);  // p
        syllable(0.315, 0.22, kVowelOh, kVowelOo, 1.05f, 0.2f);     // o
        burst(b, 0.56 + lag, 0.07, 3800.0f, g, pan, n + 2);         // ch
        syllable(0.62, 1.5, kVowelAy, kVowelAy, 1.4f, 0.45f);       // e, held and rising
    }
    // Comes in shortly before the held syllable and lasts to the end of the buffer.
    crowd(b, rnd, 0.5, 2.0, 550, 1150, 0.45f);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

}  // namespace manja::audio::synth
