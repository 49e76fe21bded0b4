/*
 * Fills in the backends for a world without a window, passing on the caller's store, clock and
 * device by reference.
 */
#include "app/assembly/backends.hpp"

#include "platform/audio/audio_device.hpp"

namespace manja::assembly {

Backends headless_backends(prefs::PrefStore& store, WallClock& clock, device::Device& device,
                           std::optional<std::uint32_t> seed) {
    // The fixed sound seed lets such worlds share one clip library within a process.
    return {.store = store,
            .clock = clock,
            .device = device,
            .audio = audio::open_audio_backend({.use_device = false}),
            .capture = nullptr,
            .seed = seed,
            .sound_seed = 1};
}

}  // namespace manja::assembly
