/*
 * Records what each slot is told and, on request, mixes the slots in software. A start fills a
 * slot and rewinds it; mix then reads from its cursor, resamples to the mix rate and adds the
 * result to a stereo buffer. The cursor counts in clip frames and moves only in mix, so a caller
 * that never mixes sees slots change only through the control calls. A slot is free when its clip
 * is null.
 */
#include "platform/audio/null_backend.hpp"

#include <algorithm>
#include <cmath>

namespace manja::audio {

namespace {

inline float to_float(float s) {
    return s;
}
inline float to_float(std::int16_t s) {
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    return s * (1.0f / 32768.0f);
}

// Mixes one slot into `out`. Returns false once the slot has played out.
template <class T, int Channels>
bool mix_slot(NullBackend::Slot& s, const T* data, std::size_t frames, double step,
              std::span<float> out) {
    const double length = static_cast<double>(frames);
    const float gain = s.volume;
    double cursor = s.cursor;
    const bool loop = s.loop;
    const std::size_t n = out.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        if (cursor >= length) {
            // The cursor is not written back on this path; the caller frees the slot, and the next
            // start sets it to 0.
            if (!loop) return false;
            cursor -= length;
        }
        const auto a = static_cast<std::size_t>(cursor);
        // A cursor of 2.25 gives a = 2 and frac = 0.25: three quarters of frame 2 plus one quarter
        // of frame 3.
        const float frac = static_cast<float>(cursor - static_cast<double>(a));
        std::size_t b = a + 1;
        // The last frame has no successor: a loop blends into frame 0 to join up smoothly, a
        // single pass blends the frame with itself.
        if (b >= frames) b = loop ? 0 : a;
        const T* fa = data + a * Channels;
        const T* fb = data + b * Channels;
        const float l = to_float(fa[0]) + (to_float(fb[0]) - to_float(fa[0])) * frac;
        // A mono clip puts the same sample on both sides.
        float r = l;
        if constexpr (Channels == 2) {
            r = to_float(fa[1]) + (to_float(fb[1]) - to_float(fa[1])) * frac;
        }
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        cursor += step;
    }
    s.cursor = cursor;
    return true;
}

}  // namespace

NullBackend::NullBackend(int voices, int mix_rate)
    : slots_(static_cast<std::size_t>(std::max(voices, 1))), mix_rate_(mix_rate) {}

void NullBackend::start(int slot, const ClipPtr& clip, float volume, bool loop) {
    Slot& s = slots_.at(static_cast<std::size_t>(slot));
    s.clip = clip;
    s.volume = volume;
    s.loop = loop;
    s.paused = false;
    s.cursor = 0;
    ++s.starts;
}

void NullBackend::stop(int slot) {
    Slot& s = slots_.at(static_cast<std::size_t>(slot));
    // Drops this slot's share of the clip; cursor, volume and starts keep their last values for
    // callers to inspect.
    s.clip.reset();
    s.paused = false;
}

void NullBackend::set_volume(int slot, float volume) {
    slots_.at(static_cast<std::size_t>(slot)).volume = volume;
}

void NullBackend::set_paused(int slot, bool paused) {
    slots_.at(static_cast<std::size_t>(slot)).paused = paused;
}

void NullBackend::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Slot& s : slots_) {
        // A paused slot keeps its cursor and goes on from there when resumed.
        if (!s.clip || s.paused) continue;
        const AudioClip& c = *s.clip;
        // Clip frames per output frame: a 22050 Hz clip mixed at 44100 Hz moves on by 0.5, so each
        // clip frame spans two output frames.
        const double step = static_cast<double>(c.sample_rate()) / mix_rate_;
        bool more = true;
        // An empty clip has no frame to read, so it is freed without entering mix_slot.
        if (c.frames() == 0) {
            more = false;
        } else if (c.format() == SampleFormat::Float32) {
            const float* d = c.float_samples().data();
            more = c.channels() == 1 ? mix_slot<float, 1>(s, d, c.frames(), step, out)
                                     : mix_slot<float, 2>(s, d, c.frames(), step, out);
        } else {
            const std::int16_t* d = c.int16_samples().data();
            more = c.channels() == 1 ? mix_slot<std::int16_t, 1>(s, d, c.frames(), step, out)
                                     : mix_slot<std::int16_t, 2>(s, d, c.frames(), step, out);
        }
        if (!more) s.clip.reset();
    }
}

}  // namespace manja::audio
