// Interface and result sounds.

#include "platform/audio/synth/buffer.hpp"
#include "platform/audio/synth/drums.hpp"
#include "platform/audio/synth/instruments.hpp"
#include "platform/audio/synth/recipes.hpp"
#include "platform/audio/synth/synth_random.hpp"
#include "platform/audio/synth/voices.hpp"

namespace manja::audio::synth {

namespace {

std::uint32_t seed32(std::uint64_t seed, std::uint32_t salt) {
    return static_cast<std::uint32_t>(SynthRandom(seed ^ salt).next());
}

}  // namespace

// A crisp, short tick: a falling blip with a bright edge.
ClipPtr make_button_click(std::string name, std::uint64_t seed) {
    Buffer b(0.07, 1);
    Phase ph;
    Decay amp(0.010f), drop(0.008f);
    render(
        b, 0, 0.07, 1.0f, 0,
        [&] { return sin_cycles(ph.next(950.0f + 900.0f * drop.next())) * amp.next(); }, 0.0005f);
    Noise noise(seed32(seed, 1));
    Svf hp;
    hp.set(3500.0f, 0.7f);
    Decay edge(0.0025f);
    render(
        b, 0, 0.03, 0.6f, 0, [&] { return hp.process(noise()).high * edge.next(); }, 0.0002f);
    b.normalize(0.8f);
    return b.to_clip(std::move(name));
}

// A two-note rising chime, as a dialog opens.
ClipPtr make_alert(std::string name, std::uint64_t) {
    Buffer b(0.7, 1);
    bell(b, 0.0, 0.45, 784.0f, 0.8f, 0);    // G5
    bell(b, 0.12, 0.55, 1175.0f, 0.8f, 0);  // D6
    square_blip(b, 0.12, 0.2, 587.0f, 0.12f, 0);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// The till: a drawer's clunk, then two metallic rings with a rattle of coins.
ClipPtr make_purchase(std::string name, std::uint64_t seed) {
    Buffer b(0.85, 1);
    Phase thump;
    Decay thump_env(0.05f);
    render(
        b, 0, 0.2, 0.7f, 0, [&] { return sin_cycles(thump.next(140.0f)) * thump_env.next(); },
        0.0005f);
    Noise noise(seed32(seed, 2));
    OnePoleLowpass lp;
    lp.set(700.0f);
    Decay clunk(0.02f);
    render(
        b, 0, 0.1, 1.5f, 0, [&] { return lp.process(noise()) * clunk.next(); }, 0.0005f);
    bell(b, 0.05, 0.7, 1568.0f, 0.55f, 0);   // G6
    bell(b, 0.05, 0.6, 2093.0f, 0.4f, 0);    // C7
    bell(b, 0.14, 0.65, 2637.0f, 0.45f, 0);  // E7
    Svf rattle_bp;
    rattle_bp.set(6500.0f, 3.0f);
    Phase trem;
    Decay rattle(0.12f);
    render(b, 0.05, 0.45, 0.5f, 0, [&] {
        return rattle_bp.band(noise()) * rattle.next() *
               (0.5f + 0.5f * sin_cycles(trem.next(32.0f)));
    });
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// The classic two-note coin, with a sparkle.
ClipPtr make_coin_collect(std::string name, std::uint64_t) {
    Buffer b(0.55, 1);
    square_blip(b, 0.0, 0.09, 988.0f, 0.6f, 0);    // B5
    square_blip(b, 0.08, 0.45, 1319.0f, 0.6f, 0);  // E6
    bell(b, 0.08, 0.4, 2637.0f, 0.2f, 0);
    bell(b, 0.16, 0.35, 3136.0f, 0.12f, 0);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// A brass fanfare: a rising arpeggio that lands on a held major chord with drum and cymbal.
ClipPtr make_level_complete(std::string name, std::uint64_t seed) {
    Buffer b(2.6, 2);
    const float c5 = 523.25f, e5 = 659.25f, g5 = 783.99f, c6 = 1046.5f;
    brass(b, 0.00, 0.14, c5, 0.5f, -0.1f);
    brass(b, 0.13, 0.14, e5, 0.5f, 0.0f);
    brass(b, 0.26, 0.14, g5, 0.5f, 0.1f);
    brass(b, 0.39, 0.24, c6, 0.5f, 0.0f);
    brass(b, 0.64, 0.12, g5, 0.45f, 0.1f);
    brass(b, 0.76, 1.7, c6, 0.5f, 0.0f);
    brass(b, 0.76, 1.7, g5, 0.3f, 0.3f);
    brass(b, 0.76, 1.7, e5, 0.3f, -0.3f);
    brass(b, 0.76, 1.7, c5, 0.3f, 0.0f);
    timpani(b, 0.76, 130.8f, 0.5f);
    cymbal(b, 0.30, 0.46, 0.12f, true, seed32(seed, 3));
    cymbal(b, 0.76, 1.8, 0.18f, false, seed32(seed, 4));
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// The sad horn: three falling notes and a long drooping one, wah-wah-wah-waaah.
ClipPtr make_game_over(std::string name, std::uint64_t) {
    Buffer b(2.65, 1);
    wah_horn(b, 0.00, 0.42, 392.0f, 0.7f, 0);                // G4
    wah_horn(b, 0.45, 0.42, 370.0f, 0.7f, 0);                // F#4
    wah_horn(b, 0.90, 0.42, 349.2f, 0.7f, 0);                // F4
    wah_horn(b, 1.35, 1.25, 329.6f, 0.75f, 0, -0.6f, 0.5f);  // E4, drooping, shaking
    timpani(b, 1.35, 82.4f, 0.25f);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

// The string snaps, the kite falls away (a sliding whistle) and the roof groans "aww".
ClipPtr make_kite_lost(std::string name, std::uint64_t seed) {
    Buffer b(1.9, 2);
    SynthRandom rnd(seed);
    pluck(b, 0.0, 0.06, 1180.0f, 0.5f, 0.2f, seed32(seed, 5), 1.0f);
    whistle(b, 0.04, 1.3, 1400.0f, 240.0f, 0.45f, 0.1f, seed32(seed, 6));
    for (int i = 0; i < 6; ++i) {
        Shout s;
        s.start = 0.15 + rnd.range(0.0f, 0.15f);
        s.length = rnd.range(1.1f, 1.5f);
        s.pitch_from = rnd.range(220.0f, 340.0f);
        s.pitch_to = s.pitch_from * rnd.range(0.62f, 0.75f);
        s.glide = rnd.range(0.8f, 1.1f);
        s.from = kVowelAh;
        s.to = kVowelAw;
        s.breath = 0.35f;
        s.gain = rnd.range(0.2f, 0.3f);
        s.pan = rnd.range(-0.7f, 0.7f);
        s.seed = static_cast<std::uint32_t>(rnd.next());
        shout(b, s);
    }
    Roar r;
    r.start = 0.15;
    r.length = 1.6;
    r.centre_from = 750;
    r.centre_to = 420;
    r.attack = 0.2f;
    r.release = 0.9f;
    r.gain = 0.35f;
    r.seed = seed32(seed, 7);
    roar(b, r);
    b.normalize(0.85f);
    return b.to_clip(std::move(name));
}

}  // namespace manja::audio::synth
