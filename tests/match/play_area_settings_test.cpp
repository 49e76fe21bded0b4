/*
 * Drives the play area's settings panel and the sound object it controls in a headless world, and
 * compares stored preferences with button pictures, source volumes and device calls. A test writes
 * the preferences it needs first and then calls Load, which builds both objects in one scene;
 * until then Menus and Sound have no instance to return. After that it presses buttons or moves
 * sliders and reads the outcome from the same store. The screenshot tests also work on real files,
 * in a folder that the fixture creates for each test and removes afterwards.
 */
#include "match/play_area_menus.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "match/screenshot_files.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::match {
namespace {

namespace fs = std::filesystem;

// The "SOUND" object and the real settings panel in a world with sound, a device and a store.
class PlayAreaSettingsTest : public testing::Test {
  protected:
    PlayAreaSettingsTest() {
        log::silence(true);
        // Named after the running test, so tests that run side by side do not delete or count each
        // other's files.
        folder = fs::temp_directory_path() /
                 (std::string("manja-settings-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        device.set_private_data_folder(folder);
        // These must be in the store before Load, since the panel applies them as it comes up.
        // Later expectations such as 0.5f * 0.2f are worked out from them.
        pref::MUSIC_VOLUME.set(store, 0.5f);
        pref::SOUND_VOLUME.set(store, 0.7f);
        pref::TAP_SOUND_VOLUME.set(store, 1.0f);
    }
    ~PlayAreaSettingsTest() override {
        fs::remove_all(folder);
        // The silence set in the constructor is global, so it has to be lifted again for the tests
        // that follow.
        log::silence(false);
    }

    void Load() {
        world.scenes().register_scene("Menus", [](World& w) {
            scenes::build_sound_object(w);
            scenes::build_play_area_settings(w);
        });
        world.scenes().load("Menus");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(1.0 / 60);
    }
    Playarea_Menus& Menus() { return *Playarea_Menus::Instance; }
    state::Sound_Manager& Sound() { return *state::Sound_Manager::instance; }

    // Counts by the "Photo_" prefix alone, so the other files a test puts into the folder do not
    // matter.
    int Photos() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().filename().string().starts_with("Photo_")) ++n;
        }
        return n;
    }

    fs::path folder;
    // Has to stay above the references below: members are initialised in the order of declaration,
    // and the references bind to parts of this object.
    support::HeadlessWorld headless;
    prefs::PrefStore& store = headless.store;
    device::RecordingDevice& device = headless.device;
    World& world = headless.world;
    audio::AudioSystem& audio = headless.game->audio();
};

// A stored 1 means switched off. Going from 0 to 1 works only with a volume above zero, while
// going from 1 back to 0 works at either volume.
TEST_F(PlayAreaSettingsTest, SwitchesTurnOffOnlyWithTheirVolumeAboveZero) {
    Load();
    struct Case {
        const pref::IntKey* key;
        const pref::FloatKey* volume_key;
        int before;
        float volume;
        int after;
    };
    const pref::IntKey* sound = &pref::SOUND;
    const pref::IntKey* music = &pref::MUSIC;
    const Case cases[] = {
        {sound, &pref::SOUND_VOLUME, 0, 0.7f, 1}, {sound, &pref::SOUND_VOLUME, 0, 0, 0},
        {sound, &pref::SOUND_VOLUME, 1, 0, 0},    {sound, &pref::SOUND_VOLUME, 1, 0.7f, 0},
        {music, &pref::MUSIC_VOLUME, 0, 0.5f, 1}, {music, &pref::MUSIC_VOLUME, 0, 0, 0},
        {music, &pref::MUSIC_VOLUME, 1, 0, 0},    {music, &pref::MUSIC_VOLUME, 1, 0.5f, 0},
    };
    for (const Case& c : cases) {
        c.key->set(store, c.before);
        c.volume_key->set(store, c.volume);
        // Compares the addresses of the keys to choose the button to press. Only the sound switch
        // also has to copy its new state into CAR_SOUND.
        if (c.key == sound) {
            Menus().Sound_BT();
            EXPECT_EQ(pref::CAR_SOUND.get(store), c.after);
            EXPECT_EQ(Menus().Sound->sprite, c.after ? Menus().Sound_OFF : Menus().Sound_ON);
        } else {
            Menus().Music_BT();
            EXPECT_EQ(Menus().Music->sprite, c.after ? Menus().Music_OFF : Menus().Music_ON);
        }
        EXPECT_EQ(c.key->get(store), c.after)
            << c.key->name() << " " << c.before << " " << c.volume;
    }
}

