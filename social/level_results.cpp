#include "social/level_results.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "social/account_service.hpp"

namespace manja::social {

bool posts_level_results(World& w) {
    const auto* store = w.services().find<prefs::PrefStore>();
    const auto* account = w.services().find<AccountService>();
    // A kept token with "Play as Guest" chosen since is a guest too, as the home screen shows.
    return store && account && account->IsLoggedIn() &&
           store->get_string("LoggedType") == "Facebook";
}

bool post_level_result(World& w, int kites_cut) {
    // The boards count kites only: a game without a cut has nothing to add.
    if (kites_cut <= 0 || !posts_level_results(w)) return false;
    // More than the service takes would lose the whole result; the most it takes keeps most.
    const int kites = std::min(kites_cut, kMaxLevelResultKites);
    AccountService& account = *w.services().find<AccountService>();
    // The answer may come after the play scene has gone: it only writes a line to the log.
    account.post(kLevelResultsPath, {{"kites_cut", kites}, {"source", "level"}},
                 [kites](const GraphResult& g) {
                     if (g.ok) {
                         log::info("level result sent: " + std::to_string(kites) + " kites cut");
                     } else {
                         log::warning("the level result did not reach the boards: " + g.error);
                     }
                 });
    return true;
}

}  // namespace manja::social
