/*
 * Works the sound, music and vibration controls of the play area and takes, shows and shares a
 * screenshot. The preferences hold the settings: CheckSound_Music brings icons, sliders and
 * volumes in line with them, and each button or slider method writes its preference and then
 * updates what depends on it. A screenshot runs as a sequence: old pictures are deleted, the
 * capture is requested, and after a wait the file is read back until it decodes or the retries run
 * out. ScreenShot must come before ShareScreenShot, which sends the file named in defaultSSName.
 */
#include "match/play_area_menus.hpp"

#include <filesystem>

#include "match/screenshot_files.hpp"
#include "match/share_text.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/png.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::match {
namespace {

// Factors of the music sources, as the sound manager applies them.
constexpr float kPlayMusicFactor = 0.2f;
constexpr float kAmbienceFactor = 0.1f;

void show(ui::Image* icon, const Playarea_Menus::Picture& picture) {
    if (icon) icon->sprite = picture;
}

void set_volume(audio::AudioSource* s, float v) {
    if (s) s->set_volume(v);
}

float slider_value(const ui::Slider* s) {
    // A slider that is not set counts as 0, so its button shows the off picture.
    return s ? s->value() : 0.0f;
}

}  // namespace

void Playarea_Menus::awake() {
    Instance = this;
}

void Playarea_Menus::on_destroy() {
    // Cleared only while it still names this object, so a newer menu that has taken the pointer
    // keeps it.
    if (Instance == this) Instance = nullptr;
}

void Playarea_Menus::start() {
    // With the flag off, nothing is applied until CheckSound_Music is called from elsewhere.
    if (apply_at_start) CheckSound_Music();
}

// Sets the sources to 0 and leaves the MUSIC_VOLUME preference alone, so the player's chosen level
// is still there when music is switched back on.
void Playarea_Menus::silence_play_area_music() {
    state::Sound_Manager* sm = state::sound_object(world());
    if (!sm) return;
    sm->BG_Stop();
    set_volume(sm->Playarea_BG, 0);
    set_volume(sm->Chield_BG_Sound, 0);
    set_volume(sm->WindSound, 0);
    set_volume(sm->BirdSound, 0);
}

void Playarea_Menus::CheckSound_Music() {
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs) return;

    // SOUND, MUSIC and VIBRATE are stored the other way round from what one expects: 0 means on
    // and anything else means off. The value is reduced to 0 or 1 here, so CAR_SOUND receives just
    // those two.
    const int sound = pref::SOUND.get(*prefs) != 0 ? 1 : 0;
    show(Sound, sound ? Sound_OFF : Sound_ON);
    pref::CAR_SOUND.set(*prefs, sound);

    if (pref::MUSIC.get(*prefs) != 0) {
        show(Music, Music_OFF);
        silence_play_area_music();
    } else {
        show(Music, Music_ON);
        if (state::Sound_Manager* sm = state::sound_object(world())) sm->PlayareaBG_Sound();
    }

    const float overall = pref::SOUND_VOLUME.get(*prefs);
    if (auto* audio = world().services().find<audio::AudioSystem>()) {
        audio->set_listener_volume(overall);
    }

    // Shown without running the sliders' own operations: those would set the music volumes
    // back up while music is switched off.
    if (Music_Slider) Music_Slider->set_value_without_notify(pref::MUSIC_VOLUME.get(*prefs));
    if (TapSound_Slider) {
        TapSound_Slider->set_value_without_notify(pref::TAP_SOUND_VOLUME.get(*prefs));
    }
    if (Game_Sound_Slider) Game_Sound_Slider->set_value_without_notify(overall);

    // These read the sliders, not the preferences, so they have to follow the slider updates
    // above.
    show(BG_Music_BT, slider_value(Music_Slider) > 0 ? Button_ON_img : Button_OFF_img);
    show(Tap_Sound_BT, slider_value(TapSound_Slider) > 0 ? Button_ON_img : Button_OFF_img);
    show(GameplaySound_BT, slider_value(Game_Sound_Slider) > 0 ? Button_ON_img : Button_OFF_img);

    show(Vibrate, pref::VIBRATE.get(*prefs) != 0 ? Vibrate_OFF : Vibrate_ON);
}

void Playarea_Menus::BT_ButtonSound() {
    if (state::Sound_Manager* sm = state::sound_object(world())) sm->BT_CLICK_Sound();
}

void Playarea_Menus::Sound_BT() {
    // The click is requested before the setting changes, as in the other two switches.
    BT_ButtonSound();
    auto* prefs = world().services().find<prefs::PrefStore>();
    // The stored value becomes 1, meaning off, only from 0 and with some volume: 0 at volume 0.5
    // gives 1, 1 gives 0, and 0 at volume 0 stays 0.
    if (!prefs) return;
    // With the overall volume at 0 the switch can only turn effects on.
    const int sound = pref::SOUND.get(*prefs) == 0 && pref::SOUND_VOLUME.get(*prefs) > 0 ? 1 : 0;
    pref::SOUND.set(*prefs, sound);
    pref::CAR_SOUND.set(*prefs, sound);
    show(Sound, sound ? Sound_OFF : Sound_ON);
}

