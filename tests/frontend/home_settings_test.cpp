// The settings dialog's sound page: the three switches, the three volume sliders with their
// on/off buttons, what they store and what the long-lived sound manager and the overall volume
// do at once, and what the next home start restores.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::frontend::testing {
namespace {

// Adds the sound page's controls to the home fixture, together with access to the sound manager
// whose sources those controls drive.
class HomeSettingsTest : public HomeScreenTest {
  protected:
    // Starts with Load, so a second call in a test is also a new home start that applies its
    // start-up rules to the stored values.
    void OpenSoundPage() {
        Load();
        Home().BT_Setting_Open();
        Home().BT_SET_Setting_ID_SET(1);
        Frames(1);
        ASSERT_TRUE(Shown("Setting_Page_Sound"));
    }
    // A failed EXPECT does not stop the test and the pointer is dereferenced next, so call this
    // only while the sound object exists.
    state::Sound_Manager& Sound() {
        auto* s = state::sound_object(world_);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    ui::Slider& SliderNamed(const std::string& name) {
        return *Object(name).get_component<ui::Slider>();
    }
    const Picture& ImageOf(const std::string& name) {
        return Object(name).get_component<ui::Image>()->sprite;
    }
    // Reads the four sources that the tap volume drives. Tests compare the result with a vector of
    // four equal values, so one source left behind fails the check.
    std::vector<float> TapVolumes() {
        state::Sound_Manager& s = Sound();
        return {s.BT_Sound->volume(), s.BT_Sound_2->volume(), s.BT_Buy_Sound->volume(),
                s.Coin_Collect->volume()};
    }
    float Float(const pref::FloatKey& key) const { return key.get(prefs_); }
};

TEST_F(HomeSettingsTest, SwitchesStoreZeroForOnAndFollowTheSoundManager) {
    OpenSoundPage();
    // Stays usable throughout because this test does not load the scene again after taking it.
    const HomeScreen& h = Home();
    // One press of a switch: the value stored before it, the value expected after it, and what is
    // then seen, heard and felt.
    struct Case {
        const char* button;
        const pref::IntKey* key;
        int stored, expected;
        Picture image;
        bool music_playing;  // the home music is heard afterwards (music switch only)
        // Number of vibrations the recording device must have noted for this one press.
        std::size_t vibrations;
    };
    // The switches store 0 for on, so a press turns 0 into 1 and any other value into 0. The 7 and
    // 3 rows show that an unexpected value ends up as on rather than being kept. Only switching
    // vibration on gives a vibration; switching it off gives none.
    const std::vector<Case> cases = {
        {"Sound", &pref::SOUND, 0, 1, h.Sound_OFF, true, 0},
        {"Sound", &pref::SOUND, 1, 0, h.Sound_ON, true, 0},
        {"Sound", &pref::SOUND, 7, 0, h.Sound_ON, true, 0},  // anything but 0 reads as off
        {"Music", &pref::MUSIC, 0, 1, h.Music_OFF, false, 0},
        {"Music", &pref::MUSIC, 1, 0, h.Music_ON, true, 0},
        {"Music", &pref::MUSIC, 3, 0, h.Music_ON, true, 0},
        {"Vibrate", &pref::VIBRATE, 0, 1, h.Vibrate_OFF, true, 0},
        {"Vibrate", &pref::VIBRATE, 1, 0, h.Vibrate_ON, true, 1},
    };
    pref::MUSIC_VOLUME.set(prefs_, 0.8f);
    for (const Case& c : cases) {
        c.key->set(prefs_, c.stored);
        // Puts the manager in the state of the value just stored, so the volume checked below is
        // the effect of the press.
        Sound().BG_Play();
        // Forgets earlier device calls, so the count below covers this press alone.
        device_.clear();
        Click(c.button);
        const std::string what = std::string(c.button) + " from " + std::to_string(c.stored);
        EXPECT_EQ(Int(*c.key), c.expected) << what;
        EXPECT_EQ(ImageOf(c.button), c.image) << what;
        EXPECT_EQ(device_.count("vibrate"), c.vibrations) << what;
        // The music source plays at half the stored volume: 0.8 gives 0.4. With the music switch
        // off it is 0.
        EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), c.music_playing ? 0.4f : 0.0f) << what;
        // The sound switch also writes CAR_SOUND, and the two must agree after each press.
        if (c.key == &pref::SOUND) {
            EXPECT_EQ(Int(pref::CAR_SOUND), c.expected) << what;
        }
    }
}

TEST_F(HomeSettingsTest, SlidersWriteTheirVolumesAndApplyThemAtOnce) {
    OpenSoundPage();
    // A middle value, empty and full: the button picture changes to off only at exactly 0.
    for (float v : {0.3f, 0.0f, 1.0f}) {
        SliderNamed("Music_Slider").set_value(v);
        EXPECT_FLOAT_EQ(Float(pref::MUSIC_VOLUME), v);
        // Music is halved on its way to the source, so 0.3 is heard as 0.15 and a full slider as
        // 0.5. The tap and game volumes below are passed on unscaled.
        EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), v * 0.5f);
        EXPECT_EQ(ImageOf("BG_Music_BT"), v > 0 ? Home().Button_ON_img : Home().Button_OFF_img);

        SliderNamed("TapSound_Slider").set_value(v);
        EXPECT_FLOAT_EQ(Float(pref::TAP_SOUND_VOLUME), v);
        EXPECT_EQ(TapVolumes(), std::vector<float>(4, v));
        EXPECT_EQ(ImageOf("Tap_Sound_BT"), v > 0 ? Home().Button_ON_img : Home().Button_OFF_img);

        SliderNamed("Game_Sound_Slider").set_value(v);
        EXPECT_FLOAT_EQ(Float(pref::SOUND_VOLUME), v);
        // The game sound slider sets the listener's volume, which is the overall volume, rather
        // than that of a single source.
        EXPECT_FLOAT_EQ(audio_.listener_volume(), v);
        EXPECT_EQ(ImageOf("GameplaySound_BT"),
                  v > 0 ? Home().Button_ON_img : Home().Button_OFF_img);
    }
}

