/*
 * Synthesises one note per call by setting up phases, envelopes and noise as local variables and
 * handing `render` a closure that yields the next mono sample. The closures capture that state by
 * reference and advance it on every call, so a note keeps its phase and decay from sample to
 * sample and shares nothing with other notes. `bell` and `marimba` differ only in the tables they
 * give to `partials`. Slow controls such as vibrato or harmonic weights are in places refreshed
 * every 16 or 64 samples to save work. `drone` bypasses `render` and adds stereo samples to the
 * buffer itself.
 */
#include "platform/audio/synth/instruments.hpp"

#include <array>

#include "platform/audio/synth/synth_random.hpp"

namespace manja::audio::synth {

void pluck(Buffer& b, double start, double length, float hz, float gain, float pan,
           std::uint32_t seed, float brightness) {
    static constexpr std::size_t kMax = 2048;
    std::array<float, kMax> line{};
    // The line holds one period, so its length sets the pitch. Pitches under 20 Hz are treated as
    // 20, and `kMax` caps the period at 2048 samples, so no note can run past the array.
    const std::size_t n = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(kRate / std::max(hz, 20.0f))), 2, kMax);
    // The excitation: a noise burst, darker for low brightness, without DC.
    Noise noise(seed);
    OnePoleLowpass lp;
    lp.set(1500.0f + 9000.0f * brightness);
    float mean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        line[i] = lp.process(noise());
        mean += line[i];
    }
    // The string filter averages neighbouring samples, which leaves a constant offset untouched
    // except for `rho`. Without removing the mean, that offset would outlast the tone.
    mean /= static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) line[i] -= mean;
    // Loss per pass for a ring of about 1.5 s; the string filter shortens high notes further.
    const float s = 0.5f - 0.35f * brightness;
    // Each sample passes the filter about `hz` times a second, so 1.5 s is `1.5 * hz` passes, and
    // `rho` to that power is 0.001, or -60 dB. At 200 Hz that is 300 passes with a `rho` of about
    // 0.977.
    const float rho = std::pow(0.001f, 1.0f / (1.5f * std::max(hz, 20.0f)));
    // The extra 0.35 s gives the damped tail time to fade after the held part.
    const double ring = length + 0.35;
    std::size_t idx = 0;
    std::size_t i = 0;
    const std::size_t held = static_cast<std::size_t>(length * kRate);
    Decay damp(0.08f);
    render(
        b, start, ring, gain * 2.0f, pan,
        [&] {
            const float out = line[idx];
            const std::size_t nxt = idx + 1 == n ? 0 : idx + 1;
            // `line[nxt]` is the next-oldest sample, also at the wrap, so this blends two
            // neighbours from the previous period. An `s` of 0.5 is a plain average and dulls the
            // tone fastest; brightness 0.8 gives 0.22, which keeps the highs longer.
            line[idx] = rho * ((1.0f - s) * out + s * line[nxt]);
            idx = nxt;
            // After the note's length the string is damped, as by a finger.
            const float g = i++ < held ? 1.0f : damp.next();
            return out * g;
        },
        0.001f);
}

void flute(Buffer& b, double start, double length, float hz, float gain, float pan,
           std::uint32_t seed) {
    Phase phase;
    Phase vib;
    Noise noise(seed);
    Svf breath;
    // The breath noise is centred an octave above the note, so it follows the pitch.
    breath.set(hz * 2.0f, 1.5f);
    const auto len = static_cast<float>(length);
    std::size_t i = 0;
    float f = hz;
    render(b, start, length, gain, pan, [&] {
        const float t = static_cast<float>(i) / kRate;
        // The release shrinks with short notes: a 0.2 s note gets 0.08 s instead of 0.15 s.
        const float env = ar_envelope(t, len, 0.06f, std::min(0.15f, len * 0.4f));
        // The vibrato moves once in 16 samples, so its phase is advanced by 16 times 5.2 Hz to
        // keep the true rate. `f` holds its value in between. The depth grows to 0.6% over the
        // first 0.35 s.
        if (i++ % 16 == 0) {
            const float depth = 0.006f * std::min(t / 0.35f, 1.0f);
            f = hz * (1.0f + depth * sin_cycles(vib.next(5.2f * 16)));
        }
        float h[3];
        harmonic_sines(phase.next(f), h);
        float s = h[0] + 0.18f * h[1] + 0.05f * h[2];
        // Breath is strongest at the attack.
        const float chiff = 0.06f + 0.25f * std::max(0.0f, 1.0f - t / 0.08f);
        // `chiff` falls from 0.31 at the onset to a steady 0.06 after 80 ms.
        s += chiff * breath.band(noise()) * 3.0f;
        return s * env;
    });
}