void Playarea_Menus::Music_BT() {
    BT_ButtonSound();
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs) return;
    // Follows the same rule as Sound_BT: a press at volume 0 lands in the other branch, which
    // stores 0 and starts the music again.
    if (pref::MUSIC.get(*prefs) == 0 && pref::MUSIC_VOLUME.get(*prefs) > 0) {
        pref::MUSIC.set(*prefs, 1);
        show(Music, Music_OFF);
        silence_play_area_music();
    } else {
        pref::MUSIC.set(*prefs, 0);
        show(Music, Music_ON);
        if (state::Sound_Manager* sm = state::sound_object(world())) sm->PlayareaBG_Sound();
    }
}

void Playarea_Menus::Vibrate_BT() {
    BT_ButtonSound();
    auto* prefs = world().services().find<prefs::PrefStore>();
    if (!prefs) return;
    if (pref::VIBRATE.get(*prefs) != 0) {
        pref::VIBRATE.set(*prefs, 0);
        show(Vibrate, Vibrate_ON);
        // The device buzzes only on the way to on, so the player feels what was just enabled.
        if (auto* device = world().services().find<device::Device>()) device->vibrate();
    } else {
        pref::VIBRATE.set(*prefs, 1);
        show(Vibrate, Vibrate_OFF);
    }
}

