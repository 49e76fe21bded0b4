/*
 * Plays named clips by writing sampled track values into properties of this object and the objects
 * below it. Starting a clip records the base values of its relative tracks, and from then on each
 * update or seek sets the time and writes the pose for it. The current clip is held by pointer
 * into the clip table, with one base per track.
 */
#include "platform/ui/animation.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja::ui {

void Animation::add_clip(std::string name, AnimClip clip) {
    const bool replacing_current = playing_clip_ && name == current_;
    auto& slot = clips_[std::move(name)];
    slot = std::move(clip);
    // Playback goes on with the new clip at the same time; bases_ is resized because apply()
    // indexes it by track.
    if (replacing_current) {
        playing_clip_ = &slot;
        bases_.resize(slot.tracks.size(), Vec4(0));
    }
}

bool Animation::has_clip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

const AnimClip* Animation::clip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool Animation::play(std::string_view name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        log::warning("animation " + game_object().name() + ": no clip " + std::string(name));
        return false;
    }
    playing_clip_ = &it->second;
    current_ = it->first;
    time_ = 0;
    playing_ = true;
    bases_.assign(playing_clip_->tracks.size(), Vec4(0));
    // Bases are read before the first apply(), which would otherwise already have moved the
    // properties. A missing target keeps a zero base.
    for (std::size_t i = 0; i < playing_clip_->tracks.size(); ++i) {
        const AnimTrack& t = playing_clip_->tracks[i];
        if (!t.relative) continue;
        if (GameObject* o = target(t)) bases_[i] = read_property(*o, t.property);
    }
    apply();
    return true;
}

// The clip and time stay, so seek() still works afterwards.
void Animation::stop() {
    playing_ = false;
}

void Animation::seek(float t) {
    if (!playing_clip_) return;
    time_ = t;
    apply();
}

void Animation::start() {
    if (!play_on_start.empty()) play(play_on_start);
}

void Animation::update() {
    if (!playing_ || !playing_clip_) return;
    const double dt = unscaled_time ? world().unscaled_delta_time() : world().delta_time();
    time_ += static_cast<float>(dt) * speed;
    const float len = playing_clip_->length();
    // Lands exactly on the end and writes that pose before stopping: with length 1, a step to 1.03
    // shows 1.
    if (playing_clip_->wrap == WrapMode::Once && time_ >= len) {
        time_ = len;
        apply();
        playing_ = false;
        return;
    }
    apply();
}

GameObject* Animation::target(const AnimTrack& track) const {
    if (track.path.empty()) return &game_object();
    Transform* t = transform().find(track.path);
    return t ? &t->game_object() : nullptr;
}

// Needs playing_clip_ set, which each caller makes sure of. time_ itself is not wrapped: with
// length 2, time 5 samples 1 when looping, and ping-pong time 3 folds back to 1. A zero length
// skips fmod, which would give NaN.
void Animation::apply() {
    const AnimClip& clip = *playing_clip_;
    const float len = clip.length();
    float t = time_;
    if (len > 0 && clip.wrap == WrapMode::Loop) t = std::fmod(time_, len);
    if (len > 0 && clip.wrap == WrapMode::PingPong) {
        t = std::fmod(time_, 2 * len);
        if (t > len) t = 2 * len - t;
    }
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimTrack& track = clip.tracks[i];
        GameObject* o = target(track);  // looked up each time: parts may come and go
        if (!o) continue;
        Vec4 v = sample(track, t);
        if (track.relative) v += bases_[i];
        write_property(*o, track.property, v);
    }
}

}  // namespace manja::ui
