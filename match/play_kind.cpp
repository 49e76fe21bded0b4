#include "match/play_kind.hpp"

#include "platform/prefs/pref_store.hpp"

namespace manja::match {

PlayKind play_kind(const prefs::PrefStore& store) {
    if (store.get_int("OFFLINE_ROOM_JOIN") == 1) return PlayKind::OfflineRoom;
    if (store.get_int("ONLINE_MODE") == 1) return PlayKind::OnlineMatch;
    if (store.get_int("MODE_SELECT") != 1) return PlayKind::LevelsMode;
    return PlayKind::QuickMode;
}

}  // namespace manja::match
