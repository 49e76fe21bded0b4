// The SDL_mixer backend on SDL's dummy driver (no sound card needed), and the fall-back to the
// null backend when no device opens.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace manja::audio {
namespace {

using testing::level_clip;

class SdlDummy : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlDummy, OpensPlaysAndGivesEachChannelItsVoiceVolume) {
    std::string error;
    auto opened = SdlMixerBackend::open({}, error);
    ASSERT_TRUE(opened) << error;
    SdlMixerBackend& sdl = *opened;
    EXPECT_EQ(sdl.driver(), "dummy");
    EXPECT_EQ(sdl.voice_count(), 32);
    {
        AudioSystem system(std::move(opened));
        World world;
        system.attach(world);
        auto& music = world.create("music").add_component<AudioSource>();
        auto& cut = world.create("cut").add_component<AudioSource>();
        // One clip in the device's own format, one that has to be converted.
        std::vector<std::int16_t> pcm(2 * 44100, 1000);
        music.set_clip(AudioClip::from_int16("music", 44100, 2, std::move(pcm)));
        cut.set_clip(level_clip(0.5, 0.5f, 48000, 1));
        music.set_loop(true);
        music.set_ignore_listener_volume(true);
        music.set_volume(0.5f);
        system.set_listener_volume(0.25f);
        music.play();
        cut.play();
        EXPECT_TRUE(sdl.channel_playing(music.voice_slot()));
        EXPECT_TRUE(sdl.channel_playing(cut.voice_slot()));
        EXPECT_EQ(sdl.channel_volume(music.voice_slot()), 64);
        EXPECT_EQ(sdl.channel_volume(cut.voice_slot()), 32);

        system.set_listener_volume(0);
        EXPECT_EQ(sdl.channel_volume(music.voice_slot()), 64);
        EXPECT_EQ(sdl.channel_volume(cut.voice_slot()), 0);

        music.pause();
        EXPECT_TRUE(sdl.channel_paused(music.voice_slot()));
        music.unpause();
        EXPECT_FALSE(sdl.channel_paused(music.voice_slot()));

        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the device mix a bit
        world.step_frame(0.05);
        const int slot = music.voice_slot();
        music.stop();
        EXPECT_FALSE(sdl.channel_playing(slot));
    }
}

// SDL_mixer marks a pause with SDL's tick count, which is still 0 in its first millisecond; the
// check above once lost its pause about one run in four when the machine was quick enough.
TEST_F(SdlDummy, APauseAtOnceAfterOpeningHolds) {
    std::string error;
    auto sdl = SdlMixerBackend::open({}, error);
    ASSERT_TRUE(sdl) << error;
    const ClipPtr clip = level_clip(1.0, 0.5f, sdl->device_rate(), sdl->device_channels());
    sdl->prepare(clip);
    sdl->start(0, clip, 1.0f, true);
    sdl->set_paused(0, true);
    EXPECT_TRUE(sdl->channel_paused(0));
    sdl->set_paused(0, false);
    EXPECT_FALSE(sdl->channel_paused(0));
    EXPECT_TRUE(sdl->channel_playing(0));
}

TEST_F(SdlDummy, OnlyOneDeviceOpensAtATime) {
    std::string error;
    auto first = SdlMixerBackend::open({}, error);
    ASSERT_TRUE(first) << error;
    auto second = SdlMixerBackend::open({}, error);
    EXPECT_FALSE(second);
    first.reset();
    auto again = SdlMixerBackend::open({}, error);
    EXPECT_TRUE(again) << "closing frees the device";
}

TEST_F(SdlDummy, NoDeviceFallsBackToTheNullBackendWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log::set_capture(true);
    auto backend = open_audio_backend();
    const auto lines = log::take_captured();
    log::set_capture(false);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Warning);

    // And it still plays, the same way.
    AudioSystem system(std::move(backend));
    World world;
    system.attach(world);
    auto& s = world.create("s").add_component<AudioSource>();
    s.set_clip(level_clip(0.25));
    s.play();
    EXPECT_TRUE(s.is_playing());
    world.step_frame(0.25);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(SdlDummy, TheDeviceCanBeSkippedOnPurpose) {
    log::set_capture(true);
    auto backend = open_audio_backend({.use_device = false});
    const auto lines = log::take_captured();
    log::set_capture(false);
    EXPECT_EQ(backend->name(), "null");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace manja::audio
