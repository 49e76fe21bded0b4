// Once sounds are warmed up, the per-frame work and the calls a game makes each frame (play,
// stop, volumes, one-shots) do not allocate.

#include <gtest/gtest.h>

#include "platform/audio/audio_device.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/support/count_allocations.hpp"

namespace manja::audio {
namespace {

using testing::level_clip;

// A busy stretch of play: music looping, effects starting and ending, one-shots, the pause menu
// dropping and restoring the listener volume, and the sound mixed out as it goes.
std::size_t allocations_in_busy_frames(AudioSystem& system, World& world, NullBackend* mixer) {
    auto& music = world.create("music").add_component<AudioSource>();
    auto& wind = world.create("wind").add_component<AudioSource>();
    auto& effect = world.create("effect").add_component<AudioSource>();
    const ClipPtr loop = level_clip(1.0);
    const ClipPtr short_clip = level_clip(0.1);
    const ClipPtr cheer = level_clip(0.3);
    for (const ClipPtr& c : {loop, short_clip, cheer}) system.prepare(c);
    music.set_clip(loop);
    music.set_loop(true);
    wind.set_clip(loop);
    wind.set_loop(true);
    effect.set_clip(short_clip);
    music.play();
    wind.play();
    std::vector<float> mix_buffer(2 * 800);

    const heap::AllocationCount allocations;
    for (int frame = 0; frame < 600; ++frame) {
        system.advance(1.0 / 60);
        if (frame % 7 == 0) effect.play();
        if (frame % 11 == 0) effect.play_one_shot(cheer, 0.8f);
        if (frame % 50 == 0) system.set_listener_volume(frame % 100 == 0 ? 0.0f : 1.0f);
        wind.set_volume(0.1f + 0.001f * static_cast<float>(frame % 100));
        if (frame == 300) music.pause();
        if (frame == 320) music.unpause();
        if (frame == 400) wind.stop();
        if (frame == 410) wind.play();
        if (mixer) mixer->mix(mix_buffer);
        (void)music.is_playing();
    }
    return allocations.count();
}

TEST(NoAllocation, NullBackendFramesDoNotAllocate) {
    testing::AudioWorld w(16);
    EXPECT_EQ(allocations_in_busy_frames(w.system, w.world, w.backend), 0u);
}

TEST(NoAllocation, SdlMixerFramesDoNotAllocate) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem system(open_audio_backend());
    World world;
    system.attach(world);
    if (system.backend().name() != "sdl_mixer") GTEST_SKIP() << "the dummy driver did not open";
    EXPECT_EQ(allocations_in_busy_frames(system, world, nullptr), 0u);
}

}  // namespace
}  // namespace manja::audio
