#pragma once
// What plays the sound: a fixed set of voice slots, each playing one clip at a volume. The audio
// system decides what plays and for how long; a backend only renders it (a sound card through
// SDL_mixer, or nothing at all), so every backend sees the same calls in the same order.
//
// Slots are 0..voice_count()-1. Volumes are final, 0..1: the source's volume already multiplied
// by the listener volume where it applies.

#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace manja::audio {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    virtual int voice_count() const = 0;

    // Makes the clip ready to start without further work (format conversion, upload).
    virtual void prepare(const ClipPtr& clip) = 0;

    // Starts `clip` from its beginning on `slot`, replacing whatever played there.
    virtual void start(int slot, const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void stop(int slot) = 0;
    virtual void set_volume(int slot, float volume) = 0;
    virtual void set_paused(int slot, bool paused) = 0;
    // The clip on `slot` has played out by the system's clock. The slot is free again; a backend
    // may still let the sound it has already queued finish.
    virtual void finished(int slot) = 0;
};

}  // namespace manja::audio
