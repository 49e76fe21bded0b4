#include "state/home_startup.hpp"

#include "platform/prefs/pref_store.hpp"

namespace manja::state {

void run_home_startup(prefs::PrefStore& s, std::string_view weekday, const HomeStartupHooks& h) {
    if (s.get_int("CALL_ADS_AT_HOME") == 1) {
        s.set_int("CALL_ADS_AT_HOME", 0);
        if (h.show_fullscreen_ad) h.show_fullscreen_ad();
    }
    s.set_int("RATE_REWARD_ONETIME", 100);
    s.set_int("SHARE_REWARD_ONETIME", 100);
    write_first_run_values(s);
    if (s.get_int("MULTIPLAYER_NEW_Update") == 100 && h.migration)
        restore_migration(s, *h.migration);
    write_update_values(s);
    s.set_int("ONLINE_MODE", 0);
    s.set_int("OFFLINE_ROOM_JOIN", 0);
    s.set_int("FIRST_TIME_SELECT_COUNTRY", 100);
    day_rollover(s, weekday);
    if (h.act_on_navigation_flags) h.act_on_navigation_flags();
    // The settings refresh: sound and music on, the unread copy mirrors sound.
    s.set_int("MUSIC", 0);
    s.set_int("SOUND", 0);
    s.set_int("CAR_SOUND", s.get_int("SOUND"));
}

}  // namespace manja::state
