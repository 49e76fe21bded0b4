/*
 * Checks a world assembled from headless backends: its services are the very objects handed in or
 * owned by the assembly, frames drive the clock, the seed drives the random numbers, a missing
 * backend is refused, and networked views move between clients. The backends are built over the
 * fixture's store, clock and device, which outlive the world because a test holds it in a local
 * pointer.
 */
#include "app/assembly/assembled_world.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/net/network_view.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/event_system.hpp"

namespace manja::assembly {
namespace {

class AssembleWorldTest : public ::testing::Test {
  protected:
    std::unique_ptr<AssembledWorld> Assemble(render::ScreenCapture* capture) {
        Backends b = headless_backends(store, clock, device, 3);
        b.capture = capture;
        // Differs from the world's seed 3, so the check of the clip library's seed cannot pass on
        // the wrong one.
        b.sound_seed = 9;
        return assemble_world(std::move(b));
    }

    prefs::PrefStore store;
    VirtualClock clock{to_ticks(DateTime{2026, 3, 2, 10, 0, 0, 0}), 0};
    device::RecordingDevice device;
    render::ScreenCapture capture;
};

TEST_F(AssembleWorldTest, EveryServiceTheScenesLookUpIsTheOneAssembled) {
    auto game = Assemble(&capture);
    const Services& s = game->world().services();
    EXPECT_EQ(s.find<prefs::PrefStore>(), &store);
    EXPECT_EQ(s.find<WallClock>(), &clock);
    EXPECT_EQ(s.find<device::Device>(), &device);
    EXPECT_EQ(s.find<render::ScreenCapture>(), &capture);
    EXPECT_EQ(s.find<Input>(), &game->input());
    EXPECT_NE(s.find<VirtualJoystick>(), nullptr);
    EXPECT_EQ(s.find<ui::EventSystem>(), &game->events());
    EXPECT_EQ(s.find<audio::AudioSystem>(), &game->audio());
    EXPECT_EQ(s.find<audio::ClipLibrary>(), &game->clips());
    EXPECT_EQ(game->clips().seed(), 9u);
    EXPECT_EQ(s.find<ads::AdService>(), &game->ads());
    EXPECT_EQ(ads::AdService::current(), &game->ads());
    EXPECT_EQ(s.find<PhysicsWorld>(), &game->physics());
    EXPECT_EQ(s.find<net::NetClient>(), &game->offline_net());
}

TEST_F(AssembleWorldTest, TheWorldRunsOnItsBackends) {
    // Nothing draws this world: the game must not wait for a picture.
    auto game = Assemble(nullptr);
    EXPECT_EQ(game->world().services().find<render::ScreenCapture>(), nullptr);

    // The virtual clock moves with the frames.
    const std::int64_t start = clock.utc_now();
    // Sixty steps of 1/60 s should move the clock by one second, give or take a microsecond.
    for (int i = 0; i < 60; ++i) game->world().step_frame(1.0 / 60);
    EXPECT_NEAR(double(clock.utc_now() - start) / kTicksPerSecond, 1.0, 1e-6);

    // The seed is the world's.
    Random seeded;
    seeded.seed(3);
    // Both generators must be at their first draw; a number drawn during assembly or the 60 frames
    // would put the world's ahead and fail this.
    EXPECT_EQ(game->world().random().range(0, 1 << 30), seeded.range(0, 1 << 30));
}

TEST_F(AssembleWorldTest, AMissingSoundBackendIsRefusedByName) {
    try {
        Backends b = headless_backends(store, clock, device, std::nullopt);
        b.audio.reset();
        assemble_world(std::move(b));
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test too.
        FAIL() << "assembled without sound";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sound backend"), std::string::npos) << e.what();
    }
}

TEST_F(AssembleWorldTest, AnotherClientTakesTheNetworkedViewsAndGivesThemBack) {
    auto game = Assemble(nullptr);
    World& w = game->world();
    w.build([&] { w.create("Networked").add_component<net::NetworkView>(1001, 1); });
    ASSERT_EQ(game->offline_net().view_count(), 1u);

    // online is declared after game and so destroyed first; handing the views back below keeps
    // game from ending on a client that is gone.
    net::OfflineNetClient online(w);
    game->use_net(&online);
    EXPECT_EQ(&game->net(), &online);
    EXPECT_EQ(online.view_count(), 1u);
    EXPECT_EQ(game->offline_net().view_count(), 0u);

    // Null selects the assembly's own offline client again.
    game->use_net(nullptr);
    EXPECT_EQ(&game->net(), &game->offline_net());
    EXPECT_EQ(game->offline_net().view_count(), 1u);
}

}  // namespace
}  // namespace manja::assembly
