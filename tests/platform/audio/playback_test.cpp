// Playing, stopping, looping and pausing over frames on the null backend: the same states a
// sound card run goes through.

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace manja::audio {
namespace {

using testing::AudioWorld;
using testing::level_clip;

TEST(Playback, NonLoopingClipEndsWhenItsLengthHasPassed) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.play();
    EXPECT_TRUE(s.is_playing());
    // Seven of the fixture's default steps of 0.125 s. That step is exact in binary, which is why
    // the position can be compared without a wider tolerance.
    w.run(0.875);
    EXPECT_TRUE(s.is_playing());
    EXPECT_DOUBLE_EQ(s.time(), 0.875);
    w.run(0.125);
    EXPECT_FALSE(s.is_playing());
    // A slot of -1 means that the source's clip holds no voice.
    EXPECT_EQ(s.voice_slot(), -1);
    EXPECT_FALSE(w.backend->slot(0).clip) << "the backend is told the slot is free";
    EXPECT_EQ(w.system.voices_in_use(), 0);
}

TEST(Playback, LoopKeepsGoingRoundAndEndsWithThePassWhenSwitchedOff) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.set_loop(true);
    s.play();
    // Two full passes and half of the third, hence a position of 0.5.
    w.run(2.5);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    EXPECT_TRUE(w.slot_of(s).loop);

    s.set_loop(false);
    // Brings the third pass to 0.875, still short of its end; the next 0.125 completes it, and
    // with looping off no further pass begins.
    w.run(0.375);
    EXPECT_TRUE(s.is_playing()) << "the current pass plays out";
    w.run(0.125);
    EXPECT_FALSE(s.is_playing());
    EXPECT_FALSE(w.backend->slot(0).clip);
}

TEST(Playback, LoopSwitchedOnWhilePlayingRestartsTheBackendLooping) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.play();
    w.run(0.5);
    s.set_loop(true);
    w.run(0.75);
    ASSERT_TRUE(s.is_playing());
    // 0.5 and 0.75 make 1.25 s, which wraps to 0.25. Had switching the loop on reset the position,
    // it would read 0.75.
    EXPECT_NEAR(s.time(), 0.25, 1e-9);
    const NullBackend::Slot& slot = w.slot_of(s);
    EXPECT_TRUE(slot.loop);
    // One start from play() and a second to get the backend looping, so the restart is visible
    // there but not in the source's own time.
    EXPECT_EQ(slot.starts, 2u);
}

TEST(Playback, PlayRestartsAndStopEnds) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.play();
    w.run(0.5);
    s.play();
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // Without the restart the position would have reached 1.375 s, past the end of the clip.
    w.run(0.875);
    EXPECT_TRUE(s.is_playing()) << "the restart counts from the second play";
    s.stop();
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(w.system.voices_in_use(), 0);
    s.stop();  // stopping twice is harmless
}

TEST(Playback, PauseHoldsThePositionAndUnpauseCarriesOn) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.play();
    w.run(0.25);
    s.pause();
    // A paused source reports that it is not playing, yet it keeps its voice, as the slot lookup
    // below relies on.
    EXPECT_FALSE(s.is_playing());
    EXPECT_TRUE(s.is_paused());
    EXPECT_TRUE(w.slot_of(s).paused);
    // Far longer than the clip, so a pause that let time run on would end it.
    w.run(5);
    EXPECT_DOUBLE_EQ(s.time(), 0.25);
    s.unpause();
    EXPECT_TRUE(s.is_playing());
    EXPECT_FALSE(w.slot_of(s).paused);
    w.run(0.75);
    EXPECT_FALSE(s.is_playing());
}

TEST(Playback, SoundRunsOnRealTimeNotGameTime) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    w.world.set_time_scale(0);  // a frozen game still hears its music move on
    s.play();
    // step_frame is given real seconds, so the clip still gets its full second with the time scale
    // at 0.
    w.run(1.0);
    EXPECT_FALSE(s.is_playing());
}

