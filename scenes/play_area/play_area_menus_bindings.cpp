/*
 * Enters operations and fields of the settings menus, the layout editor and the ambience
 * components into the global registry under text names. Buttons are bound by those names: the
 * sound switch asks for "Playarea_Menus.Sound_BT" and the editor's reset button for
 * "AllButtons.ResetPosition". The entries are pointers to members, not to objects, so the instance
 * to act on is given separately, as in bind(menus, operation).
 */
#include "ambience/auto_scrolling.hpp"
#include "ambience/bird_fly.hpp"
#include "ambience/moving_bird.hpp"
#include "ambience/orbit_around_camera.hpp"
#include "ambience/rotate_sky.hpp"
#include "frontend/all_buttons.hpp"
#include "frontend/item_drag.hpp"
#include "match/play_area_menus.hpp"
#include "platform/core/registry.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"

namespace manja::scenes {

using ambience::OrbitAroundCamera;
using frontend::AllButtons;
using frontend::ItemDrag;
using match::Playarea_Menus;

namespace {

// The strings are the contract with the scene builders. Renaming a C++ member without updating its
// pointer here stops the build, but changing only the string still compiles and leaves the bind
// calls asking for a name that is no longer registered.
void settings(Registry& r) {
    r.operation("Playarea_Menus.CheckSound_Music", &Playarea_Menus::CheckSound_Music);
    r.operation("Playarea_Menus.Sound_BT", &Playarea_Menus::Sound_BT);
    r.operation("Playarea_Menus.Music_BT", &Playarea_Menus::Music_BT);
    r.operation("Playarea_Menus.Vibrate_BT", &Playarea_Menus::Vibrate_BT);
    r.operation("Playarea_Menus.BT_ButtonSound", &Playarea_Menus::BT_ButtonSound);
    // The panel's "Game sound" slider runs this one, although its name says just Sound; the button
    // beside that slider uses BT_GameSound_Button_OnOff. The three sliders call their methods
    // through member pointers, while their on/off buttons go through the names registered here.
    r.operation("Playarea_Menus.BT_Sound_Slider_Value_Set",
                &Playarea_Menus::BT_Sound_Slider_Value_Set);
    r.operation("Playarea_Menus.BT_Music_Slider_Value_Set",
                &Playarea_Menus::BT_Music_Slider_Value_Set);
    r.operation("Playarea_Menus.BT_TapSound_Slider_Value_Set",
                &Playarea_Menus::BT_TapSound_Slider_Value_Set);
    r.operation("Playarea_Menus.BT_GameSound_Button_OnOff",
                &Playarea_Menus::BT_GameSound_Button_OnOff);
    r.operation("Playarea_Menus.BT_Music_Button_OnOff", &Playarea_Menus::BT_Music_Button_OnOff);
    r.operation("Playarea_Menus.BT_TapSound_Button_OnOff",
                &Playarea_Menus::BT_TapSound_Button_OnOff);
    // The panel's Controls button calls this method directly, since it has to hide the settings
    // dialog first; the screenshot and share buttons below are bound by name.
    r.operation("Playarea_Menus.Change_Control_Position", &Playarea_Menus::Change_Control_Position);
    r.operation("Playarea_Menus.ScreenShot", &Playarea_Menus::ScreenShot);
    r.operation("Playarea_Menus.ShareScreenShot", &Playarea_Menus::ShareScreenShot);
    r.operation("Playarea_Menus.GetPhoto", &Playarea_Menus::GetPhoto);
    r.field("Playarea_Menus.defaultSSName", &Playarea_Menus::defaultSSName);
    r.field("Playarea_Menus.isProcessing", &Playarea_Menus::isProcessing);
    r.field("Playarea_Menus.SAVE_SS", &Playarea_Menus::SAVE_SS);
    r.field("Playarea_Menus.read_attempts", &Playarea_Menus::read_attempts);
    r.field("Playarea_Menus.read_gave_up", &Playarea_Menus::read_gave_up);
}

// AllButtons sits once on the editor's canvas and ItemDrag on each draggable copy, so an
// AllButtons name addresses the whole layout and an ItemDrag name a single control.
void layout_editor(Registry& r) {
    r.operation("AllButtons.CheckGameplayBT_POSITION", &AllButtons::CheckGameplayBT_POSITION);
    r.operation("AllButtons.ResetPosition", &AllButtons::ResetPosition);
    r.operation("AllButtons.DisableOtherSlider", &AllButtons::DisableOtherSlider);
    r.operation("ItemDrag.SaveData", &ItemDrag::SaveData);
    r.operation("ItemDrag.ScaleTransform", &ItemDrag::ScaleTransform);
    r.operation("ItemDrag.StartScale", &ItemDrag::StartScale);
    // The editor sets this on each copy it makes, so it tells which control the copy stands for.
    r.field("ItemDrag.btId", &ItemDrag::btId);
    r.field("ItemDrag.minimumScale", &ItemDrag::minimumScale);
    r.field("ItemDrag.maximumScale", &ItemDrag::maximumScale);
    r.field("ItemDrag.scale_Factor", &ItemDrag::scale_Factor);
    r.field("ItemDrag.isMousePressed", &ItemDrag::isMousePressed);
}

void ambience_parts(Registry& r) {
    r.operation("OrbitAroundCamera.LVL_Complete_Cam_Value",
                &OrbitAroundCamera::LVL_Complete_Cam_Value);
    r.field("OrbitAroundCamera.distance", &OrbitAroundCamera::distance);
    r.field("OrbitAroundCamera.height", &OrbitAroundCamera::height);
    r.field("OrbitAroundCamera.x", &OrbitAroundCamera::x);
    r.operation("MovingBird.BT_Dhil_Down", &ambience::MovingBird::BT_Dhil_Down);
    r.operation("MovingBird.BT_Dhil_UP", &ambience::MovingBird::BT_Dhil_UP);
    r.operation("MovingBird.BT_Khech_Down", &ambience::MovingBird::BT_Khech_Down);
    r.operation("MovingBird.BT_Khech_UP", &ambience::MovingBird::BT_Khech_UP);
    r.field("MovingBird.horizontalSpeed", &ambience::MovingBird::horizontalSpeed);
    r.field("BirdFly.speed", &ambience::BirdFly::speed);
    r.field("BirdFly.Tukkal", &ambience::BirdFly::Tukkal);
    r.field("RotateSky.RotateSpeed", &ambience::RotateSky::RotateSpeed);
    r.field("AutoScrolling.Scrolling_Value", &ambience::AutoScrolling::Scrolling_Value);
    // scrolling() is a method, so there is no data member to point at as in the fields above; the
    // lambda calls it on a const object to get the value.
    r.computed_field<ambience::AutoScrolling>(
        "AutoScrolling.scrolling", [](const ambience::AutoScrolling& a) { return a.scrolling(); });
}

}  // namespace

// The three groups share no names, so their order does not matter.
void register_play_area_menus_bindings() {
    Registry& r = Registry::global();
    settings(r);
    layout_editor(r);
    ambience_parts(r);
}

}  // namespace manja::scenes
