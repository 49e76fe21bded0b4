// The settings dialog's sound, music and vibration controls.

#include "frontend/home_screen.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {

namespace {

// The home music plays at half the stored music volume.
constexpr float kHomeMusicFactor = 0.5f;

// Does nothing when the world has no audio system; the stored volume is not touched here.
void set_listener_volume(World& w, float volume) {
    if (auto* audio = w.services().find<audio::AudioSystem>()) audio->set_listener_volume(volume);
}

// One slider drives four sources: both button sounds, the buy sound and the coin sound. The
// manager and each source may be missing.
void set_tap_volume(state::Sound_Manager* s, float v) {
    if (!s) return;
    for (audio::AudioSource* src : {s->BT_Sound, s->BT_Sound_2, s->BT_Buy_Sound, s->Coin_Collect}) {
        if (src) src->set_volume(v);
    }
}

void set_image(ui::Image* image, const Picture& p) {
    if (image) image->sprite = p;
}

}  // namespace

// Only 0 or less shows the off picture; a slider at 0.01 already counts as on.
void HomeScreen::set_on_off_image(ui::Image* image, float value) const {
    set_image(image, value > 0 ? Button_ON_img : Button_OFF_img);
}

// Brings the controls in line with the store. The three switches are reset first, and 0 means on,
// so a mute made with Sound_BT or Music_BT lasts only until this runs again. The slider volumes
// and the vibration choice are read and kept.
void HomeScreen::CheckSound_Music() {
    prefs::PrefStore& s = store();
    pref::MUSIC.set(s, 0);
    pref::SOUND.set(s, 0);
    set_image(Sound, Sound_ON);
    pref::CAR_SOUND.set(s, 0);
    set_image(Music, Music_ON);
    state::Sound_Manager* sound = state::sound_object(world());
    if (sound) sound->BG_Play();
    set_listener_volume(world(), pref::SOUND_VOLUME.get(s));
    // The sliders are set without notifying because their values have just come from the store;
    // their handlers would only write them back.
    if (Music_Slider) Music_Slider->set_value_without_notify(pref::MUSIC_VOLUME.get(s));
    if (TapSound_Slider) TapSound_Slider->set_value_without_notify(pref::TAP_SOUND_VOLUME.get(s));
    if (Game_Sound_Slider) Game_Sound_Slider->set_value_without_notify(pref::SOUND_VOLUME.get(s));
    set_tap_volume(sound, pref::TAP_SOUND_VOLUME.get(s));
    set_on_off_image(BG_Music_BT, pref::MUSIC_VOLUME.get(s));
    set_on_off_image(Tap_Sound_BT, pref::TAP_SOUND_VOLUME.get(s));
    set_on_off_image(GameplaySound_BT, pref::SOUND_VOLUME.get(s));
    // VIBRATE is stored the other way round from its name: 0 is on and anything else is off.
    set_image(Vibrate, pref::VIBRATE.get(s) != 0 ? Vibrate_OFF : Vibrate_ON);
}

// Here too 0 is on. CAR_SOUND always gets the same value as SOUND, so one button switches both.
void HomeScreen::Sound_BT() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    const int next = pref::SOUND.get(s) == 0 ? 1 : 0;
    pref::SOUND.set(s, next);
    pref::CAR_SOUND.set(s, next);
    set_image(Sound, next == 0 ? Sound_ON : Sound_OFF);
}

// Flips the stored switch and starts or stops the music to match. MUSIC_VOLUME is left alone, so
// the slider keeps its level.
void HomeScreen::Music_BT() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    state::Sound_Manager* sound = state::sound_object(world());
    if (pref::MUSIC.get(s) != 0) {
        pref::MUSIC.set(s, 0);
        set_image(Music, Music_ON);
        if (sound) sound->BG_Play();
    } else {
        pref::MUSIC.set(s, 1);
        set_image(Music, Music_OFF);
        if (sound) sound->BG_Stop();
    }
}

void HomeScreen::Vibrate_BT() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    if (pref::VIBRATE.get(s) != 0) {
        pref::VIBRATE.set(s, 0);
        set_image(Vibrate, Vibrate_ON);
        // A short buzz when vibration is switched on lets the player feel the setting; switching
        // it off stays still.
        if (auto* d = world().services().find<device::Device>()) d->vibrate();
    } else {
        pref::VIBRATE.set(s, 1);
        set_image(Vibrate, Vibrate_OFF);
    }
}

// The slider is the source of the value: it is stored, applied to the listener at once and shown
// on the button. The on/off button calls this too.
void HomeScreen::BT_Sound_Slider_Value_Set() {
    if (!Game_Sound_Slider) return;
    const float v = Game_Sound_Slider->value();
    pref::SOUND_VOLUME.set(store(), v);
    set_listener_volume(world(), v);
    set_on_off_image(GameplaySound_BT, v);
}

// The store gets the full slider value and only the playing source gets the reduced one: a slider
// at 0.8 stores 0.8 and plays at 0.4. Storing the product instead would move the slider the next
// time CheckSound_Music reads it.
void HomeScreen::BT_Music_Slider_Value_Set() {
    if (!Music_Slider) return;
    const float v = Music_Slider->value();
    pref::MUSIC_VOLUME.set(store(), v);
    if (auto* sound = state::sound_object(world()); sound && sound->BG_Sound) {
        sound->BG_Sound->set_volume(v * kHomeMusicFactor);
    }
    set_on_off_image(BG_Music_BT, v);
}

// Same path as the other two sliders, but the value goes to the tap sources one by one instead of
// the listener, so game sounds keep their level.
void HomeScreen::BT_TapSound_Slider_Value_Set() {
    if (!TapSound_Slider) return;
    const float v = TapSound_Slider->value();
    pref::TAP_SOUND_VOLUME.set(store(), v);
    set_tap_volume(state::sound_object(world()), v);
    set_on_off_image(Tap_Sound_BT, v);
}

namespace {

// Off when on, fully on when off; the slider's own handler follows without a click.
void toggle_slider(ui::Slider* slider) {
    if (!slider) return;
    // The earlier level is not remembered: 0.3 goes to 0, and the next press gives 1.
    slider->set_value_without_notify(slider->value() > 0 ? 0.0f : 1.0f);
}

}  // namespace

// The slider must change first, because the handler reads its value from there. The change is
// silent, so calling the handler by hand makes it run just once. With no slider, both steps do
// nothing.
void HomeScreen::BT_Music_Button_OnOff() {
    toggle_slider(Music_Slider);
    BT_Music_Slider_Value_Set();
}

void HomeScreen::BT_TapSound_Button_OnOff() {
    toggle_slider(TapSound_Slider);
    BT_TapSound_Slider_Value_Set();
}

void HomeScreen::BT_GameSound_Button_OnOff() {
    toggle_slider(Game_Sound_Slider);
    BT_Sound_Slider_Value_Set();
}

}  // namespace manja::frontend
