/*
 * Maps sources to a fixed table of voices, one per backend slot, and keeps the clock that ends or
 * wraps them. A source asks for a voice, the first free slot is filled in and the backend is
 * started on it; from then on each frame moves the position forward. Voices leave through release,
 * which frees the slot and tells the owner, so the table and the source's own counters stay in
 * step. A voice is in use exactly while its owner is set. Source pause and app pause are kept
 * apart and combined only when the backend is told.
 */
#include "platform/audio/audio_system.hpp"

#include <cmath>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja::audio {

namespace {

float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;  // NaN goes to 0
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)),
      voices_(static_cast<std::size_t>(std::max(backend_->voice_count(), 0))) {}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system, so each owner is told to forget its slots and its pointer
    // before the table goes.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.owner) continue;
        backend_->stop(static_cast<int>(i));
        v.owner->system_gone();
        v.owner = nullptr;
    }
}

void AudioSystem::attach(World& world) {
    world.add_system(*this);
    world.services().provide<AudioSystem>(this);
    // The handler captures this, so the id is kept for detach to unsubscribe with.
    pause_subscription_ =
        world.paused_signal().subscribe([this](bool paused) { set_application_paused(paused); });
    world_ = &world;
}

void AudioSystem::detach(World& world) {
    world.remove_system(*this);
    if (world.services().find<AudioSystem>() == this)
        world.services().provide<AudioSystem>(nullptr);
    world.paused_signal().unsubscribe(pause_subscription_);
    if (world_ == &world) world_ = nullptr;
}

void AudioSystem::set_listener_volume(float volume) {
    volume = clamp01(volume);
    if (volume == listener_volume_) return;
    listener_volume_ = volume;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        // Sources that ignore the listener work out to the same volume as before, and push_volume
        // then skips the backend call.
        if (voices_[i].owner) push_volume(static_cast<int>(i));
    }
}

void AudioSystem::set_application_paused(bool paused) {
    if (paused == app_paused_) return;
    app_paused_ = paused;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        // When the app resumes, voices paused by their own source stay paused.
        if (v.owner) backend_->set_paused(static_cast<int>(i), v.paused || paused);
    }
}

void AudioSystem::begin_frame(World& world) {
    advance(world.unscaled_delta_time());
}

void AudioSystem::advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (app_paused_ || !(seconds > 0) || in_use_ == 0) return;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.owner || v.paused) continue;
        v.position += seconds;
        if (v.position < v.length) continue;
        const int slot = static_cast<int>(i);
        if (v.loop) {
            // Keeps the overshoot: a 2 s loop at 1.9 s moved on by 0.3 s reaches 2.2 s and wraps
            // to 0.2 s. The length cannot be 0 here, since loop is only set for clips longer than
            // 0.
            v.position = std::fmod(v.position, v.length);
            if (!v.backend_loops) {
                // Looping was switched on after the start: begin again, looping this time.
                backend_->start(slot, v.clip, v.sent, true);
                v.backend_loops = true;
            }
            continue;
        }
        // A backend still looping (looping was switched off) has to be told to stop.
        if (v.backend_loops) {
            backend_->stop(slot);
        } else {
            backend_->finished(slot);
        }
        // Comes after the backend call, because release clears the voice and notifies the owner.
        release(slot);
    }
}

int AudioSystem::start_voice(AudioSource& owner, const ClipPtr& clip, float scale, bool loop,
                             bool one_shot) {
    const int n = voice_count();
    int slot = -1;
    // With 4 voices and a hint of 3, the slots are tried in the order 3, 0, 1, 2. With no voices
    // at all the loop is skipped, so the modulo never sees 0.
    for (int k = 0; k < n; ++k) {
        // Round robin, so a slot just freed is reused last and its tail can finish.
        const int i = (next_free_hint_ + k) % n;
        if (!voices_[static_cast<std::size_t>(i)].owner) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        // Logged once in the system's lifetime, however often the voices run out.
        if (!warned_full_) {
            warned_full_ = true;
            log::warning("audio: all " + std::to_string(n) + " voices busy, " + clip->name() +
                         " not played");
        }
        return -1;
    }
    next_free_hint_ = (slot + 1) % n;
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    v.owner = &owner;
    v.clip = clip;
    v.position = 0;
    v.length = clip->length();
    v.scale = scale;
    v.one_shot = one_shot;
    // An empty clip is never looped, as wrapping would divide by a zero length; it ends at the
    // next advance that reaches it unpaused.
    v.loop = loop && v.length > 0;
    v.backend_loops = v.loop;
    v.paused = owner.paused_;
    // Needs owner, clip scale and the rest of the voice filled in first, since volume_of reads
    // them through the voice.
    v.sent = volume_of(v);
    ++in_use_;
    backend_->start(slot, clip, v.sent, v.loop);
    // Must follow start, which leaves the slot unpaused in the backend.
    if (v.paused || app_paused_) backend_->set_paused(slot, true);
    return slot;
}

void AudioSystem::stop_voice(int slot) {
    // Free or out-of-range slots are ignored, so in_use_ is not lowered twice for one voice.
    if (slot < 0 || slot >= voice_count() || !voices_[static_cast<std::size_t>(slot)].owner) return;
    backend_->stop(slot);
    release(slot);
}

void AudioSystem::stop_voices_of(AudioSource& owner) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        // The last release may clear the owner's system_ pointer; the loop does not depend on it.
        if (voices_[i].owner == &owner) stop_voice(static_cast<int>(i));
    }
}

void AudioSystem::refresh_volumes_of(const AudioSource& owner) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].owner == &owner) push_volume(static_cast<int>(i));
    }
}

void AudioSystem::set_paused_of(const AudioSource& owner, bool paused) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.owner != &owner || v.paused == paused) continue;
        v.paused = paused;
        // Unpausing a source while the app is in the background keeps the backend held;
        // set_application_paused resumes it later.
        backend_->set_paused(static_cast<int>(i), paused || app_paused_);
    }
}

void AudioSystem::set_loop(int slot, bool loop) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    // The backend follows at the end of the current pass (see advance).
    v.loop = loop && v.length > 0;
}

float AudioSystem::volume_of(const Voice& v) const {
    const AudioSource& s = *v.owner;
    if (s.mute_) return 0;
    // The clamp is on the product, so a one-shot scale above 1 can make up for a quiet source: 0.5
    // x 1.5 x 1 gives 0.75, while 0.8 x 1.5 x 1 is cut to 1.
    return clamp01(s.volume_ * v.scale * (s.ignore_listener_ ? 1.0f : listener_volume_));
}

void AudioSystem::push_volume(int slot) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    const float volume = volume_of(v);
    if (volume == v.sent) return;
    v.sent = volume;
    backend_->set_volume(slot, volume);
}

void AudioSystem::release(int slot) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    // Owner and kind are copied out before the slot is cleared, and the callback comes last, when
    // the voice already counts as free.
    AudioSource* owner = v.owner;
    const bool one_shot = v.one_shot;
    v.owner = nullptr;
    v.clip.reset();
    --in_use_;
    owner->voice_released(slot, one_shot);
}

}  // namespace manja::audio
