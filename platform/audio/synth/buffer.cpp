/*
 * Builds a sound in float samples, addressed in seconds through frame_at, and turns it into a
 * 16-bit clip. Writers add onto what is there, so sums may pass 1.0 until normalize scales them;
 * to_clip clamps, so scaling has to come first. Both channels of a stereo buffer keep the same
 * length and limit_ never exceeds it, which render and mix_in rely on because add has no bounds
 * check.
 */
#include "platform/audio/synth/buffer.hpp"

#include <cmath>
#include <cstdint>

namespace manja::audio::synth {

Buffer::Buffer(double seconds, int channels, double limit_seconds)
    : channels_(channels == 2 ? 2 : 1) {
    const auto n = static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate));
    left_.assign(n, 0.0f);
    if (channels_ == 2) right_.assign(n, 0.0f);
    limit_ = limit_seconds < 0 ? n : std::min(n, frame_at(limit_seconds));
}

std::size_t Buffer::frame_at(double seconds) const {
    // The negated test also sends NaN to frame 0.
    if (!(seconds > 0)) return 0;
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

void Buffer::normalize(float peak) {
    float m = 0;
    for (float s : left_) m = std::max(m, std::abs(s));
    for (float s : right_) m = std::max(m, std::abs(s));
    if (m <= 1e-9f) return;
    const float g = peak / m;
    for (float& s : left_) s *= g;
    for (float& s : right_) s *= g;
}

void Buffer::fade_in(double seconds) {
    const std::size_t n = std::min(frames(), frame_at(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        left_[i] *= g;
        if (channels_ == 2) right_[i] *= g;
    }
}

void Buffer::fade_out(double seconds) {
    const std::size_t n = std::min(frames(), frame_at(seconds));
    const std::size_t total = frames();
    for (std::size_t i = 0; i < n; ++i) {
        // Here i counts back from the end, so the very last sample is multiplied by 0.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        left_[total - 1 - i] *= g;
        if (channels_ == 2) right_[total - 1 - i] *= g;
    }
}

void Buffer::make_loop(double loop_seconds) {
    const std::size_t loop = std::min(frames(), frame_at(loop_seconds));
    // With 3 s of audio and a 2 s loop, x covers 1 s. Sample 0 becomes the old sample at loop,
    // which followed loop - 1, so the wrap is continuous. With nothing beyond the loop, x is 0 and
    // nothing is folded.
    const std::size_t x = std::min(frames() - loop, loop);
    for (std::size_t i = 0; i < x; ++i) {
        const float w = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(x);
        const float in = std::sin(w);
        const float out = std::cos(w);
        left_[i] = left_[i] * in + left_[loop + i] * out;
        if (channels_ == 2) right_[i] = right_[i] * in + right_[loop + i] * out;
    }
    left_.resize(loop);
    if (channels_ == 2) right_.resize(loop);
    // Later writes stop at the limit, so it has to shrink with the vectors.
    limit_ = std::min(limit_, loop);
}

void Buffer::mix_in(const Buffer& source, double start, float gain, float pan) {
    const std::size_t begin = frame_at(start);
    const std::size_t end = std::min(begin + source.frames(), limit_);
    if (begin >= end) return;
    const std::size_t n = end - begin;
    const bool cut = begin + source.frames() > limit_;
    // A cut note fades over 441 frames (10 ms) or half its length if that is less; dividing by
    // tail + 1 steps the gain from 441/442 to 1/442.
    const std::size_t tail = cut ? std::min<std::size_t>(n / 2, kRate / 100) : 0;
    const Pan p = channels_ == 2 ? pan_gains(pan) : Pan{1, 1};
    for (std::size_t i = 0; i < n; ++i) {
        float s = source.left_[i] * gain;
        if (i + tail >= n && tail > 0)
            s *= static_cast<float>(n - i) / static_cast<float>(tail + 1);
        add(begin + i, s * p.left, s * p.right);
    }
}

ClipPtr Buffer::to_clip(std::string name) const {
    std::vector<std::int16_t> pcm(frames() * static_cast<std::size_t>(channels_));
    auto q = [](float s) {
        const float v = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        // The cast truncates, so a half is added away from zero to round; 1.0 gives 32767.5 and
        // lands on 32767.
        return static_cast<std::int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
    };
    for (std::size_t i = 0; i < frames(); ++i) {
        if (channels_ == 2) {
            pcm[2 * i] = q(left_[i]);
            pcm[2 * i + 1] = q(right_[i]);
        } else {
            pcm[i] = q(left_[i]);
        }
    }
    return AudioClip::from_int16(std::move(name), kRate, channels_, std::move(pcm));
}

}  // namespace manja::audio::synth
