/*
 * Checks which sound sources play, and how loudly, under the stored sound and music switches,
 * where 1 means off. The fixture loads a scene that builds the sound object and steps a few
 * frames, after which the manager is reached through its static instance. The tests write switches
 * to the store the world was assembled on, call the manager's methods and read the sources back.
 * The music volume has to be stored before the scene loads, because the menu music is raised from
 * it at start.
 */
#include "state/sound_manager.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "scenes/common/sound_object.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::state {
namespace {

class SoundManagerTest : public testing::Test {
  protected:
    SoundManagerTest() {
        pref::MUSIC_VOLUME.set(store, 0.8f);
        world.scenes().register_scene("Play", [](World& w) { scenes::build_sound_object(w); });
        world.scenes().load("Play");
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(1.0 / 60);
    }
    Sound_Manager& Sound() { return *Sound_Manager::instance; }

    // Declared first because the references below bind to its members, and members are initialised
    // in declaration order.
    support::HeadlessWorld headless;
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
    audio::AudioSystem& audio = headless.game->audio();
};

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitchAndMusicTheMusicSwitch) {
    Sound().BT_CLICK_Sound();
    EXPECT_TRUE(Sound().BT_Sound->is_playing());
    // Stopped here so that the check after the switch is turned off sees only what the calls below
    // start.
    Sound().BT_Sound->stop();

    pref::SOUND.set(store, 1);
    for (auto op : {&Sound_Manager::BT_CLICK_Sound, &Sound_Manager::LVL_Complete_Sound,
                    &Sound_Manager::KaipoChe_Sound, &Sound_Manager::Bhaibhai_Sound}) {
        (Sound().*op)();
    }
    EXPECT_FALSE(Sound().BT_Sound->is_playing());
    EXPECT_FALSE(Sound().LVL_Complete->is_playing());
    EXPECT_FALSE(Sound().Kaipo_Che->is_playing());
    EXPECT_EQ(Sound().kaipo_che_plays, 0);

    // Music still follows its own switch with effects off.
    Sound().PlayareaBG_Sound();
    EXPECT_TRUE(Sound().Playarea_BG->is_playing());
    // Each source scales the stored music volume by its own factor: 0.8 gives 0.16 for the play
    // area and 0.08 for the wind.
    EXPECT_FLOAT_EQ(Sound().Playarea_BG->volume(), 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(Sound().WindSound->volume(), 0.8f * 0.1f);
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0.0f);
}

TEST_F(SoundManagerTest, MusicOffStartsNothingButStillSilencesTheMenu) {
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0.8f * 0.5f) << "start raises the menu music";
    EXPECT_TRUE(Sound().BG_Sound->is_playing());
    pref::MUSIC.set(store, 1);
    Sound().PlayareaBG_Sound();
    EXPECT_FALSE(Sound().Playarea_BG->is_playing());
    EXPECT_FALSE(Sound().Chield_BG_Sound->is_playing());
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0.0f);
}

TEST_F(SoundManagerTest, PauseMenuSilencesFightSoundsButNotClicks) {
    // Only the listener is silenced, not the sources. effective_volume() then shows which of them
    // ignore the listener: the click does, the cheer and the level sound do not.
    audio.set_listener_volume(0);
    Sound().BT_CLICK_Sound();
    Sound().KaipoChe_Sound();
    Sound().LVL_Complete_Sound();
    EXPECT_GT(Sound().BT_Sound->effective_volume(), 0.0f);
    EXPECT_FLOAT_EQ(Sound().Kaipo_Che->effective_volume(), 0.0f);
    EXPECT_FLOAT_EQ(Sound().LVL_Complete->effective_volume(), 0.0f);
}

TEST_F(SoundManagerTest, ACheerIsDrawnFromTheListAndObjectiveMusicTakesOver) {
    Sound().KaipoChe_Sound();
    const auto& cheers = Sound().Kaipo_Che_Clip;
    EXPECT_NE(std::find(cheers.begin(), cheers.end(), Sound().Kaipo_Che->clip()), cheers.end());
    Sound().PlayareaBG_Sound();
    Sound().Objective_Dialog_Music_Play();
    EXPECT_TRUE(Sound().LVL_ObjectiveDialog_Music->is_playing());
    EXPECT_FLOAT_EQ(Sound().LVL_ObjectiveDialog_Music->volume(), 0.4f);
    EXPECT_FLOAT_EQ(Sound().Playarea_BG->volume(), 0.0f);
}

TEST_F(SoundManagerTest, TheFirstManagerSurvivesLaterScenesWithItsMusic) {
    Sound_Manager* first = &Sound();
    world.scenes().load("Play");
    Frames(3);
    EXPECT_EQ(Sound_Manager::instance, first);
    EXPECT_EQ(sound_object(world), first);
    EXPECT_TRUE(first->BG_Sound->is_playing());
    int managers = 0;
    // A second manager built by the reload may be marked for destruction but still listed, so
    // pending ones are left out. The && yields 0 or 1, which the sum counts.
    for (const auto& o : world.objects()) managers += o->name() == "SOUND" && !o->destroy_pending();
    EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace manja::state
