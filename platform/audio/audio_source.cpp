/*
 * Turns calls on a sound source into voices of the audio system and keeps just enough state to
 * find them again. Starting a clip or one-shot asks the system for a slot; the source then
 * remembers the system, the main slot and a count of one-shots. Volume, mute, loop and pause
 * changes are stored here first and then pushed to the voices already playing. When a voice ends,
 * the system calls back and the source drops its side of the link.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"

namespace manja::audio {

namespace {

float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;  // NaN goes to 0
}

}  // namespace

AudioSource::~AudioSource() {
    if (system_) system_->stop_voices_of(*this);
}

AudioSystem* AudioSource::find_system() const {
    if (system_) return system_;
    return world().services().find<AudioSystem>();
}

void AudioSource::set_clip(ClipPtr clip) {
    if (clip == clip_) return;
    // The system calls voice_released during this, which puts main_slot_ back to -1.
    if (main_slot_ >= 0) system_->stop_voice(main_slot_);
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    volume_ = clamp01(volume);
    if (system_) system_->refresh_volumes_of(*this);
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (main_slot_ >= 0) system_->set_loop(main_slot_, loop);
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    if (system_) system_->refresh_volumes_of(*this);
}

void AudioSource::set_ignore_listener_volume(bool ignore) {
    ignore_listener_ = ignore;
    if (system_) system_->refresh_volumes_of(*this);
}

void AudioSource::play() {
    if (!clip_ || !active_and_enabled()) return;
    // Held in a local because stopping the old voice below can set system_ to null.
    AudioSystem* system = find_system();
    if (!system) return;
    if (main_slot_ >= 0) system->stop_voice(main_slot_);
    if (paused_) {
        // Cleared before start_voice, which copies paused_ into the new voice; one-shots held by
        // the same pause resume here too.
        paused_ = false;
        system->set_paused_of(*this, false);
    }
    const int slot = system->start_voice(*this, clip_, 1, loop_, false);
    if (slot < 0) return;
    main_slot_ = slot;
    system_ = system;
}

void AudioSource::play_one_shot(const ClipPtr& clip, float volume_scale) {
    if (!clip || !active_and_enabled()) return;
    AudioSystem* system = find_system();
    if (!system) return;
    const float scale = volume_scale > 0 ? volume_scale : 0.0f;
    // paused_ is left alone, so a one-shot started on a paused source begins held until unpause.
    if (system->start_voice(*this, clip, scale, false, true) < 0) return;
    ++one_shots_;
    system_ = system;
}

void AudioSource::stop() {
    paused_ = false;
    if (system_) system_->stop_voices_of(*this);
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    if (system_) system_->set_paused_of(*this, true);
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    if (system_) system_->set_paused_of(*this, false);
}

bool AudioSource::is_playing() const {
    return !paused_ && (main_slot_ >= 0 || one_shots_ > 0);
}

double AudioSource::time() const {
    return main_slot_ >= 0 ? system_->voice(main_slot_).position : 0.0;
}

float AudioSource::effective_volume() const {
    // While the clip plays this is the value last sent to the backend, not a fresh calculation.
    if (main_slot_ >= 0) return system_->voice(main_slot_).sent;
    if (mute_) return 0;
    const AudioSystem* system = find_system();
    const float listener = ignore_listener_ || !system ? 1.0f : system->listener_volume();
    return clamp01(volume_ * listener);
}

void AudioSource::on_enable() {
    if (play_on_enable) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::voice_released(int slot, bool one_shot) {
    if (one_shot) {
        --one_shots_;
    } else if (slot == main_slot_) {
        main_slot_ = -1;
    }
    // With nothing left playing the link is dropped, and the next play looks the service up again.
    if (main_slot_ < 0 && one_shots_ == 0) system_ = nullptr;
}

void AudioSource::system_gone() {
    system_ = nullptr;
    main_slot_ = -1;
    one_shots_ = 0;
}

}  // namespace manja::audio
