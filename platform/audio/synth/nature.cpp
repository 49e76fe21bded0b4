// The air around the roofs: wind, birds, and the far bustle of people on other roofs.

#include <vector>

#include "platform/audio/synth/buffer.hpp"
#include "platform/audio/synth/recipes.hpp"
#include "platform/audio/synth/synth_random.hpp"
#include "platform/audio/synth/voices.hpp"

namespace manja::audio::synth {

namespace {

constexpr double kCrossfade = 1.0;

// A slow wandering value in 0..1: a few sines of unrelated periods.
struct Gusts {
    std::array<float, 3> rate;
    std::array<float, 3> offset;
    float at(float t) const {
        float g = 0.5f;
        g += 0.25f * std::sin(2 * kPi * (rate[0] * t + offset[0]));
        g += 0.15f * std::sin(2 * kPi * (rate[1] * t + offset[1]));
        g += 0.10f * std::sin(2 * kPi * (rate[2] * t + offset[2]));
        return std::clamp(g, 0.0f, 1.0f);
    }
};

// One bird syllable: a quick sine sweep, optionally trilled.
void chirp(Buffer& b, double start, double length, float from_hz, float to_hz, float gain,
           float pan, float trill_hz = 0) {
    Phase ph, tr;
    const auto len = static_cast<float>(length);
    std::size_t i = 0;
    render(b, start, length, gain, pan, [&] {
        const float u = static_cast<float>(i++) / kRate / len;
        const float window = std::sin(kPi * u);
        float f = lerp(from_hz, to_hz, u);
        float am = 1;
        if (trill_hz > 0) {
            const float x = sin_cycles(tr.next(trill_hz));
            f *= 1.0f + 0.04f * x;
            am = 0.55f + 0.45f * x;
        }
        return sin_cycles(ph.next(f)) * window * window * am;
    });
}

// Calls of three kinds of bird; returns how long the call lasts.
double bird_call(Buffer& b, SynthRandom& rnd, double at, float gain, float pan) {
    switch (rnd.below(4)) {
        case 0: {  // sparrow: a burst of falling chirps
            const int n = 3 + rnd.below(4);
            const float top = rnd.range(4800.0f, 6200.0f);
            for (int k = 0; k < n; ++k) {
                chirp(b, at + 0.09 * k, rnd.range(0.04f, 0.06f), top, top * 0.65f, gain, pan);
            }
            return 0.09 * n;
        }
        case 1: {  // a trill
            const float f = rnd.range(3800.0f, 4600.0f);
            chirp(b, at, 0.6, f, f * 1.05f, gain * 0.7f, pan, rnd.range(22.0f, 30.0f));
            return 0.6;
        }
        case 2: {  // "tee-oo", a falling two-note whistle
            const float f = rnd.range(2600.0f, 3100.0f);
            chirp(b, at, 0.16, f, f * 1.05f, gain * 0.8f, pan);
            chirp(b, at + 0.2, 0.22, f * 0.8f, f * 0.72f, gain * 0.8f, pan);
            return 0.42;
        }
        default: {  // a dove on the ledge: two low hoots
            const float f = rnd.range(420.0f, 520.0f);
            chirp(b, at, 0.28, f, f * 0.94f, gain * 0.9f, pan);
            chirp(b, at + 0.4, 0.5, f * 1.02f, f * 0.9f, gain * 0.9f, pan);
            return 0.9;
        }
    }
}

}  // namespace

// Gusting air: a noise band that opens with each gust, and a thin whistle over the edges.
ClipPtr make_wind(std::string name, std::uint64_t seed) {
    constexpr double kLoop = 8.0;
    SynthRandom rnd(seed);
    Buffer b(kLoop + kCrossfade, 2);
    const Gusts gusts{{rnd.range(0.09f, 0.13f), rnd.range(0.21f, 0.29f), rnd.range(0.5f, 0.7f)},
                      {rnd.uniform(), rnd.uniform(), rnd.uniform()}};
    for (int ch = 0; ch < 2; ++ch) {
        Noise noise(static_cast<std::uint32_t>(rnd.next()));
        OnePoleLowpass pink;
        pink.set(900.0f);
        Svf body, edge;
        const float lag = ch * 0.35f;  // the right ear hears each gust a little later
        float g = 0;
        for (std::size_t i = 0; i < b.frames(); ++i) {
            if (i % 32 == 0) {
                // Gusts are slow: following them every 32 samples is smooth enough.
                g = gusts.at(static_cast<float>(i) / kRate - lag);
                body.set(250.0f + 800.0f * g, 0.8f);
                edge.set(550.0f + 600.0f * g, 16.0f);
            }
            const float x = pink.process(noise()) * 3.0f;
            const float v = (0.3f + 0.7f * g) * body.band(x) + 0.35f * g * g * edge.band(x);
            b.add(i, ch == 0 ? v : 0.0f, ch == 1 ? v : 0.0f);
        }
    }
    b.make_loop(kLoop);
    b.normalize(0.8f);
    return b.to_clip(std::move(name));
}

// Birds calling here and there, near and far, none across the loop's seam.
ClipPtr make_birds(std::string name, std::uint64_t seed) {
    constexpr double kLoop = 10.0;
    SynthRandom rnd(seed);
    Buffer b(kLoop, 2);
    double at = rnd.range(0.1f, 0.4f);
    while (at < kLoop - 1.2) {
        const float gain = rnd.range(0.25f, 1.0f);
        at += bird_call(b, rnd, at, gain, rnd.range(-0.9f, 0.9f)) + rnd.range(0.25f, 1.1f);
    }
    b.normalize(0.8f);
    return b.to_clip(std::move(name));
}

// Far-off rooftops: a murmur of many people, scattered syllables, the odd shout, the city low
// underneath.
ClipPtr make_ambience(std::string name, std::uint64_t seed) {
    constexpr double kLoop = 12.0;
    SynthRandom rnd(seed);
    Buffer b(kLoop + kCrossfade, 2);
    Roar murmur;
    murmur.length = b.seconds();
    murmur.centre_from = 480;
    murmur.centre_to = 560;
    murmur.attack = 0.001f;
    murmur.release = 0.001f;
    murmur.flutter = 0.8f;
    murmur.gain = 0.35f;
    murmur.seed = static_cast<std::uint32_t>(rnd.next());
    roar(b, murmur);
    static constexpr std::array<Vowel, 6> kVowels{kVowelAh, kVowelAy, kVowelEe,
                                                  kVowelOh, kVowelOo, kVowelAw};
    for (int i = 0; i < 45; ++i) {
        Shout s;
        s.start = rnd.range(0.0f, static_cast<float>(b.seconds()) - 0.4f);
        s.length = rnd.range(0.12f, 0.35f);
        s.pitch_from = rnd.chance(0.6f) ? rnd.range(220.0f, 400.0f) : rnd.range(110.0f, 170.0f);
        s.pitch_to = s.pitch_from * rnd.range(0.85f, 1.2f);
        s.glide = static_cast<float>(s.length);
        s.from = kVowels[static_cast<std::size_t>(rnd.below(6))];
        s.to = kVowels[static_cast<std::size_t>(rnd.below(6))];
        s.breath = 0.4f;
        s.gain = rnd.range(0.04f, 0.12f);
        s.pan = rnd.range(-1.0f, 1.0f);
        s.seed = static_cast<std::uint32_t>(rnd.next());
        shout(b, s);
    }
    for (int i = 0; i < 3; ++i) {  // someone far away cheers a cut of their own
        Shout s;
        s.start = 1.0 + i * 3.7 + rnd.range(0.0f, 1.5f);
        s.length = rnd.range(0.5f, 0.8f);
        s.pitch_from = rnd.range(240.0f, 340.0f);
        s.pitch_to = s.pitch_from * 1.4f;
        s.glide = 0.3f;
        s.from = kVowelOh;
        s.to = kVowelAy;
        s.breath = 0.35f;
        s.gain = 0.12f;
        s.pan = rnd.range(-0.9f, 0.9f);
        s.seed = static_cast<std::uint32_t>(rnd.next());
        shout(b, s);
    }
    Noise rumble(static_cast<std::uint32_t>(rnd.next()));
    OnePoleLowpass lp1, lp2;
    lp1.set(160.0f);
    lp2.set(160.0f);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const float v = lp2.process(lp1.process(rumble())) * 1.2f;
        b.add(i, v, v);
    }
    b.make_loop(kLoop);
    b.normalize(0.8f);
    return b.to_clip(std::move(name));
}

}  // namespace manja::audio::synth
