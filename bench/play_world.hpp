#pragma once
// The game's assembled world on the headless backends, as the play benchmarks run it. Each
// benchmark derives from it, fills the store and loads its scene.

#include <memory>
#include <optional>

#include "app/assembly/assembled_world.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::bench {

struct PlayWorld {
    prefs::PrefStore prefs;
    VirtualClock clock{to_ticks(DateTime{2026, 3, 2, 10, 0, 0, 0}), 0};
    device::RecordingDevice device;
    std::unique_ptr<assembly::AssembledWorld> game =
        assembly::assemble_world(assembly::headless_backends(prefs, clock, device, std::nullopt));
    World& world = game->world();
    Input& input = game->input();
};

}  // namespace manja::bench
