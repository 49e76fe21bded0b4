/*
 * Reduces the stored navigation keys to one play kind, the first match winning.
 */
#include "match/play_kind.hpp"

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::match {

PlayKind play_kind(const prefs::PrefStore& store) {
    // With this key and the online one both 1, swapping the tests would return OnlineMatch.
    if (pref::OFFLINE_ROOM_JOIN.get(store) == 1) return PlayKind::OfflineRoom;
    if (pref::ONLINE_MODE.get(store) == 1) return PlayKind::OnlineMatch;
    if (pref::MODE_SELECT.get(store) != 1) return PlayKind::LevelsMode;
    return PlayKind::QuickMode;
}

}  // namespace manja::match
