#pragma once
// The sound of a world: every playing source's voice, the overall listener volume, and the clock
// that decides when a sound is over. One per app, provided as a service and run as a system.
//
// Sounds run on real (unscaled) frame time, as a sound card plays them: a time scale of 0 does
// not hold the music. A clip that does not loop is over once its length has passed in frame
// time since it started (pauses not counted); the backends only render, so a headless run and
// a run with a sound card see the same playing states frame by frame. While the app is in the
// background every voice is held.
//
// Volumes reach the backend as source volume x one-shot scale x listener volume (the last only
// for sources that follow it), 0 when muted, clamped to 0..1.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/core/signal.hpp"
#include "platform/core/system.hpp"

namespace manja {
class World;
}

namespace manja::audio {

class AudioSource;

class AudioSystem final : public System {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds this system to `world`, provides it as a service and follows the app's pause. The
    // world's sources may use it until it is detached or gone.
    void attach(World& world);
    void detach(World& world);

    // The overall listener volume, 0..1 (1 at first).
    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float volume);

    void set_application_paused(bool paused);
    bool application_paused() const { return app_paused_; }

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    // Readies a clip in the backend ahead of its first play (done at load time, not mid-game).
    void prepare(const ClipPtr& clip) { backend_->prepare(clip); }

    int voice_count() const { return static_cast<int>(voices_.size()); }
    int voices_in_use() const { return in_use_; }

    // Moves every unpaused sound on by `seconds` of real time: ends clips that have run out,
    // wraps loops. Called at the start of each frame.
    void advance(double seconds);
    void begin_frame(World& world) override;

  private:
    friend class AudioSource;

    struct Voice {
        AudioSource* owner = nullptr;  // null while free
        ClipPtr clip;
        double position = 0;  // seconds into the clip
        double length = 0;
        float scale = 1;  // one-shot volume scale
        float sent = -1;  // volume the backend has
        bool one_shot = false;
        bool loop = false;
        bool backend_loops = false;  // the backend was started looping
        bool paused = false;
    };

    // Called by sources. start_voice returns the slot, or -1 when no voice is free.
    int start_voice(AudioSource& owner, const ClipPtr& clip, float scale, bool loop, bool one_shot);
    void stop_voice(int slot);
    void stop_voices_of(AudioSource& owner);
    void refresh_volumes_of(const AudioSource& owner);
    void set_paused_of(const AudioSource& owner, bool paused);
    void set_loop(int slot, bool loop);
    const Voice& voice(int slot) const { return voices_[static_cast<std::size_t>(slot)]; }

    float volume_of(const Voice& v) const;
    void push_volume(int slot);
    void release(int slot);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    int in_use_ = 0;
    int next_free_hint_ = 0;
    float listener_volume_ = 1;
    bool app_paused_ = false;
    bool warned_full_ = false;
    World* world_ = nullptr;
    SubscriptionId pause_subscription_ = 0;
};

}  // namespace manja::audio
