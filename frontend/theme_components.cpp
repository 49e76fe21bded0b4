/*
 * Reads the stored mode, language, play kind and avatar and turns them into pictures, colours,
 * label texts and visible panels. Most components apply their choice once, on start or enable, so
 * a changed preference shows only when they are run again. The avatar cycle and the named labels
 * keep reading while they run. Labels also draw on the match's running counters, and
 * label_text_for is the one table that ties object names to texts.
 */
#include "frontend/theme_components.hpp"

#include <cmath>
#include <cstdio>

#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

namespace {

int stored_int(const World& w, const pref::IntKey& key) {
    return key.get(w.services().find<prefs::PrefStore>());
}

std::string stored_string(const World& w, const pref::TextKey& key) {
    return key.get(w.services().find<prefs::PrefStore>());
}

bool portuguese(const World& w) {
    // Every stored value except 0 selects Portuguese.
    return stored_int(w, pref::SELECTED_LANGUAGE) != 0;
}

}  // namespace

int regional_index(const World& world) {
    // Only a stored 1 gives index 0; any other value, valid mode or not, is themed as mode 2.
    return stored_int(world, pref::IND_PAK_MODE_SELECT) == 1 ? 0 : 1;
}

void IND_PAK_UI::detect_kind() {
    M_RawImage = get_component<ui::RawImage>() != nullptr;
    M_Image = get_component<ui::Image>() != nullptr;
    M_TEXT = get_component<ui::Text>() != nullptr;
}

// Themes one kind only, trying raw image, then sprite, then text. A kind whose picture list is
// empty is passed over, so an object with a raw image but no pictures can still have its text
// coloured. The flags must be set beforehand, since they decide which component is looked up.
void IND_PAK_UI::theme() {
    const auto k = static_cast<std::size_t>(regional_index(world()));
    if (M_RawImage && !All_Img.empty()) {
        // A list with a single entry has nothing for index 1; the current picture then stays, and
        // the text colour is not tried either.
        if (auto* raw = get_component<ui::RawImage>(); raw && k < All_Img.size()) {
            raw->texture = All_Img[k];
        }
        return;
    }
    if (M_Image && !All_Sprite.empty()) {
        if (auto* image = get_component<ui::Image>(); image && k < All_Sprite.size()) {
            image->sprite = All_Sprite[k];
        }
        return;
    }
    if (M_TEXT) {
        if (auto* text = get_component<ui::Text>())
            text->color = k == 0 ? Color_For_IND : Color_For_PAK;
    }
}

void Language_script::apply() {
    auto* text = get_component<ui::Text>();
    if (!text) return;
    text->set_text("");
    text->set_text(portuguese(world()) ? Str_Portuguese : Str_English);
}

void Selected_Avtar_IMG::show_selected() {
    const auto& list = regional_index(world()) == 0 ? All_Avtar_Image : All_Avtar_Image_China;
    // Stored avatars count from 1, so avatar 1 is entry 0. A stored 0 becomes -1 and leaves the
    // picture as it is.
    const int id = stored_int(world(), pref::Selected_Avtar_ID) - 1;
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    if (auto* raw = get_component<ui::RawImage>())
        raw->texture = list[static_cast<std::size_t>(id)];
    if (auto* image = get_component<ui::Image>())
        image->sprite = list[static_cast<std::size_t>(id)];
}

void Selected_Avtar_IMG::on_enable() {
    if (Random_Change) start_sequence(cycle());
}

// Steps through a list for as long as the sequence runs, a new picture every quarter second. Mode
// and list are read afresh on each pass, so a mode change takes effect at the next picture.
Sequence Selected_Avtar_IMG::cycle() {
    while (true) {
        // Waiting comes first so that the `continue` for an empty list still passes through it;
        // otherwise the loop would spin without ever yielding.
        co_await wait_seconds(0.25);
        // The pairing is the reverse of show_selected: mode 1 cycles the China list if it has
        // pictures, and mode 2 the other one.
        const bool mode_1 = regional_index(world()) == 0;
        const auto& list =
            mode_1 && !All_Avtar_Image_China.empty() ? All_Avtar_Image_China : All_Avtar_Image;
        if (list.empty()) continue;
        // TEMP_ID is public and the list may have changed to a shorter one during the wait, so it
        // is checked again before indexing.
        if (TEMP_ID >= static_cast<int>(list.size()) || TEMP_ID < 0) TEMP_ID = 0;
        const ThemePicture& p = list[static_cast<std::size_t>(TEMP_ID)];
        if (auto* raw = get_component<ui::RawImage>()) raw->texture = p;
        if (auto* image = get_component<ui::Image>()) image->sprite = p;
        ++TEMP_ID;
        if (TEMP_ID >= static_cast<int>(list.size())) TEMP_ID = 0;
    }
}