void Playarea_Menus::BT_Sound_Slider_Value_Set() {
    // This slider sets the listener's volume, while the other two set the volumes of single
    // sources. The SOUND switch is left as it is.
    const float v = slider_value(Game_Sound_Slider);
    if (auto* prefs = world().services().find<prefs::PrefStore>())
        pref::SOUND_VOLUME.set(*prefs, v);
    if (auto* audio = world().services().find<audio::AudioSystem>()) audio->set_listener_volume(v);
    show(GameplaySound_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

void Playarea_Menus::BT_Music_Slider_Value_Set() {
    const float v = slider_value(Music_Slider);
    if (auto* prefs = world().services().find<prefs::PrefStore>())
        pref::MUSIC_VOLUME.set(*prefs, v);
    // Whatever "MUSIC" holds, as the panel always did.
    if (state::Sound_Manager* sm = state::sound_object(world())) {
        // The sources get a fraction of the slider: at 0.5 the two music sources play at 0.1 and
        // wind and birds at 0.05, while the preference keeps 0.5.
        set_volume(sm->Playarea_BG, v * kPlayMusicFactor);
        set_volume(sm->Chield_BG_Sound, v * kPlayMusicFactor);
        set_volume(sm->WindSound, v * kAmbienceFactor);
        set_volume(sm->BirdSound, v * kAmbienceFactor);
    }
    show(BG_Music_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

void Playarea_Menus::BT_TapSound_Slider_Value_Set() {
    const float v = slider_value(TapSound_Slider);
    if (auto* prefs = world().services().find<prefs::PrefStore>()) {
        pref::TAP_SOUND_VOLUME.set(*prefs, v);
    }
    // The coin source keeps its volume here; only the home screen's slider sets it.
    if (state::Sound_Manager* sm = state::sound_object(world())) {
        set_volume(sm->BT_Sound, v);
        set_volume(sm->BT_Sound_2, v);
        set_volume(sm->BT_Buy_Sound, v);
    }
    show(Tap_Sound_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

// Switches a slider between nothing and full and then runs its operation, which stores and applies
// the value. The earlier level is not remembered: 0.4 goes to 0, and the next press gives 1.
void Playarea_Menus::flip(ui::Slider* slider, void (Playarea_Menus::*apply)()) {
    if (!slider) return;
    // Without notification, so the slider's operation runs exactly once below.
    slider->set_value_without_notify(slider->value() > 0 ? 0.0f : 1.0f);
    (this->*apply)();
}

void Playarea_Menus::BT_GameSound_Button_OnOff() {
    flip(Game_Sound_Slider, &Playarea_Menus::BT_Sound_Slider_Value_Set);
}
void Playarea_Menus::BT_Music_Button_OnOff() {
    flip(Music_Slider, &Playarea_Menus::BT_Music_Slider_Value_Set);
}
void Playarea_Menus::BT_TapSound_Button_OnOff() {
    flip(TapSound_Slider, &Playarea_Menus::BT_TapSound_Slider_Value_Set);
}

void Playarea_Menus::Change_Control_Position() {
    if (Control_POS_Change_Can) Control_POS_Change_Can->set_active(true);
    if (hide_banner) hide_banner();
}

// Screenshot ---------------------------------------------------------------------------------

void Playarea_Menus::ScreenShot() {
    auto* device = world().services().find<device::Device>();
    if (!device) {
        log::warning("No device: screenshot skipped");
        return;
    }
    // Has to come before the sequence starts, or it could delete the new picture along with the
    // old ones.
    delete_png_files(device->private_data_folder());
    start_sequence(take_screenshot());
}

Sequence Playarea_Menus::take_screenshot() {
    auto* device = world().services().find<device::Device>();
    if (!device) co_return;
    // Hidden before the capture is requested, so the button is not in the picture. It comes back
    // in GetPhoto on success or at the end of read_back after the last failure.
    if (Home_Button) Home_Button->set_active(false);
    // The random number is part of the file name, and that name is the only link between the
    // capture, the read-back and sharing.
    const std::string name = photo_file_name(world().random().range(0, 9999));
    const std::filesystem::path folder = device->private_data_folder();
    std::error_code ec;
    // The error_code overload reports a failure through ec and does not throw into the sequence.
    std::filesystem::create_directories(folder, ec);
    if (auto* capture = world().services().find<render::ScreenCapture>()) {
        capture->capture_to_file(folder / name, [](bool ok, const std::string& error) {
            if (!ok) log::warning("Screen capture failed: " + error);
        });
    } else {
        // A run without a screen (the headless driver, tests) has nothing to capture: the file is
        // never written and the read-back below gives up after its retries.
        log::warning("No screen capture in this run: screenshot not taken");
    }
    // Set before the first wait, since GetPhoto and share build their path from it.
    defaultSSName = name;
    co_await end_of_frame{};
    // Gives the capture time to write its file before the first read; a file that is still not
    // ready is covered by the retries in read_back.
    co_await wait_real_seconds(1.5);
    co_await read_back();
}

// Makes one attempt to load the captured file. Success puts the picture on screen, brings the home
// button back and sets SAVE_SS; failure clears SAVE_SS and leaves the button hidden, so the caller
// has to retry or restore it.
bool Playarea_Menus::GetPhoto() {
    auto* device = world().services().find<device::Device>();
    if (!device) return false;
    const std::string path = device->private_data_folder().string() + "/" + defaultSSName;
    log::info(path);
    ++read_attempts;
    std::string error;
    auto picture = render::read_image(path, error);
    if (!picture) {
        SAVE_SS = false;
        log::warning("Image Load Failed");
        return false;
    }
    SAVE_SS = true;
    log::info("Image Load Success : True");
    if (sceenShotImage) {
        // The decoded picture is moved into shared ownership, so the sprite keeps it alive after
        // this method returns.
        sceenShotImage->sprite = std::make_shared<const art::Image>(std::move(*picture));
        sceenShotImage->game_object().set_active(true);
    }
    if (Home_Button) Home_Button->set_active(true);
    return true;
}

// A picture that does not decode is read again, once a frame, a bounded number of times; then
// the home button comes back so the player is never left without a way out.
Sequence Playarea_Menus::read_back() {
    read_attempts = 0;
    read_gave_up = false;
    // The first read is not a retry, hence <=: with a limit of 3 the file would be read up to 4
    // times, with a frame between reads.
    for (int attempt = 0; attempt <= kScreenshotReadRetries; ++attempt) {
        if (GetPhoto()) co_return;
        co_await next_frame{};
    }
    read_gave_up = true;
    log::warning("Screenshot read-back given up after " + std::to_string(kScreenshotReadRetries) +
                 " retries");
    // Reached only when every read failed, because a successful one leaves the sequence inside the
    // loop.
    if (Home_Button) Home_Button->set_active(true);
}

// Sharing ------------------------------------------------------------------------------------

void Playarea_Menus::ShareScreenShot() {
    // A request made while another share is being handled is dropped, not queued.
    if (isProcessing) return;
    start_sequence(share());
}

Sequence Playarea_Menus::share() {
    isProcessing = true;
    auto* device = world().services().find<device::Device>();
    const std::filesystem::path full =
        device ? device->private_data_folder() / defaultSSName : std::filesystem::path();
    std::error_code ec;
    // The order matters: without a device the path is empty and the later tests are skipped. An
    // empty name means no screenshot was taken, and the path would then point at the folder
    // itself. A file that was deleted or never written fails the last test, and so does one that
    // cannot be examined, since ec takes the error.
    if (!device || defaultSSName.empty() || !std::filesystem::is_regular_file(full, ec)) {
        // Nothing was captured: opening the share sheet with no picture would only fail there.
        log::warning("No screenshot to share");
    } else {
        device->share_image(full, kShareChooserTitle,
                            share_message(device->product_name(), device->package_identifier()));
    }
    isProcessing = false;
    co_await end_of_frame{};
}

}  // namespace manja::match
