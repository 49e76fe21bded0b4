#pragma once
// A sound at an object: a clip, a volume, loop and mute switches, whether it follows the overall
// listener volume, and its own one-shots. It plays through the world's AudioSystem service; in a
// world without one it stays silent and never reports playing.
//
// play() starts the clip from its beginning (restarting it when already playing), and only
// while the source is enabled on an active object. Disabling the source or its object, or
// destroying it, stops everything it plays. is_playing() covers the clip and the source's
// one-shots and is false while paused.

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace manja::audio {

class AudioSystem;

class AudioSource : public Component {
  public:
    // Starts the clip whenever the source becomes enabled on an active object.
    bool play_on_enable = false;

    AudioSource() = default;
    ~AudioSource() override;

    const ClipPtr& clip() const { return clip_; }
    // A new clip stops the one playing (one-shots carry on); play() starts the new one.
    void set_clip(ClipPtr clip);

    float volume() const { return volume_; }
    // 0..1; takes effect at once on everything the source plays.
    void set_volume(float volume);

    bool loop() const { return loop_; }
    // Takes effect on the clip already playing: it keeps going round, or ends with this pass.
    void set_loop(bool loop);

    bool mute() const { return mute_; }
    void set_mute(bool mute);

    bool ignore_listener_volume() const { return ignore_listener_; }
    void set_ignore_listener_volume(bool ignore);

    void play();
    void stop();
    void pause();
    void unpause();
    bool is_playing() const;
    bool is_paused() const { return paused_; }

    // Plays `clip` once beside the main clip, at volume x `volume_scale`; it is not looped and
    // is not replaced by play(). Stopped by stop(), held by pause().
    void play_one_shot(const ClipPtr& clip, float volume_scale = 1);

    // Seconds into the main clip, 0 when it is not playing.
    double time() const;
    // The backend slot of the main clip, -1 when it is not playing.
    int voice_slot() const { return main_slot_; }
    // The volume the backend is given for the main clip (what it would be, when not playing).
    float effective_volume() const;

    void on_enable() override;
    void on_disable() override;

  private:
    friend class AudioSystem;

    AudioSystem* find_system() const;
    // Called by the system when a voice of this source ends or the system goes away.
    void voice_released(int slot, bool one_shot);
    void system_gone();

    ClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool ignore_listener_ = false;
    bool paused_ = false;

    AudioSystem* system_ = nullptr;  // set while any voice of this source plays
    int main_slot_ = -1;
    int one_shots_ = 0;
};

}  // namespace manja::audio
