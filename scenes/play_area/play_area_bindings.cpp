/*
 * Fills the global Registry with string names for member functions and data of the play area's
 * Parts, so code holding a name and an object can reach the member. The one public function
 * fetches the registry, passes it through a private helper for each group, then calls the menus'
 * own registration. A key is the class name, a dot and the member name. HUD buttons carry the same
 * strings, for example "FlyingKite.BT_Sthir", so key and button text must change together. The
 * compiler can't compare the two.
 */
#include "scenes/play_area/play_area_bindings.hpp"

#include "kite/ai_flying_kite.hpp"
#include "kite/camera_follow.hpp"
#include "kite/character_animation.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/kite_spawner.hpp"
#include "kite/player_camera.hpp"
#include "kite/random_environment.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite.hpp"
#include "kite/rotation_kite_loop.hpp"
#include "kite/texture_change.hpp"
#include "kite/wind_script.hpp"
#include "platform/core/registry.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/playarea_canvases.hpp"
#include "state/match_flags.hpp"
#include "state/sound_manager.hpp"

namespace manja::scenes {

using namespace manja::kite;
using match::Playarea;
using state::Sound_Manager;

namespace {

// The player's kite. Seven of these keys are bound to HUD buttons: BT_TAP_Dhil, BT_TAP_Khech, the
// four directional thumkas and BT_Sthir. Renaming a C++ member stops the build here, but a changed
// string still compiles and leaves its button asking for a key that this function no longer adds.
void flying_kite(Registry& r) {
    r.operation("FlyingKite.BT_TAP_Dhil", &FlyingKite::BT_TAP_Dhil);
    r.operation("FlyingKite.BT_TAP_Khech", &FlyingKite::BT_TAP_Khech);
    r.operation("FlyingKite.BT_LeftThumka", &FlyingKite::BT_LeftThumka);
    r.operation("FlyingKite.BT_RightThumka", &FlyingKite::BT_RightThumka);
    r.operation("FlyingKite.BT_Up_Thumka", &FlyingKite::BT_Up_Thumka);
    r.operation("FlyingKite.BT_Down_Thumka", &FlyingKite::BT_Down_Thumka);
    r.operation("FlyingKite.BT_Sthir", &FlyingKite::BT_Sthir);
    // From here to the last operation of this group, no HUD button uses the key. The entries are
    // there for callers that run an operation by name.
    r.operation("FlyingKite.BT_Dhil_Down", &FlyingKite::BT_Dhil_Down);
    r.operation("FlyingKite.BT_Dhil_UP", &FlyingKite::BT_Dhil_UP);
    r.operation("FlyingKite.BT_Khech_Down", &FlyingKite::BT_Khech_Down);
    r.operation("FlyingKite.BT_Khech_UP", &FlyingKite::BT_Khech_UP);
    r.operation("FlyingKite.Apply_Thumka", &FlyingKite::Apply_Thumka);
    r.operation("FlyingKite.Set_Limit", &FlyingKite::Set_Limit);
    r.operation("FlyingKite.Reset_Kite", &FlyingKite::Reset_Kite);
    r.operation("FlyingKite.CutScoreAdd", &FlyingKite::CutScoreAdd);
    r.operation("FlyingKite.WaitforNotDealth", &FlyingKite::WaitforNotDealth);

    // The address of a static member is a plain pointer, while a non-static member gives a pointer
    // to member that needs an object. Turning a member from one kind into the other therefore
    // means moving its line between static_field and field. A static also keeps its value when a
    // kite is destroyed, so a test that builds a second scene finds the last value unless
    // something has reset it.
    r.static_field("FlyingKite.Val_Dhil", &FlyingKite::Val_Dhil);
    r.static_field("FlyingKite.Val_Khech", &FlyingKite::Val_Khech);
    r.static_field("FlyingKite.TEMP_Val_Dhil", &FlyingKite::TEMP_Val_Dhil);
    r.static_field("FlyingKite.TEMP_Val_Khech", &FlyingKite::TEMP_Val_Khech);
    r.static_field("FlyingKite.KitePatch", &FlyingKite::KitePatch);

    // From here on the values belong to one kite object, so a reader has to supply the kite as
    // well as the key.
    r.field("FlyingKite.Bool_Dhil", &FlyingKite::Bool_Dhil);
    r.field("FlyingKite.Bool_Khech", &FlyingKite::Bool_Khech);
    r.field("FlyingKite.onDhil", &FlyingKite::onDhil);
    r.field("FlyingKite.onKhech", &FlyingKite::onKhech);
    r.field("FlyingKite.Main_onDhil", &FlyingKite::Main_onDhil);
    r.field("FlyingKite.Main_onKhech", &FlyingKite::Main_onKhech);
    r.field("FlyingKite.LFT_Thumka", &FlyingKite::LFT_Thumka);
    r.field("FlyingKite.RIT_Thumka", &FlyingKite::RIT_Thumka);
    r.field("FlyingKite.Up_Thumka", &FlyingKite::Up_Thumka);
    r.field("FlyingKite.Down_Thumka", &FlyingKite::Down_Thumka);
    r.field("FlyingKite.Thumka", &FlyingKite::Thumka);
    r.field("FlyingKite.limit", &FlyingKite::limit);
    r.field("FlyingKite.IS_KITE_PATCH", &FlyingKite::IS_KITE_PATCH);
    r.field("FlyingKite.reset_TIME", &FlyingKite::reset_TIME);
    r.field("FlyingKite.MIN_Limit_Dhil_Khech", &FlyingKite::MIN_Limit_Dhil_Khech);
    r.field("FlyingKite.MAX_Limit_Dhil_Khech", &FlyingKite::MAX_Limit_Dhil_Khech);
    r.field("FlyingKite.Dhil_Khech_Divide", &FlyingKite::Dhil_Khech_Divide);
    r.field("FlyingKite.isDeath", &FlyingKite::isDeath);
    r.field("FlyingKite.IS_Patch_Start_Dhil", &FlyingKite::IS_Patch_Start_Dhil);
    r.field("FlyingKite.IS_Patch_Start_Khech", &FlyingKite::IS_Patch_Start_Khech);
    // This Health is held per kite, while Player_Camera.Health is a static of another class. They
    // are separate variables, and writing one through its key leaves the other as it was.
    r.field("FlyingKite.Health", &FlyingKite::Health);
    r.field("FlyingKite.country", &FlyingKite::country);
    r.field("FlyingKite.oneTimeScoreAdd", &FlyingKite::oneTimeScoreAdd);
}

// The HUD binds just BT_RESET_Button from this group by key. The widget pointers that the HUD
// builder stores in the same Part, such as Distance_TXT and HealthFillBar, have no key here, so a
// driver must find those widgets some other way.
void player_camera(Registry& r) {
    r.operation("Player_Camera.BT_DHIL_Button", &Player_Camera::BT_DHIL_Button);
    r.operation("Player_Camera.BT_KHECH_Button", &Player_Camera::BT_KHECH_Button);
    r.operation("Player_Camera.BT_RESET_Button", &Player_Camera::BT_RESET_Button);
    // The HUD's hold buttons reach these four through member pointers, start on press and _STOP on
    // release. The keys serve other callers, and such a caller has to send the matching _STOP
    // itself.
    r.operation("Player_Camera.EVE_Rotate_Left", &Player_Camera::EVE_Rotate_Left);
    r.operation("Player_Camera.EVE_Rotate_Left_STOP", &Player_Camera::EVE_Rotate_Left_STOP);
    r.operation("Player_Camera.EVE_Rotate_Right", &Player_Camera::EVE_Rotate_Right);
    r.operation("Player_Camera.EVE_Rotate_Right_STOP", &Player_Camera::EVE_Rotate_Right_STOP);
    r.operation("Player_Camera.BT_Restart", &Player_Camera::BT_Restart);
    r.operation("Player_Camera.BT_Kite_Inc", &Player_Camera::BT_Kite_Inc);
    r.operation("Player_Camera.BT_Reel_Inc", &Player_Camera::BT_Reel_Inc);
    r.operation("Player_Camera.Check_Selected_Item", &Player_Camera::Check_Selected_Item);
    r.operation("Player_Camera.Delay_PlayerRepan", &Player_Camera::Delay_PlayerRepan);

    // One value for the whole class, readable without a camera object. Note that distance is
    // static here but an ordinary field of AI_FlyingKite, where two kites can hold different
    // distances.
    r.static_field("Player_Camera.distance", &Player_Camera::distance);
    r.static_field("Player_Camera.distance_Limit", &Player_Camera::distance_Limit);
    r.static_field("Player_Camera.TotalKite_Cutting", &Player_Camera::TotalKite_Cutting);
    r.static_field("Player_Camera.Kite_LVL_Target", &Player_Camera::Kite_LVL_Target);
    r.static_field("Player_Camera.Offline_AI_score", &Player_Camera::Offline_AI_score);
    r.static_field("Player_Camera.Firki_Dhil", &Player_Camera::Firki_Dhil);
    r.static_field("Player_Camera.Firki_Khech", &Player_Camera::Firki_Khech);
    r.static_field("Player_Camera.Health", &Player_Camera::Health);
    r.static_field("Player_Camera.Kite_Power", &Player_Camera::Kite_Power);

    r.field("Player_Camera.Respan_Delay_TIME", &Player_Camera::Respan_Delay_TIME);
    r.field("Player_Camera.swipe_UP", &Player_Camera::swipe_UP);
    r.field("Player_Camera.Cut_button_Press", &Player_Camera::Cut_button_Press);
}

// Computer kites and the Parts around them. The AI keys resemble the player's but don't cover the
// same set: AI_FlyingKite.BT_Sthir exists, while BT_TAP_Dhil, BT_TAP_Khech, BT_Up_Thumka and
// BT_Down_Thumka have no AI entry here. A caller can't switch kites just by swapping the class in
// the key.
void computer_kites(Registry& r) {
    r.operation("AI_FlyingKite.BT_Dhil_Down", &AI_FlyingKite::BT_Dhil_Down);
    r.operation("AI_FlyingKite.BT_Dhil_UP", &AI_FlyingKite::BT_Dhil_UP);
    r.operation("AI_FlyingKite.BT_Khech_Down", &AI_FlyingKite::BT_Khech_Down);
    r.operation("AI_FlyingKite.BT_Khech_UP", &AI_FlyingKite::BT_Khech_UP);
    r.operation("AI_FlyingKite.BT_LeftThumka", &AI_FlyingKite::BT_LeftThumka);
    r.operation("AI_FlyingKite.BT_RightThumka", &AI_FlyingKite::BT_RightThumka);
    r.operation("AI_FlyingKite.BT_Sthir", &AI_FlyingKite::BT_Sthir);
    r.operation("AI_FlyingKite.Reset_Kite", &AI_FlyingKite::Reset_Kite);
    r.operation("AI_FlyingKite.Check_Selected_Item", &AI_FlyingKite::Check_Selected_Item);

    // The one static of AI_FlyingKite in this list: writing it changes the limit for the whole
    // class at once, whereas distance below is held by each kite.
    r.static_field("AI_FlyingKite.distance_Limit", &AI_FlyingKite::distance_Limit);
    r.field("AI_FlyingKite.distance", &AI_FlyingKite::distance);
    r.field("AI_FlyingKite.Bool_Dhil", &AI_FlyingKite::Bool_Dhil);
    r.field("AI_FlyingKite.Bool_Khech", &AI_FlyingKite::Bool_Khech);
    // Val_Dhil and Val_Khech are per object here but static in FlyingKite, so the same member name
    // needs a different kind of registration in the two classes.
    r.field("AI_FlyingKite.Val_Dhil", &AI_FlyingKite::Val_Dhil);
    r.field("AI_FlyingKite.Val_Khech", &AI_FlyingKite::Val_Khech);
    r.field("AI_FlyingKite.LFT_Thumka", &AI_FlyingKite::LFT_Thumka);
    r.field("AI_FlyingKite.RIT_Thumka", &AI_FlyingKite::RIT_Thumka);
    r.field("AI_FlyingKite.KiteCut", &AI_FlyingKite::KiteCut);
    r.field("AI_FlyingKite.CH_ID", &AI_FlyingKite::CH_ID);
    r.field("AI_FlyingKite.AI_Patch", &AI_FlyingKite::AI_Patch);
    r.field("AI_FlyingKite.AI_DhilKhech_Speed", &AI_FlyingKite::AI_DhilKhech_Speed);
    r.field("AI_FlyingKite.AI_Respawn", &AI_FlyingKite::AI_Respawn);
    r.field("AI_FlyingKite.Offline_Room_AI", &AI_FlyingKite::Offline_Room_AI);

    // Mobile_Vibrate is registered for this class, for its _Online counterpart and for
    // Camera_Follow. The class part of the key keeps the three apart, and it follows the class's
    // own lower-case spelling.
    r.operation("kite_cut_detection.Mobile_Vibrate", &kite_cut_detection::Mobile_Vibrate);
    r.operation("kite_cut_detection_Online.Mobile_Vibrate",
                &kite_cut_detection_Online::Mobile_Vibrate);
    r.field("kite_cut_detection_Online.MAX_Player_TAP", &kite_cut_detection_Online::MAX_Player_TAP);
    r.field("kite_cut_detection_Online.MAX_Enemy_TAP", &kite_cut_detection_Online::MAX_Enemy_TAP);
    r.field("kite_cut_detection_Online.patch_time", &kite_cut_detection_Online::patch_time);

    r.operation("Kite_Spawner.Re_instantiate_Kite", &Kite_Spawner::Re_instantiate_Kite);
    r.operation("Kite_Spawner.Re_instantiate_Kite_Offline_Room",
                &Kite_Spawner::Re_instantiate_Kite_Offline_Room);
    // The city builder sets this on each roof's spawner to kComputerKiteTemplate. The kite_name it
    // sets beside it has no key here.
    r.field("Kite_Spawner.Kite_Prefeb", &Kite_Spawner::Kite_Prefeb);

    // playing() is a function, so there is no data member to point at, and the lambda gets the
    // value by calling it. The class is written out as a template argument because a lambda,
    // unlike a member pointer, doesn't name the owning class in its type.
    r.computed_field<CharacterAnimation>("CharacterAnimation.playing",
                                         [](const CharacterAnimation& a) { return a.playing(); });
}

// Wind, textures, tails, surroundings, rotation and the following camera. The Wind_Arrow pointer
// that the HUD builder fills in on Wind_Script is not among the keys.
void looks_and_wind(Registry& r) {
    r.operation("Wind_Script.ChangeWind", &Wind_Script::ChangeWind);
    r.field("Wind_Script.minChangeSpeed", &Wind_Script::minChangeSpeed);
    r.field("Wind_Script.maxChangeSpeed", &Wind_Script::maxChangeSpeed);
    r.field("Wind_Script.minChangeTime", &Wind_Script::minChangeTime);
    r.field("Wind_Script.maxChangeTime", &Wind_Script::maxChangeTime);
    r.field("Wind_Script.changeSpeed", &Wind_Script::changeSpeed);

    r.field("Texture_Change.POS", &Texture_Change::POS);
    r.field("Texture_Change.Player_Kite", &Texture_Change::Player_Kite);
    r.field("Texture_Change.AI_Kite", &Texture_Change::AI_Kite);
    r.field("Texture_Change.Reel", &Texture_Change::Reel);
    r.field("Texture_Change.AI_Character", &Texture_Change::AI_Character);
    r.field("Texture_Change.Extra_Random", &Texture_Change::Extra_Random);

    r.operation("RandomTail_Display.tailManager", &RandomTail_Display::tailManager);
    r.field("RandomTail_Display.AI_Trail", &RandomTail_Display::AI_Trail);
    r.field("RandomTail_Display.AI_Kite_ID", &RandomTail_Display::AI_Kite_ID);
    r.field("RandomTail_Display.randomTail", &RandomTail_Display::randomTail);
    r.field("RandomTail_Display.Player_Selected_Kite", &RandomTail_Display::Player_Selected_Kite);

    // The list of surroundings to choose from, All_Obj, is filled directly by the city builder and
    // has no key here.
    r.field("Random_Environment.Online_Mode", &Random_Environment::Online_Mode);

    r.operation("Rotation_Kite.Rotate_Left", &Rotation_Kite::Rotate_Left);
    r.operation("Rotation_Kite.Rotate_Right", &Rotation_Kite::Rotate_Right);
    r.operation("Rotation_Kite.Rotate_Left_STOP", &Rotation_Kite::Rotate_Left_STOP);
    r.operation("Rotation_Kite.Rotate_Right_STOP", &Rotation_Kite::Rotate_Right_STOP);
    r.field("Rotation_Kite.left_Rotate", &Rotation_Kite::left_Rotate);
    r.field("Rotation_Kite.LFT_Click", &Rotation_Kite::LFT_Click);
    r.field("Rotation_Kite.RIT_Click", &Rotation_Kite::RIT_Click);
    // A variable of its own, separate from Rotation_Kite.left_Rotate: setting one doesn't touch
    // the other.
    r.field("Rotation_Kite_Loop.left_Rotate", &Rotation_Kite_Loop::left_Rotate);

    r.operation("Camera_Follow.Check_Selected_Item", &Camera_Follow::Check_Selected_Item);
    r.operation("Camera_Follow.Delete_Dori", &Camera_Follow::Delete_Dori);
    r.operation("Camera_Follow.Mobile_Vibrate", &Camera_Follow::Mobile_Vibrate);
    r.field("Camera_Follow.DoriShow", &Camera_Follow::DoriShow);
}

void match_state(Registry& r) {
    // Takes no Registry argument, unlike the helpers here, so the reference passed to match_state
    // doesn't reach it.
    register_playarea_bindings();

    r.operation("Sound_Manager.BG_Play", &Sound_Manager::BG_Play);
    r.operation("Sound_Manager.BG_Stop", &Sound_Manager::BG_Stop);
    r.operation("Sound_Manager.PlayareaBG_Sound", &Sound_Manager::PlayareaBG_Sound);
    r.operation("Sound_Manager.Objective_Dialog_Music_Play",
                &Sound_Manager::Objective_Dialog_Music_Play);
    r.operation("Sound_Manager.BT_CLICK_Sound", &Sound_Manager::BT_CLICK_Sound);
    r.operation("Sound_Manager.Alert_Open_Sound", &Sound_Manager::Alert_Open_Sound);
    r.operation("Sound_Manager.BT_BUY_CLICK_Sound", &Sound_Manager::BT_BUY_CLICK_Sound);
    r.operation("Sound_Manager.LVL_Complete_Sound", &Sound_Manager::LVL_Complete_Sound);
    r.operation("Sound_Manager.GameOver_Sound", &Sound_Manager::GameOver_Sound);
    r.operation("Sound_Manager.CoinCollect_Sound", &Sound_Manager::CoinCollect_Sound);
    r.operation("Sound_Manager.KaipoChe_Sound", &Sound_Manager::KaipoChe_Sound);
    r.operation("Sound_Manager.Bhaibhai_Sound", &Sound_Manager::Bhaibhai_Sound);
    r.field("Sound_Manager.currentStatus", &Sound_Manager::currentStatus);
    r.field("Sound_Manager.kaipo_che_plays", &Sound_Manager::kaipo_che_plays);
    r.field("Sound_Manager.bhaibhai_plays", &Sound_Manager::bhaibhai_plays);
}

}  // namespace

// Call this before anything looks up one of these keys, the HUD's buttons included. There is no
// guard against a second call, which would hand the same keys to the registry again.
void register_play_area_bindings() {
    Registry& r = Registry::global();
    flying_kite(r);
    player_camera(r);
    computer_kites(r);
    looks_and_wind(r);
    match_state(r);
    register_play_area_menus_bindings();
}

}  // namespace manja::scenes