namespace {

// Sums N sine partials, each with its own frequency ratio, level and decay. The three arrays are
// matched by index.
template <std::size_t N>
void partials(Buffer& b, double start, double length, float hz, float gain, float pan,
              const std::array<float, N>& ratio, const std::array<float, N>& amp,
              const std::array<float, N>& tau, float attack) {
    std::array<Phase, N> ph{};
    // Expands the index pack so that each `Decay` is constructed directly from its own `tau`.
    std::array<Decay, N> env = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Decay, N>{Decay(tau[I])...};
    }
    (std::make_index_sequence<N>{});
    std::array<float, N> f{};
    // Partials that would pass 0.45 of the sample rate are held there, below the half-rate limit
    // where they would fold back as false tones.
    for (std::size_t k = 0; k < N; ++k) f[k] = std::min(hz * ratio[k], 0.45f * kRate);
    render(
        b, start, length, gain, pan,
        [&] {
            float s = 0;
            for (std::size_t k = 0; k < N; ++k)
                s += amp[k] * env[k].next() * sin_cycles(ph[k].next(f[k]));
            return s;
        },
        attack);
}

}  // namespace

// The decay times scale with the length, and higher partials die sooner: in a 1 s note the
// fundamental gets 0.45 and the top partial 0.07.
void bell(Buffer& b, double start, double length, float hz, float gain, float pan) {
    const auto l = static_cast<float>(length);
    partials<4>(b, start, length, hz, gain, pan, {1.0f, 2.76f, 5.40f, 8.93f},
                {1.0f, 0.45f, 0.25f, 0.12f}, {l * 0.45f, l * 0.22f, l * 0.12f, l * 0.07f}, 0.001f);
}

void marimba(Buffer& b, double start, double length, float hz, float gain, float pan) {
    // The decay times are fixed, so a short note still gets at least 0.6 s to ring out rather than
    // being cut off.
    const double ring = std::max(length, 0.6);
    partials<3>(b, start, ring, hz, gain, pan, {1.0f, 3.93f, 9.2f}, {1.0f, 0.28f, 0.07f},
                {0.32f, 0.07f, 0.025f}, 0.0015f);
}

void bass(Buffer& b, double start, double length, float hz, float gain, float pan) {
    Phase ph;
    Decay env(0.45f);
    render(
        b, start, length, gain, pan,
        [&] {
            float h[3];
            harmonic_sines(ph.next(hz), h);
            // The envelope is applied before the clipper, so the note is most saturated at its
            // start and grows rounder as it decays.
            return soft_clip(1.6f * (h[0] + 0.35f * h[1] + 0.12f * h[2]) * env.next());
        },
        0.004f);
}

void brass(Buffer& b, double start, double length, float hz, float gain, float pan) {
    constexpr int kHarmonics = 10;
    // Counts the harmonics that fit under 0.45 of the sample rate, with 1% to spare for the 0.4%
    // vibrato. A pitch of 0.05 `kRate` leaves 8, so the top two get zero weight. `hz` must be
    // above zero.
    const int usable = std::min(kHarmonics, static_cast<int>(0.45f * kRate / (hz * 1.01f)));
    Phase ph;
    Phase vib;
    const auto len = static_cast<float>(length);
    std::size_t i = 0;
    float weight[kHarmonics] = {};
    render(b, start, length, gain, pan, [&] {
        const float t = static_cast<float>(i) / kRate;
        if (i++ % 64 == 0) {
            // Brightness: high harmonics bloom in the first 80 ms, then settle.
            const float open =
                t < 0.08f ? t / 0.08f : 1.0f - 0.3f * std::min((t - 0.08f) / 0.4f, 1.0f);
            // `r` is the falloff from one harmonic to the next, on top of the 1/(k+1) slope: about
            // 0.57 when closed, 0.84 fully open at 80 ms, and 0.75 once settled.
            const float r = std::exp(-(1.6f - 1.1f * open) * 0.35f);
            float a = 1;
            for (int k = 0; k < kHarmonics; ++k) {
                weight[k] = k < usable ? a / static_cast<float>(k + 1) : 0.0f;
                a *= r;
            }
        }
        const float env = ar_envelope(t, len, 0.03f, std::min(0.12f, len * 0.3f));
        const float f =
            hz * (1.0f + 0.004f * std::min(t / 0.3f, 1.0f) * sin_cycles(vib.next(5.5f)));
        float h[kHarmonics];
        harmonic_sines(ph.next(f), h);
        float s = 0;
        for (int k = 0; k < kHarmonics; ++k) s += weight[k] * h[k];
        return s * env;
    });
}

