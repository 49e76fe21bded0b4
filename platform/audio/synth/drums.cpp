/*
 * Synthesises percussion hits by adding samples onto a Buffer. Each function sets up its own
 * oscillators, filters and envelopes, so hits share no state and may overlap. All but cymbal hand
 * render a callback that it calls once per sample in order, which is what moves the phases, decays
 * and counters forward; cymbal runs its own loop because its two channels carry different noise.
 */
#include "platform/audio/synth/drums.hpp"

#include "platform/audio/synth/synth_random.hpp"

namespace manja::audio::synth {

void dhol_bass(Buffer& b, double start, float gain, float pan, std::uint32_t seed) {
    Phase ph;
    Decay amp(0.16f);
    Decay drop(0.035f);
    Decay click(0.004f);
    Noise noise(seed);
    OnePoleLowpass lp;
    lp.set(1200.0f);
    render(
        b, start, 0.6, gain, pan,
        [&] {
            // Falls from 107 Hz towards 52 Hz; after 35 ms it is near 72 Hz.
            const float f = 52.0f + 55.0f * drop.next();
            return sin_cycles(ph.next(f)) * amp.next() + 0.5f * lp.process(noise()) * click.next();
        },
        0.0005f);
}

void dhol_treble(Buffer& b, double start, float gain, float pan, std::uint32_t seed) {
    Phase ph;
    Decay tone(0.05f);
    Decay slap(0.018f);
    Noise noise(seed);
    Svf bp;
    bp.set(2800.0f, 1.2f);
    render(
        b, start, 0.25, gain, pan,
        [&] {
            return 0.6f * sin_cycles(ph.next(410.0f)) * tone.next() +
                   bp.band(noise()) * slap.next();
        },
        0.0005f);
}

void tabla_na(Buffer& b, double start, float hz, float gain, float pan, std::uint32_t seed) {
    // The small tabla is harmonic: its partials sit at whole multiples.
    Phase ph;
    // Higher partials die sooner, so the ring starts bright and mellows towards its fundamental.
    Decay d1(0.14f), d2(0.08f), d3(0.04f);
    Decay click(0.003f);
    Noise noise(seed);
    Svf bp;
    bp.set(hz * 6.0f, 2.0f);
    render(
        b, start, 0.45, gain, pan,
        [&] {
            float h[3];
            harmonic_sines(ph.next(hz), h);
            return h[0] * d1.next() + 0.5f * h[1] * d2.next() + 0.3f * h[2] * d3.next() +
                   0.4f * bp.band(noise()) * click.next();
        },
        0.0005f);
}

void tabla_ge(Buffer& b, double start, float gain, float pan) {
    Phase ph;
    Decay amp(0.28f);
    std::size_t i = 0;
    render(
        b, start, 0.8, gain, pan,
        [&] {
            const float t = static_cast<float>(i++) / kRate;
            const float glide = std::min(t / 0.18f, 1.0f);
            // Eases up from 78 to 112 Hz over 0.18 s, levelling off so the pitch settles without a
            // kink; at 0.09 s glide is 0.5 and the pitch 103.5 Hz.
            const float f = 78.0f + 34.0f * glide * (2.0f - glide);
            return sin_cycles(ph.next(f)) * amp.next();
        },
        0.001f);
}

void shaker(Buffer& b, double start, float gain, float pan, std::uint32_t seed) {
    Noise noise(seed);
    Svf hp;
    hp.set(6000.0f, 0.7f);
    std::size_t i = 0;
    render(
        b, start, 0.12, gain, pan,
        [&] {
            const float t = static_cast<float>(i++) / kRate;
            // Both pieces equal 1 at 10 ms, so the level does not jump where the rise turns into
            // the decay.
            const float env = t < 0.01f ? t / 0.01f : std::exp(-(t - 0.01f) / 0.025f);
            return hp.process(noise()).high * env;
        },
        0.0005f);
}

void clap(Buffer& b, double start, float gain, float pan, std::uint32_t seed) {
    Noise noise(seed);
    Svf bp;
    bp.set(1300.0f, 1.8f);
    std::size_t i = 0;
    render(
        b, start, 0.25, gain, pan,
        [&] {
            const float t = static_cast<float>(i++) / kRate;
            // Several hands a few milliseconds apart, then the room.
            float env = 0;
            // The hands strike at 0, 11 and 22 ms and each fades out in 10 ms, so 1 ms of silence
            // separates the first two from what follows.
            for (int k = 0; k < 3; ++k) {
                const float tk = t - 0.011f * static_cast<float>(k);
                if (tk >= 0 && tk < 0.01f) env = std::max(env, 1.0f - tk / 0.01f);
            }
            // Starts at 1 together with the third hand and falls more slowly, so it covers that
            // hand's decay.
            if (t >= 0.022f) env = std::max(env, std::exp(-(t - 0.022f) / 0.05f));
            return bp.band(noise()) * env * 1.5f;
        },
        0.0005f);
}

void cymbal(Buffer& b, double start, double length, float gain, bool swell, std::uint32_t seed) {
    Noise noise_l(seed), noise_r(seed * 7919u + 1u);
    Svf hp_l, hp_r;
    hp_l.set(5500.0f, 0.8f);
    hp_r.set(5500.0f, 0.8f);
    const auto len = static_cast<float>(length);
    const std::size_t begin = b.frame_at(start);
    const std::size_t end = std::min(b.frame_at(start + length), b.limit());
    for (std::size_t i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) / kRate;
        const float u = t / len;
        // The envelope has to reach zero by itself, without render's closing fade. A swell peaks
        // at 97% of the length and drops over the last 3%, 13.8 ms for 0.46 s; a strike closes
        // with a 10 ms ramp.
        const float env = swell ? u * u * (1.0f - std::max(0.0f, (u - 0.97f) / 0.03f))
                                : std::exp(-t / (len * 0.3f)) * std::min(1.0f, t / 0.001f) *
                                      std::min(1.0f, (len - t) / 0.01f);
        b.add(i, gain * env * hp_l.process(noise_l()).high,
              gain * env * hp_r.process(noise_r()).high);
    }
}

void timpani(Buffer& b, double start, float hz, float gain) {
    Phase p1, p2;
    Decay d1(0.5f), d2(0.25f);
    render(
        b, start, 1.4, gain, 0.0f,
        [&] {
            // The upper partial is at 1.5 times hz, not a whole multiple, so it needs its own
            // phase; it decays twice as fast.
            return sin_cycles(p1.next(hz)) * d1.next() +
                   0.4f * sin_cycles(p2.next(hz * 1.5f)) * d2.next();
        },
        0.002f);
}

}  // namespace manja::audio::synth