TEST(Playback, TheAppInTheBackgroundHoldsEverySound) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1.0));
    s.play();
    w.world.application_pause(true);
    EXPECT_TRUE(w.slot_of(s).paused);
    w.run(3);
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // Unlike pause(), which turns is_playing() false, holding the app leaves it true, so game code
    // waiting for a sound to finish does not take it for over.
    EXPECT_TRUE(s.is_playing()) << "held by the app, not by the game";
    w.world.application_pause(false);
    EXPECT_FALSE(w.slot_of(s).paused);
    w.run(1.0);
    EXPECT_FALSE(s.is_playing());
}

TEST(Playback, NewClipStopsTheOldOneAndPlayStartsIt) {
    AudioWorld w;
    const ClipPtr a = level_clip(1.0);
    const ClipPtr b = level_clip(3.0);
    AudioSource& s = w.source(a);
    s.play();
    s.set_clip(b);
    EXPECT_FALSE(s.is_playing());
    s.play();
    EXPECT_EQ(w.slot_of(s).clip, b);
    // Longer than the first clip and shorter than the second, so still playing proves that the new
    // clip's length counts.
    w.run(2);
    EXPECT_TRUE(s.is_playing());
}

TEST(Playback, NothingToPlayOrNowhereToPlayItStaysSilent) {
    AudioWorld w;
    AudioSource& empty = w.source(nullptr);
    empty.play();
    EXPECT_FALSE(empty.is_playing());

    World bare;  // no audio system provided
    auto& s = bare.create("s").add_component<AudioSource>();
    s.set_clip(level_clip(1));
    s.play();
    s.play_one_shot(level_clip(1));
    EXPECT_FALSE(s.is_playing());
    // With no system there is no listener volume to apply, so the source's own untouched volume of
    // 1 comes back.
    EXPECT_FLOAT_EQ(s.effective_volume(), 1.0f);
}

TEST(OneShots, PlayBesideTheClipAndCountAsPlaying) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(2.0));
    s.play_one_shot(level_clip(0.5));
    s.play_one_shot(level_clip(1.0));
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.voice_slot(), -1) << "one-shots are not the source's clip";
    EXPECT_EQ(w.system.voices_in_use(), 2);

    s.play();  // does not cut the one-shots
    // The clip adds a third voice beside the two one-shots. After 0.5 s the shorter one-shot ends,
    // after 1 s the other, and the two-second clip is left alone.
    EXPECT_EQ(w.system.voices_in_use(), 3);
    w.run(0.5);
    EXPECT_EQ(w.system.voices_in_use(), 2);
    w.run(0.5);
    EXPECT_EQ(w.system.voices_in_use(), 1);
    EXPECT_TRUE(s.is_playing());
}

TEST(OneShots, StopAndPauseReachThemAndTheyNeverLoop) {
    AudioWorld w;
    AudioSource& s = w.source(nullptr);
    s.set_loop(true);
    s.play_one_shot(level_clip(1.0));
    // set_loop applies to the source's clip only. A one-shot that inherited it would hold its
    // voice until stopped.
    EXPECT_FALSE(w.backend->slot(0).loop);
    s.pause();
    EXPECT_TRUE(w.backend->slot(0).paused);
    // One-shots count towards is_playing(), so pausing the source has to cover them as well.
    EXPECT_FALSE(s.is_playing());
    s.unpause();
    s.stop();
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(w.system.voices_in_use(), 0);
}

TEST(Voices, WhenAllAreBusyANewSoundIsDroppedWithOneWarning) {
    AudioWorld w(2);
    AudioSource& s = w.source(level_clip(5));
    // Capture is switched on before the first sound and off again before the ASSERT below, which
    // returns on failure and would otherwise leave it on for later tests.
    log::set_capture(true);
    s.play_one_shot(level_clip(5));
    s.play_one_shot(level_clip(5));
    s.play_one_shot(level_clip(5));
    s.play_one_shot(level_clip(5));
    const auto lines = log::take_captured();
    log::set_capture(false);
    EXPECT_EQ(w.system.voices_in_use(), 2);
    // Two of the four sounds find no free voice, but only one line is logged, so a crowded scene
    // does not flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Warning);

    s.stop();
    s.play();  // room again
    EXPECT_TRUE(s.is_playing());
}

