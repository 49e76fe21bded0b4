/*
 * Synthesizes human sounds into a buffer: one voiced shout, a distant crowd and a whistle. Each
 * sound builds fresh noise sources and filters, so nothing carries over between calls and the seed
 * settles the random part. The shout and the whistle give render a callback that counts its own
 * samples, while the crowd loops over the frames itself because its two channels differ. Filter
 * centres follow smooth glides but are updated only in blocks.
 */
#include "platform/audio/synth/voices.hpp"

#include "platform/audio/synth/synth_random.hpp"

namespace manja::audio::synth {

namespace {

// Flat at both ends, so glides start and stop without a kink; 0.25 gives about 0.156. Callers rely
// on the clamp to hold 0 before a glide and 1 after it.
float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// Filters are retuned every few samples; tan() per sample would dominate the cost.
constexpr std::size_t kRetune = 32;

}  // namespace

void shout(Buffer& b, const Shout& s) {
    Phase glottis;
    Phase vib;
    Noise noise(s.seed);
    SynthRandom rnd(s.seed);
    std::array<Svf, 3> formant{};
    OnePoleLowpass tilt;  // voices lose their top, as heard from a few roofs away
    tilt.set(3200.0f);
    const auto len = static_cast<float>(s.length);
    const float vib_hz = rnd.range(4.5f, 6.5f);
    float jitter = 0;
    float jitter_target = 0;
    std::size_t i = 0;
    render(
        b, s.start, s.length, s.gain, s.pan,
        [&] {
            const float t = static_cast<float>(i) / kRate;
            const float u = t / len;
            if (i % kRetune == 0) {
                const float w = smooth(t / std::max(s.glide, 0.01f));
                formant[0].set(lerp(s.from.f1, s.to.f1, w), 6.0f);
                formant[1].set(lerp(s.from.f2, s.to.f2, w), 8.0f);
                formant[2].set(lerp(s.from.f3, s.to.f3, w), 10.0f);
                if (i % (kRetune * 16) == 0) jitter_target = rnd.range(-0.03f, 0.03f);
            }
            ++i;
            // Closes 0.2% of the gap per sample, so the pitch drifts towards each new target, at
            // most 3% away, instead of jumping every 512 samples.
            jitter += (jitter_target - jitter) * 0.002f;
            const float w = smooth(t / std::max(s.glide, 0.01f));
            // The voice sags at the very end, as breath runs out.
            const float sag = 1.0f - 0.12f * smooth((u - 0.75f) / 0.25f);
            // Sag reaches 0.88 at the end, so a 250 Hz target finishes near 220 Hz before jitter
            // and vibrato.
            const float f = lerp(s.pitch_from, s.pitch_to, w) * sag *
                            (1.0f + jitter + 0.012f * sin_cycles(vib.next(vib_hz)));
            const float saw = 2.0f * glottis.next(f) - 1.0f;
            const float src = (1.0f - s.breath) * saw + s.breath * noise();
            const float v =
                formant[0].band(src) + 0.6f * formant[1].band(src) + 0.25f * formant[2].band(src);
            const float env = ar_envelope(t, len, 0.05f, std::min(0.4f * len, 0.5f));
            return tilt.process(v) * env;
        },
        0.01f);
}

void roar(Buffer& b, const Roar& r) {
    Noise nl(r.seed), nr(r.seed ^ 0x9e3779b9u), nf(r.seed + 17u);
    Svf bl, br, hl, hr;
    OnePoleLowpass flutter, tilt_l, tilt_r;
    flutter.set(7.0f);
    tilt_l.set(2800.0f);
    tilt_r.set(2800.0f);
    const auto len = static_cast<float>(r.length);
    const std::size_t begin = b.frame_at(r.start);
    const std::size_t end = std::min(b.frame_at(r.start + r.length), b.limit());
    for (std::size_t i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) / kRate;
        if ((i - begin) % kRetune == 0) {
            const float c = lerp(r.centre_from, r.centre_to, smooth(t / len));
            bl.set(c, 1.4f);
            br.set(c * 1.04f, 1.4f);
            hl.set(c * 2.6f, 2.5f);
            hr.set(c * 2.5f, 2.5f);
        }
        // With flutter 0.5 the level moves between 0.5 and 1. The slow filter leaves little of the
        // noise, hence the factor 9 and the cap.
        const float flut =
            1.0f - r.flutter + r.flutter * std::min(1.0f, std::abs(flutter.process(nf())) * 9.0f);
        // With the default timings the rise ends at 0.15 s and the fall begins at 1.2 s; in a very
        // short roar the ramps overlap and multiply.
        const float env = std::min(1.0f, t / std::max(r.attack, 0.001f)) *
                          std::min(1.0f, (len - t) / std::max(r.release, 0.001f)) * flut * r.gain;
        // Drawn once per side, because both band filters of a side must see the same sample.
        const float xl = nl();
        const float xr = nr();
        b.add(i, env * tilt_l.process(bl.band(xl) + 0.35f * hl.band(xl)),
              env * tilt_r.process(br.band(xr) + 0.35f * hr.band(xr)));
    }
}

void whistle(Buffer& b, double start, double length, float from_hz, float to_hz, float gain,
             float pan, std::uint32_t seed) {
    Phase ph, vib;
    Noise noise(seed);
    Svf air;
    const auto len = static_cast<float>(length);
    std::size_t i = 0;
    render(
        b, start, length, gain, pan,
        [&] {
            const float t = static_cast<float>(i) / kRate;
            // The glide is done at 60% of the length, and the vibrato deepens over the first 0.2
            // s.
            const float f = lerp(from_hz, to_hz, smooth(t / (0.6f * len))) *
                            (1.0f + 0.01f * std::min(1.0f, t / 0.2f) * sin_cycles(vib.next(6.0f)));
            if (i++ % kRetune == 0) air.set(f, 4.0f);
            const float env = ar_envelope(t, len, 0.03f, 0.3f * len);
            return (sin_cycles(ph.next(f)) + 0.15f * air.band(noise())) * env;
        },
        0.01f);
}

}  // namespace manja::audio::synth
