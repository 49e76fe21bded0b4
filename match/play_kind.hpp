#pragma once
// The four play kinds, told apart by the navigation keys as they stand while a play scene runs.

namespace manja::prefs {
class PrefStore;
}

namespace manja::match {

enum class PlayKind { QuickMode, LevelsMode, OfflineRoom, OnlineMatch };

// "OFFLINE_ROOM_JOIN" 1 is the offline room whatever the other keys say (the loading scene
// clears "ONLINE_MODE" when it lets the offline room in); then "ONLINE_MODE" 1 is online and
// "MODE_SELECT" other than 1 is the levels mode.
PlayKind play_kind(const prefs::PrefStore& store);

}  // namespace manja::match
