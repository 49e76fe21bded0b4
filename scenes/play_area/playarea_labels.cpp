/*
 * Turns live game values into label text in two steps. value_of packs what a label depends on into
 * one number, and refresh compares it with the number last shown; only when they differ does
 * text_of build a new string. The numbers are change keys first, so some are not the value on
 * screen.
 */
#include "scenes/play_area/playarea_labels.hpp"

#include "kite/player_camera.hpp"
#include "match/clock_text.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

using kite::Player_Camera;
using match::Playarea;

long PlayareaLabels::value_of(Kind kind) const {
    const auto* store = world().services().find<prefs::PrefStore>();
    switch (kind) {
        case Kind::LevelTitle:
            // -2 stands for quick mode; it cannot be -1, which marks a label that has not been
            // built yet.
            return pref::MODE_SELECT.get(store) == 1 ? -2 : pref::LVL_NO.get(store);
        case Kind::KiteTarget:
            // Doubling leaves the lowest bit free for the language. A target of 12 gives 24 in
            // English and 25 otherwise, and text_of picks the wording by even or odd.
            return Player_Camera::Kite_LVL_Target * 2 + (pref::SELECTED_LANGUAGE.get(store) != 0);
        case Kind::TimeTarget:
            return match::whole_seconds(Playarea::timeLeft);
        case Kind::KiteCut:
            // Both numbers go into one key so that a change in either is noticed: 3 cuts of 10
            // give 3010. The keys stay distinct while the target is below 1000.
            return Player_Camera::TotalKite_Cutting * 1000 + Player_Camera::Kite_LVL_Target;
        case Kind::TotalTime:
            return match::whole_seconds(Playarea::timeCount);
        case Kind::EarnCoin:
            return Playarea::LVL_Earn_Coin;
        case Kind::HighScore:
            return pref::Mode_1_HighScore.get(store);
    }
    return 0;
}

std::string PlayareaLabels::text_of(Kind kind, long value) const {
    const auto* store = world().services().find<prefs::PrefStore>();
    const bool quick = store && pref::MODE_SELECT.get(*store) == 1;
    switch (kind) {
        case Kind::LevelTitle:
            return value == -2 ? "Quick Mode" : "LEVEL - " + std::to_string(value);
        case Kind::KiteTarget:
            return std::to_string(Player_Camera::Kite_LVL_Target) +
                   (value % 2 == 0 ? " <size=40>KITE CUT</size>" : " <size=40>PIPA CORTAR</size>");
        case Kind::TimeTarget:
            return match::clock_text(value) + " <size=60>min</size>";
        case Kind::KiteCut: {
            std::string t = std::to_string(Player_Camera::TotalKite_Cutting);
            if (!quick) t += "/" + std::to_string(Player_Camera::Kite_LVL_Target);
            return t;
        }
        case Kind::TotalTime:
            return match::clock_text(value) + "<size=60>min</size>";
        case Kind::EarnCoin:
        case Kind::HighScore:
            return std::to_string(value);
    }
    return {};
}

void PlayareaLabels::refresh(Label& label) {
    const long v = value_of(label.kind);
    // Labels start with shown at -1, so the first refresh also writes a value of 0.
    if (v == label.shown) return;
    label.shown = v;
    label.text->set_text(text_of(label.kind, v));
}

void PlayareaLabels::refresh_all() {
    for (Label& l : labels_) refresh(l);
}

void PlayareaLabels::update() {
    for (Label& l : labels_) {
        // Hidden labels are skipped and catch up on the first update after their dialog is shown.
        if (l.text->game_object().active_in_hierarchy()) refresh(l);
    }
}

}  // namespace manja::scenes