TEST(Voices, AFreedSlotIsReusedLast) {
    AudioWorld w(3);
    AudioSource& a = w.source(level_clip(5));
    AudioSource& b = w.source(level_clip(5));
    a.play();
    const int first = a.voice_slot();
    a.stop();
    b.play();
    // With three slots there are two others free, so the one just released need not be taken.
    EXPECT_NE(b.voice_slot(), first) << "the stopped sound's tail may still be finishing there";
}

// A source that goes away, or whose object does, takes its sound with it.
TEST(Lifecycle, DisablingOrDestroyingASourceStopsItsSound) {
    enum class How {
        DisableSource,
        DeactivateObject,
        DeactivateParent,
        DestroyObject,
        DestroySource
    };
    // Each way of going away gets a fresh world, so slots 0 and 1 are known to hold this source's
    // two sounds.
    for (How how : {How::DisableSource, How::DeactivateObject, How::DeactivateParent,
                    How::DestroyObject, How::DestroySource}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioWorld w;
        GameObject& parent = w.world.create("parent");
        GameObject& obj = w.world.create("sound", &parent.transform());
        auto& s = obj.add_component<AudioSource>();
        s.set_clip(level_clip(10));
        s.set_loop(true);
        s.play();
        // Both a looping clip and a one-shot are running, each 10 s long, so neither can end by
        // itself in the single short frame below.
        s.play_one_shot(level_clip(10));
        ASSERT_EQ(w.system.voices_in_use(), 2);
        switch (how) {
            case How::DisableSource:
                s.set_enabled(false);
                break;
            case How::DeactivateObject:
                obj.set_active(false);
                break;
            case How::DeactivateParent:
                parent.set_active(false);
                break;
            case How::DestroyObject:
                w.world.destroy(obj);
                break;
            case How::DestroySource:
                w.world.destroy(s);
                break;
        }
        // The checks come after one frame, so they do not require the sound to stop within the
        // call itself. From here on only the system and the backend are asked, since the source
        // may no longer exist.
        w.world.step_frame(0.02);
        EXPECT_EQ(w.system.voices_in_use(), 0);
        EXPECT_FALSE(w.backend->slot(0).clip);
        EXPECT_FALSE(w.backend->slot(1).clip);
    }
}

TEST(Lifecycle, ADisabledSourceCannotPlayAndPlayOnEnableStartsItWhenEnabled) {
    AudioWorld w;
    AudioSource& s = w.source(level_clip(1));
    s.set_enabled(false);
    s.play();
    EXPECT_FALSE(s.is_playing());
    // Set before enabling, because it is the switch to enabled that starts the clip. The earlier
    // play() was refused, not kept for later.
    s.play_on_enable = true;
    s.set_enabled(true);
    EXPECT_TRUE(s.is_playing());
}

TEST(Lifecycle, ASystemGoneBeforeItsSourcesLeavesThemSilentAndSafe) {
    World world;
    // Held by pointer so that it can be destroyed before the world, the reverse of the order
    // AudioWorld keeps.
    auto system = std::make_unique<AudioSystem>(std::make_unique<NullBackend>(4));
    system->attach(world);
    auto& s = world.create("s").add_component<AudioSource>();
    s.set_clip(level_clip(5));
    s.play();
    // Detaching comes first, while the system still exists; afterwards the source behaves as in a
    // world that never had one.
    system->detach(world);
    system.reset();
    EXPECT_FALSE(s.is_playing());
    s.set_volume(0.5f);
    s.stop();
    s.play();
    EXPECT_FALSE(s.is_playing());
    // A frame is run as well, to show that neither the world nor the source still reaches for the
    // destroyed system.
    world.step_frame(0.1);
}

}  // namespace
}  // namespace manja::audio
