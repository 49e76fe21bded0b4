/*
 * Fetches the tournament events and winners with two GET requests and keeps both for the boards to
 * read. start() asks for a round through ButtonCalling(); waiting_ counts the answers still due,
 * and answered() tells the boards once it reaches zero. A failed answer counts too and leaves the
 * earlier records in place.
 */
#include "social/calling_script.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "social/account_service.hpp"
#include "social/daily_weekly_ranking.hpp"

namespace manja::social {

CallingScript* CallingScript::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<CallingScript>(true);
}

void CallingScript::awake() {
    if (!Instance) Instance = this;
}

void CallingScript::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void CallingScript::start() {
    ButtonCalling(0);
}

void CallingScript::ButtonCalling(int) {
    AccountService* a = world().services().find<AccountService>();
    if (!a) return;
    if (waiting_ > 0) {
        // The answers on their way were asked for earlier: fetch again once they are in.
        again_ = true;
        return;
    }
    if (a->IsLoggedIn()) userId = a->user_id();
    // Set before either request goes out, so only the second answer, whichever that is, brings the
    // count to zero.
    waiting_ = 2;
    last_error.clear();
    a->get_public(eventDataLink, life_.guard([this](const GraphResult& g) {
        if (g.ok) {
            evnt = read_events(g.body);
        } else {
            last_error = g.error;
            log::warning("tournament events: " + g.error);
        }
        answered();
    }));
    a->get_public(winnerLink, life_.guard([this](const GraphResult& g) {
        if (g.ok) {
            winner = read_winners(g.body);
        } else {
            last_error = g.error;
            log::warning("tournament winners: " + g.error);
        }
        answered();
    }));
}

void CallingScript::answered() {
    if (--waiting_ > 0) return;
    if (std::exchange(again_, false)) {
        // waiting_ is 0 here, so this call gets past the guard; one more round serves however many
        // calls came meanwhile.
        ButtonCalling(kBoardOpened);
        return;
    }
    records_loaded = true;
    if (auto* boards = Daily_Weekly_Ranking::of(world())) boards->records_changed();
}

}  // namespace manja::social
