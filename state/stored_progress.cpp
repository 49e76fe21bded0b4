#include "state/stored_progress.hpp"

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {
namespace {

// A one-time step is still to do while its marker is absent or reads 0. A marker that holds no
// number at all was written by another hand after the game had run: the step is taken as done,
// since doing it again would write the starting values over the player's progress.
bool step_to_do(const prefs::PrefStore& s, std::string_view marker) {
    if (!s.has_key(marker)) return true;
    const std::optional<int> value = s.read_int(marker);
    return value && *value == 0;
}

}  // namespace

void write_first_run_values(prefs::PrefStore& s) {
    if (!step_to_do(s, "OneTIME_Value_SET")) return;
    s.set_int("IND_PAK_MODE_SELECT", 1);
    for (int m = 1; m <= kModes; ++m) {
        s.set_int(kite_buy_key(1, m), 1);
        s.set_int(reel_buy_key(1, m), 1);
    }
    for (int m = 1; m <= kModes; ++m) {
        s.set_int(selected_kite_key(m), 1);
        s.set_int(selected_reel_key(m), 1);
    }
    s.set_int("LVL_NO", 1);
    s.set_int("LVL_COMPLETED", 1);
    s.set_int("WEEKLY_HighScore", 0);
    s.set_int("DAILY_HighScore", 0);
    s.set_int("TOTAL_COIN", kStartingCoins);
    s.set_int("OneTIME_Value_SET", 100);
}

void write_update_values(prefs::PrefStore& s) {
    if (!step_to_do(s, "NEW_UPDATE_OneTIME_Value_SET")) return;
    s.set_float("MUSIC_VOLUME", 0.5f);
    s.set_float("TAP_SOUND_VOLUME", 0.5f);
    s.set_float("SOUND_VOLUME", 0.5f);
    s.set_int("LVL_NO", 1);
    s.set_int("LVL_COMPLETED", 1);
    s.set_int("NEW_UPDATE_OneTIME_Value_SET", 100);
}

MigrationSnapshot take_migration_snapshot(prefs::PrefStore& s) {
    MigrationSnapshot k;
    if (!step_to_do(s, "MULTIPLAYER_NEW_Update")) return k;
    k.total_coin = s.get_int("TOTAL_COIN");
    k.levels_completed = s.get_int("LVL_COMPLETED");
    k.high_score = s.get_int("Mode_1_HighScore");
    for (int n = 1; n <= kShopItems; ++n) {
        k.kites_mode_1[n - 1] = s.get_int(kite_buy_key(n, 1));
        k.reels_mode_1[n - 1] = s.get_int(reel_buy_key(n, 1));
        k.kites_mode_2[n - 1] = s.get_int(kite_buy_key(n, 2));
        k.reels_mode_2[n - 1] = s.get_int(reel_buy_key(n, 2));
    }
    k.selected_kite_1 = s.get_int(selected_kite_key(1));
    k.selected_reel_1 = s.get_int(selected_reel_key(1));
    k.selected_kite_2 = s.get_int(selected_kite_key(2));
    k.selected_reel_2 = s.get_int(selected_reel_key(2));
    k.regional_mode = s.get_int("IND_PAK_MODE_SELECT");
    k.first_time_country = s.get_int("FIRST_TIME_SELECT_COUNTRY");
    s.delete_all();
    s.set_int("MULTIPLAYER_NEW_Update", 100);
    return k;
}

void restore_migration(prefs::PrefStore& s, const MigrationSnapshot& k) {
    if (s.get_int("MULTIPLAYER_NEW_Update") != 100) return;
    auto keep = [&](const char* key, int v) {
        if (v > 0) s.set_int(key, v);
    };
    keep("IND_PAK_MODE_SELECT", k.regional_mode);
    keep("FIRST_TIME_SELECT_COUNTRY", k.first_time_country);
    keep("TOTAL_COIN", k.total_coin);
    keep("LVL_COMPLETED", k.levels_completed);
    keep("Mode_1_HighScore", k.high_score);
    for (int n = 1; n <= kShopItems; ++n) {
        const auto owned = [n](const std::array<int, 15>& a) { return n == 1 ? 1 : a[n - 1]; };
        s.set_int(kite_buy_key(n, 1), owned(k.kites_mode_1));
        s.set_int(reel_buy_key(n, 1), owned(k.reels_mode_1));
        s.set_int(kite_buy_key(n, 2), owned(k.kites_mode_2));
        s.set_int(reel_buy_key(n, 2), owned(k.reels_mode_2));
    }
    keep("Selected_Kite_MODE_1", k.selected_kite_1);
    keep("Selected_Reel_MODE_1", k.selected_reel_1);
    keep("Selected_Kite_MODE_2", k.selected_kite_2);
    keep("Selected_Reel_MODE_2", k.selected_reel_2);
    s.set_int("MULTIPLAYER_NEW_Update", 101);
}

bool day_rollover(prefs::PrefStore& s, std::string_view weekday) {
    if (s.get_string("ACCEPT_DAY") == weekday) return false;
    s.set_string("ACCEPT_DAY", weekday);
    s.set_int("TOTAL_SPIN", 1);  // unused spins of the day before are lost
    if (weekday == "Monday") {
        s.set_int("WEEKLY_HighScore", 0);
        s.set_int("TEMP_WEEKLY_HighScore", 0);
    } else {
        s.set_int("TEMP_WEEKLY_HighScore", s.get_int("WEEKLY_HighScore"));
    }
    s.set_int("DAILY_HighScore", 0);
    return true;
}

void reset_progress_before_levels(prefs::PrefStore& s) {
    for (int n = 1; n <= kShopItems; ++n) {
        for (int m = 1; m <= kModes; ++m) {
            s.set_int(kite_buy_key(n, m), n == 1 ? 1 : 0);
            s.set_int(reel_buy_key(n, m), n == 1 ? 1 : 0);
        }
    }
    for (int m = 1; m <= kModes; ++m) {
        s.set_int(selected_kite_key(m), 1);
        s.set_int(selected_reel_key(m), 1);
    }
    s.set_int("LVL_NO", 1);
    s.set_int("LVL_COMPLETED", 1);
    s.set_int("WEEKLY_HighScore", 0);
    s.set_int("DAILY_HighScore", 0);
    s.set_int("Mode_1_HighScore", 0);
    s.set_int("TOTAL_SPIN", 1);
    s.set_float("FREECOIN_ENABLE_TIME", 0.0f);
    s.set_float("FREECOIN_ENABLE_TIME_2", 0.0f);
    s.set_float("FREECOIN_ENABLE_TIME_3", 0.0f);
}

void reset_progress_after_levels(prefs::PrefStore& s) {
    s.set_int("TOTAL_COIN", kStartingCoins);
}

void record_session_score(prefs::PrefStore& s, int cuts) {
    if (cuts >= s.get_int("DAILY_HighScore")) {
        s.set_int("DAILY_HighScore", cuts);
        s.set_int("WEEKLY_HighScore", s.get_int("TEMP_WEEKLY_HighScore") + cuts);
    }
    if (cuts >= s.get_int("Mode_1_HighScore")) s.set_int("Mode_1_HighScore", cuts);
}

}  // namespace manja::state
