#pragma once
// The store steps that set up and keep the player's progress: first-run and update values, the
// one-time migration of older installations, the day rollover, the reset of all progress and the
// high-score rule.

#include <array>
#include <string_view>

namespace manja::prefs {
class PrefStore;
}

namespace manja::state {

// First run: the starting coins, kite 1 and reel 1 owned and selected in both modes, level 1.
// Does nothing once "OneTIME_Value_SET" is 100. Like every one-time step here, it reads its
// marker as what it says (100 written as text or as a float is 100), and a marker that says no
// number counts as done: running the step again would overwrite the player's progress.
void write_first_run_values(prefs::PrefStore& store);

// Values introduced by the update: volumes at a half and the levels back at 1. Once only.
void write_update_values(prefs::PrefStore& store);

// What an older installation keeps through the migration, taken before the store is erased.
struct MigrationSnapshot {
    int total_coin = 0;
    int levels_completed = 0;
    int high_score = 0;
    std::array<int, 15> kites_mode_1{};
    std::array<int, 15> reels_mode_1{};
    std::array<int, 15> kites_mode_2{};
    std::array<int, 15> reels_mode_2{};
    int selected_kite_1 = 0, selected_reel_1 = 0, selected_kite_2 = 0, selected_reel_2 = 0;
    int regional_mode = 0;
    int first_time_country = 0;
};

// When "MULTIPLAYER_NEW_Update" is 0: keeps the values above, erases the store and sets the
// stage to 100. Returns the snapshot (empty when the migration had already run).
MigrationSnapshot take_migration_snapshot(prefs::PrefStore& store);

// When the stage is 100: writes the kept values back (kites and reels 2..15 as kept, 1 owned)
// and sets the stage to 101.
void restore_migration(prefs::PrefStore& store, const MigrationSnapshot& kept);

// Compares the weekday with "ACCEPT_DAY"; on a new day: the daily spin, and the daily and weekly
// scores as the rollover rule says. Returns true when it rolled over.
bool day_rollover(prefs::PrefStore& store, std::string_view weekday_name);

// The confirmed switch of regional mode loses every purchase and all progress, keeping name,
// avatar, language, settings, layout and one-time markers. `refresh_levels` runs between the
// timers and the coins, as the level buttons are redrawn at that point.
template <class RefreshLevels>
void reset_all_progress(prefs::PrefStore& store, RefreshLevels&& refresh_levels);
void reset_progress_before_levels(prefs::PrefStore& store);
void reset_progress_after_levels(prefs::PrefStore& store);

// The end of a play session with `cuts` kites cut: today's, this week's and the best score.
void record_session_score(prefs::PrefStore& store, int cuts);

template <class RefreshLevels>
void reset_all_progress(prefs::PrefStore& store, RefreshLevels&& refresh_levels) {
    reset_progress_before_levels(store);
    refresh_levels();
    reset_progress_after_levels(store);
}

}  // namespace manja::state
