#pragma once
// Picks the backend an app plays through: the sound card when one opens, the null backend
// otherwise. A machine without sound (a server, CI) still runs every sound the same way.

#include <memory>

#include "platform/audio/audio_backend.hpp"

namespace manja::audio {

struct AudioDeviceOptions {
    bool use_device = true;  // false: the null backend without trying the device
    int voices = 32;
    int rate = 44100;
    int buffer_frames = 1024;
};

// When the device does not open, logs one warning with the reason and returns the null backend.
std::unique_ptr<AudioBackend> open_audio_backend(const AudioDeviceOptions& options = {});

}  // namespace manja::audio