TEST_F(PlayAreaSettingsTest, MusicSwitchStopsAndStartsThePlayAreaMusic) {
    Load();
    ASSERT_TRUE(Sound().Playarea_BG->is_playing());
    // A source plays at the stored music volume times a factor of its own: 0.5 * 0.2 gives 0.1
    // here, and the wind below gets 0.5 * 0.1, which is 0.05.
    EXPECT_FLOAT_EQ(Sound().Playarea_BG->volume(), 0.5f * 0.2f);

    Menus().Music_BT();
    EXPECT_EQ(pref::MUSIC.get(store), 1);
    for (auto* s : {Sound().Playarea_BG, Sound().Chield_BG_Sound, Sound().WindSound,
                    Sound().BirdSound, Sound().BG_Sound}) {
        EXPECT_EQ(s->volume(), 0);
    }

    Menus().Music_BT();
    EXPECT_EQ(pref::MUSIC.get(store), 0);
    EXPECT_FLOAT_EQ(Sound().WindSound->volume(), 0.5f * 0.1f);
    EXPECT_TRUE(Sound().Playarea_BG->is_playing());
}

TEST_F(PlayAreaSettingsTest, AppliedSettingsSetListenerSlidersAndKeepMusicOffSilent) {
    pref::MUSIC.set(store, 1);
    pref::SOUND.set(store, 1);
    pref::TAP_SOUND_VOLUME.set(store, 0.0f);
    Load();
    // The listener takes the stored sound volume of 0.7 even though SOUND is 1.
    EXPECT_FLOAT_EQ(audio.listener_volume(), 0.7f);
    EXPECT_FLOAT_EQ(Menus().Music_Slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(Menus().Game_Sound_Slider->value(), 0.7f);
    // These two pictures follow the volumes, not the switches: the tap volume is 0 and shows OFF,
    // while the music volume of 0.5 shows ON although MUSIC is 1.
    EXPECT_EQ(Menus().Tap_Sound_BT->sprite, Menus().Button_OFF_img);
    EXPECT_EQ(Menus().BG_Music_BT->sprite, Menus().Button_ON_img);
    EXPECT_EQ(pref::CAR_SOUND.get(store), 1);
    // Showing the stored volume on the slider must not raise the music that is switched off.
    EXPECT_EQ(Sound().Playarea_BG->volume(), 0);
    EXPECT_FALSE(Sound().Playarea_BG->is_playing());
}

TEST_F(PlayAreaSettingsTest, SlidersStoreAndApplyTheirVolumes) {
    pref::MUSIC.set(store, 1);
    Load();
    // The music slider sets the play-area volumes even while music is off.
    Menus().Music_Slider->set_value(0.4f);
    EXPECT_FLOAT_EQ(pref::MUSIC_VOLUME.get(store), 0.4f);
    EXPECT_FLOAT_EQ(Sound().Playarea_BG->volume(), 0.4f * 0.2f);
    EXPECT_FLOAT_EQ(Sound().Chield_BG_Sound->volume(), 0.4f * 0.2f);
    EXPECT_FLOAT_EQ(Sound().BirdSound->volume(), 0.4f * 0.1f);

    // An odd value set as a marker: the tap slider must change the three button sounds and leave
    // this source at 0.9.
    Sound().Coin_Collect->set_volume(0.9f);
    Menus().TapSound_Slider->set_value(0.3f);
    for (auto* s : {Sound().BT_Sound, Sound().BT_Sound_2, Sound().BT_Buy_Sound}) {
        EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    }
    EXPECT_FLOAT_EQ(Sound().Coin_Collect->volume(), 0.9f);

    Menus().Game_Sound_Slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(pref::SOUND_VOLUME.get(store), 0.25f);
    EXPECT_FLOAT_EQ(audio.listener_volume(), 0.25f);

    // The on/off buttons flip their slider between 0 and 1 and apply it.
    Menus().BT_GameSound_Button_OnOff();
    EXPECT_EQ(pref::SOUND_VOLUME.get(store), 0);
    EXPECT_EQ(audio.listener_volume(), 0);
    EXPECT_EQ(Menus().GameplaySound_BT->sprite, Menus().Button_OFF_img);
    // The second press goes to 1 and not back to 0.25, so the slider's earlier position is not
    // kept.
    Menus().BT_GameSound_Button_OnOff();
    EXPECT_EQ(pref::SOUND_VOLUME.get(store), 1);
    EXPECT_EQ(Menus().GameplaySound_BT->sprite, Menus().Button_ON_img);
}

TEST_F(PlayAreaSettingsTest, VibrateSwitchVibratesOnlyWhenTurnedOn) {
    pref::VIBRATE.set(store, 1);
    Load();
    Menus().Vibrate_BT();
    EXPECT_EQ(pref::VIBRATE.get(store), 0);
    Menus().Vibrate_BT();
    EXPECT_EQ(pref::VIBRATE.get(store), 1);
    int vibrations = 0;
    // Adds one for each call with that name. Of the two presses above only the first, from 1 to 0,
    // turns vibration on, so one call is expected.
    for (const auto& c : device.calls()) vibrations += c.name == "vibrate";
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(Menus().Vibrate->sprite, Menus().Vibrate_OFF);
}

TEST_F(PlayAreaSettingsTest, ScreenshotKeepsOnePhotoAndShowsIt) {
    render::ScreenCapture capture;
    world.services().provide<render::ScreenCapture>(&capture);
    Load();
    // An older picture of another kind goes too; other files stay.
    { std::ofstream(folder / "old.png") << "x"; }
    { std::ofstream(folder / "notes.txt") << "x"; }
    const art::Image frame(8, 6, {10, 20, 30, 255});
    // The second round shows the replacement: a new photo is saved, yet the folder still holds
    // one.
    for (int shot = 0; shot < 2; ++shot) {
        Menus().ScreenShot();
        EXPECT_FALSE(fs::exists(folder / "old.png"));
        // The request reaches the capture service during a frame; only then is there something
        // pending to fulfil by hand.
        Frames(1);
        ASSERT_TRUE(capture.pending());
        capture.fulfil(frame);  // the renderer draws the frame
        for (int i = 0; i < 120 && !Menus().SAVE_SS; ++i) Frames(1);
        ASSERT_TRUE(Menus().SAVE_SS);
        EXPECT_EQ(Photos(), 1);
        EXPECT_TRUE(fs::exists(folder / Menus().defaultSSName));
    }
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    // The width of 8 comes from the frame handed to the capture, so the picture shown is the one
    // that was taken.
    EXPECT_EQ(Menus().sceenShotImage->sprite->width, 8);
    EXPECT_TRUE(Menus().sceenShotImage->game_object().active_self());

    Menus().ShareScreenShot();
    Frames(1);
    ASSERT_FALSE(device.calls().empty());
    // Takes the newest device call, so sharing must be the last thing asked of the device in this
    // frame.
    const auto& share = device.calls().back();
    ASSERT_EQ(share.name, "share_image");
    EXPECT_EQ(share.args[0], (folder / Menus().defaultSSName).string());
    EXPECT_EQ(share.args[1], "Share your new score");
    EXPECT_EQ(share.args[2], "Download " + device.product_name() +
                                 " from https://play.google.com/store/apps/details?id=" +
                                 device.package_identifier() + "&hl=en");
    EXPECT_FALSE(Menus().isProcessing);
}

// No capture service is provided here, so no file ever appears and the panel has to stop waiting
// by itself.
TEST_F(PlayAreaSettingsTest, ScreenshotWithoutCaptureGivesUpAndSharesNothing) {
    Load();
    Menus().ScreenShot();
    for (int i = 0; i < 200 && !Menus().read_gave_up; ++i) Frames(1);
    EXPECT_TRUE(Menus().read_gave_up);
    EXPECT_FALSE(Menus().SAVE_SS);
    // The first try and then every allowed retry.
    EXPECT_EQ(Menus().read_attempts, kScreenshotReadRetries + 1);
    EXPECT_EQ(Photos(), 0);
    Menus().ShareScreenShot();
    Frames(1);
    for (const auto& c : device.calls()) EXPECT_NE(c.name, "share_image");
}

}  // namespace
}  // namespace manja::match
