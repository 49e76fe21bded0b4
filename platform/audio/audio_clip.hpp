#pragma once
// A sound in memory: interleaved PCM frames, mono or stereo, stored as 32-bit floats or 16-bit
// integers. Clips never change once made and are shared by pointer between sources and backends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace manja::audio {

enum class SampleFormat { Float32, Int16 };

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // Throws std::invalid_argument for a rate outside 8000..192000 Hz, a channel count other
    // than 1 or 2, or a sample count that is not a whole number of frames.
    static ClipPtr from_float(std::string name, int sample_rate, int channels,
                              std::vector<float> interleaved);
    static ClipPtr from_int16(std::string name, int sample_rate, int channels,
                              std::vector<std::int16_t> interleaved);

    const std::string& name() const { return name_; }
    int sample_rate() const { return rate_; }
    int channels() const { return channels_; }
    SampleFormat format() const { return format_; }
    std::size_t frames() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / rate_; }

    // One sample as -1..1; the frame must be below frames() and the channel below channels().
    float sample(std::size_t frame, int channel) const {
        const std::size_t i =
            frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
        return format_ == SampleFormat::Float32 ? floats_[i] : ints_[i] * (1.0f / 32768.0f);
    }

    // The stored samples; the span of the other format is empty.
    std::span<const float> float_samples() const { return floats_; }
    std::span<const std::int16_t> int16_samples() const { return ints_; }
    const void* data() const;
    std::size_t byte_size() const;

    // Largest absolute sample and root mean square over every channel, -1..1 scale.
    float peak() const;
    float rms() const;

  private:
    AudioClip(std::string name, int rate, int channels, SampleFormat format, std::size_t samples);

    std::string name_;
    int rate_;
    int channels_;
    SampleFormat format_;
    std::size_t frames_;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
};

}  // namespace manja::audio
