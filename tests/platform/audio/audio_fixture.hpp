#pragma once
// A world that sounds through the null backend, and clips simple enough to reason about.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/core/world.hpp"

namespace manja::audio::testing {

// A constant level: after any mixing or resampling, what comes out is level x volume.
inline ClipPtr level_clip(double seconds, float level = 0.5f, int rate = 48000, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    return AudioClip::from_float(
        "level", rate, channels,
        std::vector<float>(frames * static_cast<std::size_t>(channels), level));
}

struct AudioWorld {
    explicit AudioWorld(int voices = 8) : system(make_backend(voices)) { system.attach(world); }

    AudioSource& source(const ClipPtr& clip, float volume = 1, bool ignore_listener = false) {
        auto& s = world.create("source").add_component<AudioSource>();
        s.set_clip(clip);
        s.set_volume(volume);
        s.set_ignore_listener_volume(ignore_listener);
        return s;
    }

    // Runs frames of `dt` real seconds until `seconds` have passed.
    void run(double seconds, double dt = 0.125) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) world.step_frame(dt);
    }

    const NullBackend::Slot& slot_of(const AudioSource& s) const {
        return backend->slot(s.voice_slot());
    }

    NullBackend* backend = nullptr;  // owned by the system
    AudioSystem system;
    World world;  // goes first: its sources stop while the system still exists

  private:
    std::unique_ptr<AudioBackend> make_backend(int voices) {
        auto b = std::make_unique<NullBackend>(voices);
        backend = b.get();
        return b;
    }
};

}  // namespace manja::audio::testing
