/*
 * Runs the home screen's store steps in sequence, calling the hooks that are set and passing over
 * the others.
 */
#include "state/home_startup.hpp"

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {

void run_home_startup(prefs::PrefStore& s, std::string_view weekday, const HomeStartupHooks& h) {
    if (pref::CALL_ADS_AT_HOME.get(s) == 1) {
        // The request is cleared before the hook runs, so one request shows one advert even if the
        // hook leads back here.
        pref::CALL_ADS_AT_HOME.set(s, 0);
        if (h.show_fullscreen_ad) h.show_fullscreen_ad();
    }
    pref::RATE_REWARD_ONETIME.write_initial(s);
    pref::SHARE_REWARD_ONETIME.write_initial(s);
    write_first_run_values(s);
    // The restore needs both the stored value 100 and a snapshot; otherwise this start goes on
    // without it.
    if (pref::MULTIPLAYER_NEW_Update.get(s) == 100 && h.migration)
        restore_migration(s, *h.migration);
    write_update_values(s);
    pref::ONLINE_MODE.write_initial(s);
    pref::OFFLINE_ROOM_JOIN.write_initial(s);
    pref::FIRST_TIME_SELECT_COUNTRY.write_initial(s);
    day_rollover(s, weekday);
    if (h.act_on_navigation_flags) h.act_on_navigation_flags();
    // The settings refresh: sound and music on, the unread copy mirrors sound.
    pref::MUSIC.write_initial(s);
    pref::SOUND.write_initial(s);
    // Copied after SOUND has its initial value, and on each start, so whatever CAR_SOUND held
    // before is overwritten.
    pref::CAR_SOUND.set(s, pref::SOUND.get(s));
}

}  // namespace manja::state
