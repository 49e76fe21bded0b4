// The overall listener volume against sources that ignore it: what each source's voice is given
// by the backend, and what actually reaches the mix.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

#include "tests/platform/audio/audio_fixture.hpp"

namespace manja::audio {
namespace {

using testing::AudioWorld;
using testing::level_clip;

struct VolumeCase {
    const char* what;
    float listener;
    float volume;
    bool ignore_listener;
    bool mute;
    float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.what;
}

class ListenerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(ListenerVolume, BackendGetsSourceVolumeTimesListenerWhereItApplies) {
    const VolumeCase& c = GetParam();
    AudioWorld w;
    w.system.set_listener_volume(c.listener);
    AudioSource& s = w.source(level_clip(2), c.volume, c.ignore_listener);
    s.set_mute(c.mute);
    s.play();
    ASSERT_TRUE(s.is_playing());
    EXPECT_FLOAT_EQ(w.slot_of(s).volume, c.expected);
    EXPECT_FLOAT_EQ(s.effective_volume(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerVolume,
    ::testing::Values(VolumeCase{"full", 1.0f, 0.8f, false, false, 0.8f},
                      VolumeCase{"follows half", 0.5f, 0.8f, false, false, 0.4f},
                      VolumeCase{"ignores half", 0.5f, 0.8f, true, false, 0.8f},
                      VolumeCase{"paused menu follows", 0.0f, 1.0f, false, false, 0.0f},
                      VolumeCase{"paused menu click", 0.0f, 0.6f, true, false, 0.6f},
                      VolumeCase{"muted ignoring", 1.0f, 0.6f, true, true, 0.0f},
                      VolumeCase{"listener above 1 clamps", 3.0f, 0.5f, false, false, 0.5f},
                      VolumeCase{"negative listener is 0", -1.0f, 0.5f, false, false, 0.0f}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// The pause menu: the listener goes to 0 while music and clicks keep playing and the cut sound
// falls silent; coming back restores it. Every change reaches voices already playing.
TEST(ListenerVolumeLive, ChangesReachPlayingVoicesOnlyWhereTheyFollow) {
    AudioWorld w;
    AudioSource& music = w.source(level_clip(10), 0.2f, true);
    AudioSource& cheer = w.source(level_clip(10), 0.9f, false);
    music.set_loop(true);
    music.play();
    cheer.play();
    w.run(0.5);

    w.system.set_listener_volume(0);
    EXPECT_FLOAT_EQ(w.slot_of(music).volume, 0.2f);
    EXPECT_FLOAT_EQ(w.slot_of(cheer).volume, 0.0f);
    EXPECT_TRUE(cheer.is_playing()) << "silenced, not stopped";

    w.system.set_listener_volume(0.5f);
    EXPECT_FLOAT_EQ(w.slot_of(cheer).volume, 0.45f);

    // Switching the flag on a playing source takes effect at once too.
    cheer.set_ignore_listener_volume(true);
    EXPECT_FLOAT_EQ(w.slot_of(cheer).volume, 0.9f);
    cheer.set_volume(0.3f);
    EXPECT_FLOAT_EQ(w.slot_of(cheer).volume, 0.3f);
}

TEST(ListenerVolumeLive, OneShotsFollowTheirSourceAndScale) {
    AudioWorld w;
    AudioSource& s = w.source(nullptr, 0.8f, false);
    w.system.set_listener_volume(0.5f);
    s.play_one_shot(level_clip(1), 0.5f);
    ASSERT_TRUE(s.is_playing());
    // The one-shot is the only voice, in slot 0.
    EXPECT_FLOAT_EQ(w.backend->slot(0).volume, 0.8f * 0.5f * 0.5f);
    s.set_ignore_listener_volume(true);
    EXPECT_FLOAT_EQ(w.backend->slot(0).volume, 0.4f);
    s.set_mute(true);
    EXPECT_FLOAT_EQ(w.backend->slot(0).volume, 0.0f);
}

// What a sound card would be fed: with the listener at 0, only the source that ignores it is
// heard, at its own volume.
TEST(ListenerVolumeMix, OnlySourcesIgnoringTheListenerReachTheMix) {
    AudioWorld w;
    w.system.set_listener_volume(0);
    AudioSource& click = w.source(level_clip(1, 0.5f), 0.6f, true);
    AudioSource& cut = w.source(level_clip(1, 0.5f), 1.0f, false);
    click.play();
    cut.play();
    std::array<float, 2 * 480> out{};
    w.backend->mix(out);
    for (float v : out) ASSERT_NEAR(v, 0.5f * 0.6f, 1e-6f);

    w.system.set_listener_volume(1);
    w.backend->mix(out);
    for (float v : out) ASSERT_NEAR(v, 0.5f * 0.6f + 0.5f, 1e-6f);
}

}  // namespace
}  // namespace manja::audio
