#pragma once
// The sound card through SDL_mixer: one mixer channel per voice slot, each channel's volume the
// voice's final volume. Clips are converted once to the device's format (clips already in it are
// played in place) and kept ready until the backend closes, which keeps those clips alive.
// SDL_mixer has one device per process, so only one backend can be open at a time.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace manja::audio {

struct SdlMixerOptions {
    int voices = 32;
    int rate = 44100;
    int buffer_frames = 1024;
};

class SdlMixerBackend final : public AudioBackend {
  public:
    // Opens the output device that SDL picks (SDL_AUDIODRIVER chooses the driver). Returns null
    // and SDL's reason in `error` when there is none, or one is already open.
    static std::unique_ptr<SdlMixerBackend> open(const SdlMixerOptions& options,
                                                 std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view name() const override { return "sdl_mixer"; }
    int voice_count() const override { return voices_; }
    void prepare(const ClipPtr& clip) override;
    void start(int slot, const ClipPtr& clip, float volume, bool loop) override;
    void stop(int slot) override;
    void set_volume(int slot, float volume) override;
    void set_paused(int slot, bool paused) override;
    void finished(int) override {}  // the channel plays out what it has and frees itself

    // What the device mixes at, and the state of one mixer channel (volume 0..128).
    int device_rate() const { return rate_; }
    int device_channels() const { return channels_; }
    const std::string& driver() const { return driver_; }
    int channel_volume(int slot) const;
    bool channel_playing(int slot) const;
    bool channel_paused(int slot) const;

  private:
    struct Prepared {
        ClipPtr clip;
        std::vector<unsigned char> converted;  // empty when the clip's own samples are used
        Mix_Chunk* chunk = nullptr;
    };

    SdlMixerBackend(int voices, int rate, unsigned short format, int channels);
    Mix_Chunk* chunk_for(const ClipPtr& clip);

    int voices_;
    int rate_;
    unsigned short format_;
    int channels_;
    std::string driver_;
    std::unordered_map<const AudioClip*, Prepared> prepared_;
    bool warned_play_ = false;
};

}  // namespace manja::audio