TEST_F(HomeSettingsTest, OnOffButtonsEmptyOrFillTheirSlider) {
    OpenSoundPage();
    struct Case {
        const char* button;
        const char* slider;
        const pref::FloatKey* key;
    };
    for (const Case& c : {Case{"BG_Music_BT", "Music_Slider", &pref::MUSIC_VOLUME},
                          Case{"Tap_Sound_BT", "TapSound_Slider", &pref::TAP_SOUND_VOLUME},
                          Case{"GameplaySound_BT", "Game_Sound_Slider", &pref::SOUND_VOLUME}}) {
        // Starting at 0.3 shows that the button does not restore the earlier position: the first
        // press empties the slider, the second fills it to 1, the third empties it again.
        SliderNamed(c.slider).set_value(0.3f);
        for (float expected : {0.0f, 1.0f, 0.0f}) {
            Click(c.button);
            EXPECT_FLOAT_EQ(SliderNamed(c.slider).value(), expected) << c.button;
            // Moving the slider through its button must also reach the store, just as dragging it
            // would.
            EXPECT_FLOAT_EQ(Float(*c.key), expected) << c.button;
            EXPECT_EQ(ImageOf(c.button),
                      expected > 0 ? Home().Button_ON_img : Home().Button_OFF_img)
                << c.button;
        }
    }
    // What each one drives, at its last value (0).
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0);
    EXPECT_EQ(TapVolumes(), std::vector<float>(4, 0.0f));
    EXPECT_FLOAT_EQ(audio_.listener_volume(), 0);
    // One more press fills the music slider from 0 to 1, heard at half volume as 0.5.
    Click("BG_Music_BT");
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0.5f);
}

TEST_F(HomeSettingsTest, HomeStartSwitchesSoundAndMusicBackOnAtTheStoredVolumes) {
    OpenSoundPage();
    Click("Music");
    Click("Sound");
    SliderNamed("Music_Slider").set_value(0.3f);
    SliderNamed("TapSound_Slider").set_value(0.6f);
    SliderNamed("Game_Sound_Slider").set_value(0);
    // Vibration is stored as off directly; unlike music and sound, the home start must leave it
    // off.
    pref::VIBRATE.set(prefs_, 1);
    // Confirms that both switches really are off, since otherwise the checks after the restart
    // would prove nothing.
    ASSERT_EQ(Int(pref::MUSIC), 1);
    ASSERT_EQ(Int(pref::SOUND), 1);

    // Loads the home scene again over the same store, which is the start being tested.
    OpenSoundPage();
    EXPECT_EQ(Int(pref::MUSIC), 0);
    EXPECT_EQ(Int(pref::SOUND), 0);
    EXPECT_EQ(Int(pref::CAR_SOUND), 0);
    EXPECT_EQ(ImageOf("Sound"), Home().Sound_ON);
    EXPECT_EQ(ImageOf("Music"), Home().Music_ON);
    EXPECT_EQ(ImageOf("Vibrate"), Home().Vibrate_OFF);
    // Half of the stored 0.3, audible again because the start switched music back on.
    EXPECT_FLOAT_EQ(Sound().BG_Sound->volume(), 0.15f);
    EXPECT_FLOAT_EQ(SliderNamed("Music_Slider").value(), 0.3f);
    EXPECT_FLOAT_EQ(SliderNamed("TapSound_Slider").value(), 0.6f);
    EXPECT_FLOAT_EQ(SliderNamed("Game_Sound_Slider").value(), 0);
    EXPECT_EQ(TapVolumes(), std::vector<float>(4, 0.6f));
    // The sound switch is on again, yet the overall volume stays at the stored 0: switch and
    // slider are separate settings.
    EXPECT_FLOAT_EQ(audio_.listener_volume(), 0);
    EXPECT_EQ(ImageOf("BG_Music_BT"), Home().Button_ON_img);
    EXPECT_EQ(ImageOf("Tap_Sound_BT"), Home().Button_ON_img);
    EXPECT_EQ(ImageOf("GameplaySound_BT"), Home().Button_OFF_img);
}

TEST_F(HomeSettingsTest, WithoutTheSoundObjectTheStoreIsStillWritten) {
    OpenSoundPage();
    world_.destroy(Object("SOUND"));
    // The destruction takes effect with the frame, and the check below makes sure of it. From here
    // on Sound() must not be called.
    Frames(1);
    ASSERT_EQ(state::sound_object(world_), nullptr);
    // The home start left music on, stored as 0, so this press stores 1.
    Click("Music");
    EXPECT_EQ(Int(pref::MUSIC), 1);
    SliderNamed("Music_Slider").set_value(0.7f);
    SliderNamed("TapSound_Slider").set_value(0.2f);
    EXPECT_FLOAT_EQ(Float(pref::MUSIC_VOLUME), 0.7f);
    EXPECT_FLOAT_EQ(Float(pref::TAP_SOUND_VOLUME), 0.2f);
    // The slider stands at 0.7, so the button empties it and 0 is stored.
    Click("BG_Music_BT");
    EXPECT_FLOAT_EQ(Float(pref::MUSIC_VOLUME), 0);
}

}  // namespace
}  // namespace manja::frontend::testing