void Selected_Country_Flag::start() {
    // Exactly one flag is meant to show: any mode other than 1 turns on the second. Either entry
    // may be null.
    const bool mode_1 = stored_int(world(), pref::IND_PAK_MODE_SELECT) == 1;
    if (Ind_Pak_Flag[0]) Ind_Pak_Flag[0]->set_active(mode_1);
    if (Ind_Pak_Flag[1]) Ind_Pak_Flag[1]->set_active(!mode_1);
}

void LVL_ModeCheck::start() {
    const bool quick = stored_int(world(), pref::MODE_SELECT) == 1;
    if (Highscore_Obj) Highscore_Obj->set_active(quick);
    if (Time_Obj) Time_Obj->set_active(!quick);
}

std::string minutes_seconds(float seconds) {
    // Written as a negated test so that NaN also becomes 0, as negative times do.
    if (!(seconds > 0)) seconds = 0;
    // Fractions are cut, not rounded: 125.9 becomes 125 and prints as 02:05. There is no hours
    // field, so 3600 prints as 60:00.
    const int whole = static_cast<int>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", whole / 60, whole % 60);
    return buffer;
}

// Matches the object name exactly and writes `out` only on a match; for an unknown name it returns
// false and leaves `out` untouched. Renaming a label object in a scene therefore stops its text
// from updating.
bool label_text_for(const World& w, std::string_view name, std::string& out) {
    const auto num = [&](const pref::IntKey& key) { return std::to_string(stored_int(w, key)); };
    if (name == "TotalCoin_TXT") {
        out = num(pref::TOTAL_COIN);
    } else if (name == "LVL_NO_TXT") {
        out = stored_int(w, pref::MODE_SELECT) == 1 ? "Quick Mode" : "LEVEL - " + num(pref::LVL_NO);
    } else if (name == "Challenge_NO_TXT") {
        out = (portuguese(w) ? "DESAFIO " : "CHALLENGE ") + num(pref::LVL_NO);
    } else if (name == "LVL_NO_TXT_GAMEPLAY") {
        out = num(pref::LVL_NO);
    } else if (name == "ModeName_TXT") {
        // Every text shown exists in both languages.
        const bool mode_1 = stored_int(w, pref::IND_PAK_MODE_SELECT) == 1;
        if (portuguese(w)) {
            out = mode_1 ? "ÍNDIA" : "PAQUISTÃO";
        } else {
            out = mode_1 ? "INDIA" : "PAKISTAN";
        }
    } else if (name == "CAM_VIEW_TXT") {
        out = "CAM - " + num(pref::SCENE_NO);
    } else if (name == "TotalTime_TXT") {
        out = minutes_seconds(match::Playarea::timeCount) + "<size=60>min</size>";
    } else if (name == "KiteCut_TXT") {
        out = std::to_string(kite::Player_Camera::TotalKite_Cutting);
        // Quick mode has no target to show: 3 cuts read "3" there and, with a target of 10, "3/10"
        // in the other modes.
        if (stored_int(w, pref::MODE_SELECT) != 1) {
            out += "/" + std::to_string(kite::Player_Camera::Kite_LVL_Target);
        }
    } else if (name == "EarnCoin_TXT") {
        out = std::to_string(match::Playarea::LVL_Earn_Coin);
    } else if (name == "Kite_Target_Info") {
        out = std::to_string(kite::Player_Camera::Kite_LVL_Target) +
              (portuguese(w) ? " <size=40>PIPA CORTAR</size>" : " <size=40>KITE CUT</size>");
    } else if (name == "Time_Target_Info") {
        out = minutes_seconds(match::Playarea::timeLeft) + " <size=60>min</size>";
    } else if (name == "HighScore_TXT") {
        out = num(pref::Mode_1_HighScore);
    } else if (name == "UserName_TXT") {
        out = stored_string(w, pref::User_Name);
    } else if (name == "TOTAL_SPIN_TXT") {
        out = (portuguese(w) ? "GIROS GRÁTIS - " : "FREE SPIN - ") + num(pref::TOTAL_SPIN);
    } else if (name == "TOTAL_SPIN_NOTIFY_TXT") {
        out = num(pref::TOTAL_SPIN);
    } else {
        return false;
    }
    return true;
}

void TEXT_Update_LBL::update() {
    auto* text = get_component<ui::Text>();
    if (!text) return;
    // The buffer is shared by all labels on the thread and may still hold another label's text, so
    // it is used only when the lookup succeeds.
    thread_local std::string buffer;
    if (label_text_for(world(), game_object().name(), buffer)) text->set_text(buffer);
}

}  // namespace manja::frontend
