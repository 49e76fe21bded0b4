#pragma once
// The game's assembled world as the tests and the benchmarks run it: on the headless backends,
// which it owns here: an empty preference store, a virtual clock from a fixed morning and a
// recording device.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/assembly/assembled_world.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::support {

// 2026-03-02 10:00 local, a Monday, at UTC.
inline std::int64_t fixed_morning() {
    return to_ticks(DateTime{2026, 3, 2, 10, 0, 0, 0});
}

struct HeadlessWorld {
    explicit HeadlessWorld(std::optional<std::uint32_t> seed = std::nullopt,
                           std::int64_t local_start = fixed_morning(), int offset_minutes = 0)
        : clock(local_start, offset_minutes),
          game(assembly::assemble_world(assembly::headless_backends(store, clock, device, seed))),
          world(game->world()) {}

    prefs::PrefStore store;
    VirtualClock clock;
    device::RecordingDevice device;
    std::unique_ptr<assembly::AssembledWorld> game;
    World& world;
};

}  // namespace manja::support
