/*
 * Moves the player's progress through its stages by writing keys in the store, the only state
 * these functions share. First-run and update values are each guarded by a marker key. The
 * migration is a pair: take_migration_snapshot reads, erases and sets stage 100, then
 * restore_migration acts only at stage 100 and sets 101. For the scores, day_rollover sets the
 * base of the weekly total and record_session_score adds the day's best to it.
 */
#include "state/stored_progress.hpp"

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {
namespace {

// A one-time step is still to do while its marker is absent or reads 0. A marker that holds no
// number at all was written by another hand after the game had run: the step is taken as done,
// since doing it again would write the starting values over the player's progress.
bool step_to_do(const prefs::PrefStore& s, const pref::IntKey& marker) {
    if (!marker.stored_in(s)) return true;
    const std::optional<int> value = marker.read(s);
    return value && *value == 0;
}

// Kite 1 and reel 1 in use in both modes, level 1, and no scores yet.
void write_starting_selections_and_levels(prefs::PrefStore& s) {
    for (int m = 1; m <= kModes; ++m) {
        pref::Selected_Kite_MODE(m).write_initial(s);
        pref::Selected_Reel_MODE(m).write_initial(s);
    }
    pref::LVL_NO.write_initial(s);
    pref::LVL_COMPLETED.write_initial(s);
    pref::WEEKLY_HighScore.write_initial(s);
    pref::DAILY_HighScore.write_initial(s);
}

}  // namespace

void write_first_run_values(prefs::PrefStore& s) {
    if (!step_to_do(s, pref::OneTIME_Value_SET)) return;
    pref::IND_PAK_MODE_SELECT.write_initial(s);
    for (int m = 1; m <= kModes; ++m) {
        pref::KITE_BUY(1, m).set(s, 1);
        pref::REEL_BUY(1, m).set(s, 1);
    }
    write_starting_selections_and_levels(s);
    pref::TOTAL_COIN.write_initial(s);
    // The marker goes last, so that a run stopped before this line leaves the step to be done
    // again.
    pref::OneTIME_Value_SET.write_initial(s);
}

void write_update_values(prefs::PrefStore& s) {
    if (!step_to_do(s, pref::NEW_UPDATE_OneTIME_Value_SET)) return;
    pref::MUSIC_VOLUME.write_initial(s);
    pref::TAP_SOUND_VOLUME.write_initial(s);
    pref::SOUND_VOLUME.write_initial(s);
    // Levels already reached are reset here, which the marker allows only once.
    pref::LVL_NO.write_initial(s);
    pref::LVL_COMPLETED.write_initial(s);
    pref::NEW_UPDATE_OneTIME_Value_SET.write_initial(s);
}

MigrationSnapshot take_migration_snapshot(prefs::PrefStore& s) {
    MigrationSnapshot k;
    if (!step_to_do(s, pref::MULTIPLAYER_NEW_Update)) return k;
    k.total_coin = pref::TOTAL_COIN.get(s);
    k.levels_completed = pref::LVL_COMPLETED.get(s);
    k.high_score = pref::Mode_1_HighScore.get(s);
    for (int n = 1; n <= kShopItems; ++n) {
        // Items count from 1 and the arrays from 0; kShopItems must not exceed the arrays' 15
        // entries.
        k.kites_mode_1[n - 1] = pref::KITE_BUY(n, 1).get(s);
        k.reels_mode_1[n - 1] = pref::REEL_BUY(n, 1).get(s);
        k.kites_mode_2[n - 1] = pref::KITE_BUY(n, 2).get(s);
        k.reels_mode_2[n - 1] = pref::REEL_BUY(n, 2).get(s);
    }
    k.selected_kite_1 = pref::Selected_Kite_MODE(1).get(s);
    k.selected_reel_1 = pref::Selected_Reel_MODE(1).get(s);
    k.selected_kite_2 = pref::Selected_Kite_MODE(2).get(s);
    k.selected_reel_2 = pref::Selected_Reel_MODE(2).get(s);
    k.regional_mode = pref::IND_PAK_MODE_SELECT.get(s);
    k.first_time_country = pref::FIRST_TIME_SELECT_COUNTRY.get(s);
    // The reads above must come before the erase, and the stage after it, or delete_all would
    // remove the marker too. From here until restore_migration the kept values exist only in the
    // snapshot, so the caller must pass on this very one.
    s.delete_all();
    pref::MULTIPLAYER_NEW_Update.set(s, 100);
    return k;
}

void restore_migration(prefs::PrefStore& s, const MigrationSnapshot& k) {
    if (pref::MULTIPLAYER_NEW_Update.get(s) != 100) return;
    auto keep = [&](const auto& key, int v) {
        // A kept 0 is not written, so a value set in the store since the erase survives it; a kept
        // 250 overwrites it.
        if (v > 0) key.set(s, v);
    };
    keep(pref::IND_PAK_MODE_SELECT, k.regional_mode);
    keep(pref::FIRST_TIME_SELECT_COUNTRY, k.first_time_country);
    keep(pref::TOTAL_COIN, k.total_coin);
    keep(pref::LVL_COMPLETED, k.levels_completed);
    keep(pref::Mode_1_HighScore, k.high_score);
    for (int n = 1; n <= kShopItems; ++n) {
        // Item 1 is owned whatever was kept; the others take the kept value, zeros included,
        // unlike keep.
        const auto owned = [n](const std::array<int, 15>& a) { return n == 1 ? 1 : a[n - 1]; };
        pref::KITE_BUY(n, 1).set(s, owned(k.kites_mode_1));
        pref::REEL_BUY(n, 1).set(s, owned(k.reels_mode_1));
        pref::KITE_BUY(n, 2).set(s, owned(k.kites_mode_2));
        pref::REEL_BUY(n, 2).set(s, owned(k.reels_mode_2));
    }
    keep(pref::Selected_Kite_MODE(1), k.selected_kite_1);
    keep(pref::Selected_Reel_MODE(1), k.selected_reel_1);
    keep(pref::Selected_Kite_MODE(2), k.selected_kite_2);
    keep(pref::Selected_Reel_MODE(2), k.selected_reel_2);
    // Stage 101 is neither 0 nor 100, so both halves of the migration do nothing from now on.
    pref::MULTIPLAYER_NEW_Update.set(s, 101);
}

bool day_rollover(prefs::PrefStore& s, std::string_view weekday) {
    if (pref::ACCEPT_DAY.get(s) == weekday) return false;
    pref::ACCEPT_DAY.set(s, weekday);
    pref::TOTAL_SPIN.set(s, 1);  // unused spins of the day before are lost
    if (weekday == "Monday") {
        // Both must go to 0: a base left over would bring last week's score back with the first
        // session.
        pref::WEEKLY_HighScore.set(s, 0);
        pref::TEMP_WEEKLY_HighScore.set(s, 0);
    } else {
        pref::TEMP_WEEKLY_HighScore.set(s, pref::WEEKLY_HighScore.get(s));
    }
    pref::DAILY_HighScore.set(s, 0);
    return true;
}

void reset_progress_before_levels(prefs::PrefStore& s) {
    for (int n = 1; n <= kShopItems; ++n) {
        for (int m = 1; m <= kModes; ++m) {
            pref::KITE_BUY(n, m).set(s, n == 1 ? 1 : 0);
            pref::REEL_BUY(n, m).set(s, n == 1 ? 1 : 0);
        }
    }
    write_starting_selections_and_levels(s);
    pref::Mode_1_HighScore.write_initial(s);
    pref::TOTAL_SPIN.write_initial(s);
    pref::FREECOIN_ENABLE_TIME.write_initial(s);
    pref::FREECOIN_ENABLE_TIME_2.write_initial(s);
    pref::FREECOIN_ENABLE_TIME_3.write_initial(s);
}

void reset_progress_after_levels(prefs::PrefStore& s) {
    pref::TOTAL_COIN.write_initial(s);
}

void record_session_score(prefs::PrefStore& s, int cuts) {
    if (cuts >= pref::DAILY_HighScore.get(s)) {
        pref::DAILY_HighScore.set(s, cuts);
        // The total is rebuilt from the base, not added to, so one day counts once. With a base of
        // 12, a session of 5 gives a weekly 17, a later 8 gives 20, and a 3 after that changes
        // neither score.
        pref::WEEKLY_HighScore.set(s, pref::TEMP_WEEKLY_HighScore.get(s) + cuts);
    }
    if (cuts >= pref::Mode_1_HighScore.get(s)) pref::Mode_1_HighScore.set(s, cuts);
}

}  // namespace manja::state
