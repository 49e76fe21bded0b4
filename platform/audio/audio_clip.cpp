/*
 * Holds a named block of interleaved samples, either float or 16-bit, and answers questions about
 * it. The two factory functions go through one constructor that checks the format, and then move
 * the samples into the vector that matches. The other vector stays empty, which lets the level
 * measurements loop over both without asking which is in use.
 */
#include "platform/audio/audio_clip.hpp"

#include <cmath>
#include <stdexcept>

namespace manja::audio {

AudioClip::AudioClip(std::string name, int rate, int channels, SampleFormat format,
                     std::size_t samples)
    : name_(std::move(name)), rate_(rate), channels_(channels), format_(format) {
    if (rate < 8000 || rate > 192000) {
        // Uses name_ because the parameter has already been moved from.
        throw std::invalid_argument("audio clip " + name_ + ": unsupported sample rate");
    }
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip " + name_ + ": channels must be 1 or 2");
    }
    // Comes after the channel check, which rules out a division by zero here. Five samples in
    // stereo are refused.
    if (samples % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name_ + ": partial frame");
    }
    frames_ = samples / static_cast<std::size_t>(channels);
}

ClipPtr AudioClip::from_float(std::string name, int sample_rate, int channels,
                              std::vector<float> interleaved) {
    // The size is read here, before the samples are moved into the clip.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sample_rate, channels,
                                                  SampleFormat::Float32, interleaved.size()));
    clip->floats_ = std::move(interleaved);
    return clip;
}

ClipPtr AudioClip::from_int16(std::string name, int sample_rate, int channels,
                              std::vector<std::int16_t> interleaved) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sample_rate, channels,
                                                  SampleFormat::Int16, interleaved.size()));
    clip->ints_ = std::move(interleaved);
    return clip;
}

const void* AudioClip::data() const {
    return format_ == SampleFormat::Float32 ? static_cast<const void*>(floats_.data())
                                            : static_cast<const void*>(ints_.data());
}

std::size_t AudioClip::byte_size() const {
    return format_ == SampleFormat::Float32 ? floats_.size() * sizeof(float)
                                            : ints_.size() * sizeof(std::int16_t);
}

// 16-bit samples are scaled so that -32768 gives exactly 1. Float samples are not clamped and may
// give more than 1. An empty clip gives 0.
float AudioClip::peak() const {
    float p = 0;
    for (float s : floats_) p = std::max(p, std::abs(s));
    for (std::int16_t s : ints_) p = std::max(p, std::abs(s * (1.0f / 32768.0f)));
    return p;
}

float AudioClip::rms() const {
    const std::size_t n = floats_.size() + ints_.size();
    // Avoids 0/0 for an empty clip.
    if (n == 0) return 0;
    // Summed in double, as a long clip adds many small squares to a large total and float would
    // lose them.
    double sum = 0;
    for (float s : floats_) sum += static_cast<double>(s) * s;
    for (std::int16_t s : ints_) {
        const double v = s / 32768.0;
        sum += v * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

}  // namespace manja::audio
