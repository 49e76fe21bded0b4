#pragma once
// What a world runs on, chosen by the program that runs it: the window passes the machine's
// clock, the desktop device and the sound card; the driver, the tests and the benchmarks a
// virtual clock, a recording device and the null sound backend. The caller owns the store,
// the clock, the device and the screen capture, and keeps them alive longer than the world.
//
// Every caller names every field: the references do not compile when left out, and a designated
// initializer that leaves out any other is a warning (-Wmissing-field-initializers), so a backend
// added here reaches each program and fixture. The sound backend is checked when the world is
// assembled.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio/audio_backend.hpp"

namespace manja {
class WallClock;
namespace prefs {
class PrefStore;
}
namespace device {
class Device;
}
namespace render {
class ScreenCapture;
}
}  // namespace manja

namespace manja::assembly {

struct Backends {
    prefs::PrefStore& store;
    // A clock that is also a System (the virtual clock) moves on with the world's frames.
    WallClock& clock;
    device::Device& device;
    // The sound card, or the null backend: audio::open_audio_backend gives either.
    std::unique_ptr<audio::AudioBackend> audio;
    // What the renderer fulfils; null where nothing draws the frames, so the game never waits
    // for a picture that cannot come.
    render::ScreenCapture* capture;
    // The world's randomness; none leaves the world's own start.
    std::optional<std::uint32_t> seed;
    // The synthesized sounds' seed.
    std::uint64_t sound_seed;
};

// A world without a window, as the driver, the tests and the benchmarks run it: the null sound
// backend, nothing drawn, the first sounds' seed.
Backends headless_backends(prefs::PrefStore& store, WallClock& clock, device::Device& device,
                           std::optional<std::uint32_t> seed);

}  // namespace manja::assembly
