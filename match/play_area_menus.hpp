#pragma once
// The play area's own settings panel (sound effects, music and vibration switches, three volume
// sliders with on/off buttons), the way into the control-layout screen, and the screenshot the
// player can share. The play-scene controller applies the settings at its start, after the info
// dialog, on resume and on revive through CheckSound_Music.
//
// Switches store 0 for on and 1 for off, as every on/off setting of the game does.

#include <functional>
#include <memory>
#include <string>

#include "platform/art/image.hpp"
#include "platform/core/component.hpp"

namespace manja::ui {
class Image;
class Slider;
}  // namespace manja::ui

namespace manja::match {

class Playarea_Menus : public Component {
  public:
    using Picture = std::shared_ptr<const art::Image>;

    static inline Playarea_Menus* Instance = nullptr;

    // Switch icons and their two pictures.
    ui::Image* Sound = nullptr;
    Picture Sound_ON, Sound_OFF;
    ui::Image* Music = nullptr;
    Picture Music_ON, Music_OFF;
    ui::Image* Vibrate = nullptr;
    Picture Vibrate_ON, Vibrate_OFF;

    // Volumes 0..1: music, taps (button sounds), game sound (the overall listener volume).
    ui::Slider* Music_Slider = nullptr;
    ui::Slider* TapSound_Slider = nullptr;
    ui::Slider* Game_Sound_Slider = nullptr;
    // The on/off buttons beside the sliders and their two pictures.
    ui::Image* BG_Music_BT = nullptr;
    ui::Image* Tap_Sound_BT = nullptr;
    ui::Image* GameplaySound_BT = nullptr;
    Picture Button_ON_img, Button_OFF_img;

    GameObject* Control_POS_Change_Can = nullptr;
    ui::Image* sceenShotImage = nullptr;
    GameObject* Home_Button = nullptr;
    std::string defaultSSName;
    bool isProcessing = false;
    bool SAVE_SS = false;
    // Hides the banner advert while the layout screen shows; none until adverts exist.
    std::function<void()> hide_banner;

    // The scene applies the settings itself at start while no play-scene controller does.
    bool apply_at_start = true;

    // How many read-backs the last screenshot took, and whether it gave up (tests, driver).
    int read_attempts = 0;
    bool read_gave_up = false;

    void CheckSound_Music();
    void Sound_BT();
    void Music_BT();
    void Vibrate_BT();
    void BT_ButtonSound();
    void BT_Sound_Slider_Value_Set();
    void BT_Music_Slider_Value_Set();
    void BT_TapSound_Slider_Value_Set();
    void BT_GameSound_Button_OnOff();
    void BT_Music_Button_OnOff();
    void BT_TapSound_Button_OnOff();
    void Change_Control_Position();
    void ScreenShot();
    void ShareScreenShot();
    // One read-back of the last screenshot; true when it decoded and is showing.
    bool GetPhoto();

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    Sequence take_screenshot();
    Sequence read_back();
    Sequence share();
    void silence_play_area_music();
    void flip(ui::Slider* slider, void (Playarea_Menus::*apply)());
};

}  // namespace manja::match
