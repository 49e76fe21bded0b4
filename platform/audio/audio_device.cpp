/*
 * Chooses between the SDL mixer device and the silent backend; a failed device open costs one
 * warning and the caller still gets a backend.
 */
#include "platform/audio/audio_device.hpp"

#include <string>

#include "platform/audio/null_backend.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"

namespace manja::audio {

std::unique_ptr<AudioBackend> open_audio_backend(const AudioDeviceOptions& options) {
    if (options.use_device) {
        std::string error;
        SdlMixerOptions sdl{options.voices, options.rate, options.buffer_frames};
        // On failure the result is null and error holds the reason logged below.
        if (auto backend = SdlMixerBackend::open(sdl, error)) return backend;
        log::warning("audio: no sound device (" + error + "), playing silently");
    }
    return std::make_unique<NullBackend>(options.voices, options.rate);
}

}  // namespace manja::audio
