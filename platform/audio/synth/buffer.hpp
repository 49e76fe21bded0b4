#pragma once
// A float sound being built: one or two channels, written by note renderers, then finished
// (normalised, made loopable) and stored as a 16-bit clip.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth/dsp.hpp"

namespace manja::audio::synth {

class Buffer {
  public:
    // `seconds` long; nothing is written at or after `limit_seconds` (default: the end), and
    // notes reaching it are faded out there.
    Buffer(double seconds, int channels, double limit_seconds = -1);

    int channels() const { return channels_; }
    std::size_t frames() const { return left_.size(); }
    std::size_t limit() const { return limit_; }
    std::size_t frame_at(double seconds) const;
    double seconds() const { return static_cast<double>(frames()) / kRate; }

    void add(std::size_t frame, float l, float r) {
        left_[frame] += l;
        if (channels_ == 2) right_[frame] += r;
    }
    float left(std::size_t frame) const { return left_[frame]; }
    float right(std::size_t frame) const { return channels_ == 2 ? right_[frame] : left_[frame]; }

    // Scales so the largest sample is `peak` (nothing when silent).
    void normalize(float peak);
    void fade_in(double seconds);
    void fade_out(double seconds);
    // Makes the first `loop_seconds` a seamless loop: what lies beyond is folded onto the
    // start with an equal-power crossfade, then cut off.
    void make_loop(double loop_seconds);

    // Adds `source` (its first channel) from `start`, scaled and panned; cut with a short fade
    // at the limit, like a note.
    void mix_in(const Buffer& source, double start, float gain, float pan);

    ClipPtr to_clip(std::string name) const;

  private:
    int channels_;
    std::size_t limit_;
    std::vector<float> left_;
    std::vector<float> right_;
};

// Writes one note: `next()` gives its samples in order, from `start` for `length` seconds,
// panned and scaled. It rises over `attack` seconds and falls over the last few milliseconds,
// and is cut with a short fade at the buffer's limit, so no note clicks.
template <class Next>
void render(Buffer& b, double start, double length, float gain, float pan, Next&& next,
            float attack = 0.002f) {
    const std::size_t begin = b.frame_at(start);
    const std::size_t natural = b.frame_at(start + length);
    const std::size_t end = std::min(natural, b.limit());
    if (begin >= end) return;
    const std::size_t n = end - begin;
    const std::size_t tail =
        std::min<std::size_t>(n / 2, natural > end ? kRate / 100 : kRate / 200);
    const std::size_t rise = std::min<std::size_t>(n / 2, static_cast<std::size_t>(attack * kRate));
    const Pan p = b.channels() == 2 ? pan_gains(pan) : Pan{1, 1};
    const float gl = gain * p.left;
    const float gr = gain * p.right;
    for (std::size_t i = 0; i < n; ++i) {
        float s = next();
        if (i < rise) s *= static_cast<float>(i) / static_cast<float>(rise);
        if (i + tail >= n) s *= static_cast<float>(n - i) / static_cast<float>(tail + 1);
        b.add(begin + i, s * gl, s * gr);
    }
}

}  // namespace manja::audio::synth
