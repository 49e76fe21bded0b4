/*
 * Loads the stored results into entries_, makes room when the fifth is taken, and saves the window
 * with one more result.
 */
#include "state/recent_results.hpp"

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {

RecentResults::RecentResults(const prefs::PrefStore& store) {
    const int shift = pref::MATCH_RESULT(5).get(store) > 0 ? 1 : 0;
    // With 1 2 1 1 2 stored, shift is 1 and entries_ begins 2 1 1 2; the fifth comes from key 6.
    for (int i = 1; i <= 5; ++i) entries_[i - 1] = pref::MATCH_RESULT(i + shift).get(store);
}

void RecentResults::save(prefs::PrefStore& store, int result) {
    int slot = 4;
    for (int i = 0; i < 4; ++i) {
        if (entries_[i] <= 0) {
            slot = i;
            break;
        }
    }
    entries_[slot] = result;
    for (int i = 1; i <= 5; ++i) pref::MATCH_RESULT(i).set(store, entries_[i - 1]);
}

}  // namespace manja::state