void wah_horn(Buffer& b, double start, double length, float hz, float gain, float pan, float bend,
              float vibrato) {
    constexpr int kHarmonics = 12;
    // The 5% margin covers about 0.84 semitone of upward bend and vibrato together.
    const int usable = std::min(kHarmonics, static_cast<int>(0.45f * kRate / (hz * 1.05f)));
    Phase ph;
    Phase vib;
    const auto len = static_cast<float>(length);
    std::size_t i = 0;
    float weight[kHarmonics] = {};
    render(b, start, length, gain, pan, [&] {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / len;
        if (i++ % 64 == 0) {
            // The mute opens quickly and closes slowly: the "wah".
            const float opening =
                std::min(u / 0.25f, 1.0f) * (1.0f - 0.7f * std::max(0.0f, (u - 0.25f) / 0.75f));
            // The cutoff starts at harmonic 1.2, peaks at 6.2 a quarter of the way through and
            // ends at 2.7. Because it is counted in harmonics, the vowel-like shape is the same at
            // every pitch.
            const float cutoff = 1.2f + 5.0f * opening;  // in harmonics
            for (int k = 0; k < kHarmonics; ++k) {
                const float x = static_cast<float>(k + 1) / cutoff;
                weight[k] = k < usable ? 1.0f / (static_cast<float>(k + 1) * (1.0f + x * x)) : 0.0f;
            }
        }
        const float env = ar_envelope(t, len, 0.04f, std::min(0.2f, len * 0.3f));
        const float depth = vibrato * std::min(t / 0.25f, 1.0f);
        // `bend` and `vibrato` are in semitones, hence the division by 12. A bend of -2 is one
        // semitone down at the note's middle.
        const float f = hz * std::exp2((bend * u + depth * sin_cycles(vib.next(5.0f))) / 12.0f);
        float h[kHarmonics];
        harmonic_sines(ph.next(f), h);
        float s = 0;
        for (int k = 0; k < kHarmonics; ++k) s += weight[k] * h[k];
        return s * env;
    });
}

void square_blip(Buffer& b, double start, double length, float hz, float gain, float pan) {
    Phase ph;
    Decay env(static_cast<float>(length) * 0.4f);
    render(b, start, length, gain, pan, [&] {
        const float p = ph.next(hz);
        float s = sin_cycles(p);
        // Harmonics are derived from the one phase `p`, which keeps them aligned. Each is left out
        // when it would pass 0.45 of the sample rate.
        if (hz * 3 < 0.45f * kRate) s += sin_cycles(wrap01(3 * p)) / 3.0f;
        if (hz * 5 < 0.45f * kRate) s += sin_cycles(wrap01(5 * p)) / 5.0f;
        if (hz * 7 < 0.45f * kRate) s += sin_cycles(wrap01(7 * p)) / 7.0f;
        return s * env.next();
    });
}

void drone(Buffer& b, float hz, float gain, double loop_seconds) {
    constexpr int kPartials = 6;
    static constexpr std::array<float, kPartials> amp{1.0f, 0.5f, 0.35f, 0.22f, 0.12f, 0.08f};
    const std::size_t n = b.limit();
    // A whole number of cycles per loop, so the phase at the loop's end is the phase at its
    // start; the harmonics follow.
    const double step = std::round(hz * loop_seconds) / loop_seconds / kRate;
    // The drone has nothing above a few kHz, so it is computed every kDecimate samples and
    // joined up in straight lines in between.
    constexpr std::size_t kDecimate = 4;
    // `step` is in cycles per sample after rounding to whole cycles: 65.4 Hz over 16 s is 1046.4
    // cycles, rounded to 1046, so it plays at 65.375 Hz.
    double phase = 0;
    float left[kPartials] = {};
    float right[kPartials] = {};
    float prev_l = 0, prev_r = 0;
    // Runs one point past the end so the last samples have something to interpolate towards. With
    // `n` at 10 the points are 0, 4, 8 and 12, and the last fills only samples 8 and 9.
    for (std::size_t i = 0; i < n + kDecimate; i += kDecimate) {
        if (i % 64 == 0) {
            // Shimmer: each partial swells a whole number of times per loop, differently in
            // each ear, which gives the drone its width.
            const double t = static_cast<double>(i) / kRate;
            for (std::size_t k = 0; k < kPartials; ++k) {
                // Partial `k` swells `k + 2` times per loop on the left and `k + 3` on the right.
                // These must stay whole numbers, or the loudness would jump at the seam.
                const auto wl = static_cast<float>(std::fmod((k + 2) * t / loop_seconds, 1.0));
                const auto wr =
                    static_cast<float>(std::fmod((k + 3) * t / loop_seconds + 0.5, 1.0));
                left[k] = amp[k] * (0.6f + 0.4f * sin_cycles(wl)) * gain;
                right[k] = amp[k] * (0.6f + 0.4f * sin_cycles(wr)) * gain;
            }
        }
        float h[kPartials];
        harmonic_sines(static_cast<float>(phase), h);
        float l = 0, r = 0;
        for (int k = 0; k < kPartials; ++k) {
            l += left[k] * h[k];
            r += right[k] * h[k];
        }
        // Fill the samples from the previous point up to this one.
        if (i > 0) {
            for (std::size_t j = 0; j < kDecimate; ++j) {
                const std::size_t at = i - kDecimate + j;
                if (at >= n) break;
                const float u = static_cast<float>(j) / kDecimate;
                b.add(at, lerp(prev_l, l, u), lerp(prev_r, r, u));
            }
        }
        prev_l = l;
        prev_r = r;
        phase += step * kDecimate;
        // One subtraction is enough as long as four samples advance the phase by less than a
        // cycle.
        if (phase >= 1.0) phase -= 1.0;
    }
}

}  // namespace manja::audio::synth
