// The online match's operations and fields, by name, for the scene, the driver and tests.
#include "match/countdown_timer.hpp"
#include "match/player_spawner.hpp"
#include "match/server_time_value.hpp"
#include "platform/core/registry.hpp"
#include "scenes/online_match/match_starting.hpp"
#include "scenes/online_match/online_match_parts.hpp"

namespace manja::scenes {

using match::CountdownTimer;
using match::Player_Spawner;

namespace {

// The spawn slot is declared on the face the kites see; the registry wants the manager's own.
using SpawnerInt = int Player_Spawner::*;

}  // namespace

// Puts the match's methods and state into the one global registry. Callers find them by these
// exact strings, so a renamed entry must be renamed wherever it is used, as with the home button
// on the waiting overlay.
void register_online_match_bindings() {
    Registry& r = Registry::global();
    r.operation("Player_Spawner.WaitFor_SendEmoji", &Player_Spawner::WaitFor_SendEmoji);
    // The board's play again button calls this method directly, after showing the wait and
    // disabling itself. A call by name does not pass through those two steps.
    r.operation("Player_Spawner.WaitForConfirmation", &Player_Spawner::WaitForConfirmation);
    // Takes the answer as a bool. The yes and no buttons hide the question themselves before they
    // call it.
    r.operation("Player_Spawner.getConfirmationFromPlayer",
                &Player_Spawner::getConfirmationFromPlayer);
    r.operation("Player_Spawner.Show_AI_Hint_Arrow", &Player_Spawner::Show_AI_Hint_Arrow);
    r.operation("Player_Spawner.ShowEndScoreBoard", &Player_Spawner::ShowEndScoreBoard);
    r.operation("Player_Spawner.refresh_score_rows", &Player_Spawner::refresh_score_rows);
    // A pointer to an inherited member has the base class's type, so it is converted first;
    // otherwise the template would see the base and not Player_Spawner.
    r.field("Player_Spawner.Span_ID", SpawnerInt{&Player_Spawner::Span_ID});
    r.field("Player_Spawner.isSpawn", &Player_Spawner::isSpawn);
    r.field("Player_Spawner.otherPlayerIsLeave", &Player_Spawner::otherPlayerIsLeave);
    r.field("Player_Spawner.confirmWaitTime", &Player_Spawner::confirmWaitTime);
    r.field("Player_Spawner.canStartWaitTime", &Player_Spawner::canStartWaitTime);
    r.field("Player_Spawner.Environment_ID", &Player_Spawner::Environment_ID);
    // The list itself is not exposed, only its length, converted from size_t to int.
    r.computed_field<Player_Spawner>("Player_Spawner.players", [](const Player_Spawner& s) {
        return static_cast<int>(s.all_player.size());
    });
    // This and the next two read through accessor methods, so they need a lambda where the plain
    // fields above pass a member pointer. The spawner arrives const and cannot be changed here.
    r.computed_field<Player_Spawner>("Player_Spawner.saved_result",
                                     [](const Player_Spawner& s) { return s.saved_result(); });
    r.computed_field<Player_Spawner>("Player_Spawner.match_ended",
                                     [](const Player_Spawner& s) { return s.match_ended(); });
    r.computed_field<Player_Spawner>("Player_Spawner.game_overs",
                                     [](const Player_Spawner& s) { return s.game_overs(); });

    r.operation("CountdownTimer.StartTimer", &CountdownTimer::StartTimer);
    r.field("CountdownTimer.isTimerRunning", &CountdownTimer::isTimerRunning);
    r.field("CountdownTimer.isTimeAssign", &CountdownTimer::isTimeAssign);
    r.field("CountdownTimer.gameIsOver", &CountdownTimer::gameIsOver);
    r.field("CountdownTimer.Countdown", &CountdownTimer::Countdown);
    // The start time is given out as server_time_text renders it, not as the raw value.
    r.computed_field<CountdownTimer>("CountdownTimer.startTime", [](const CountdownTimer& t) {
        return match::server_time_text(t.startTime);
    });
    r.computed_field<CountdownTimer>("CountdownTimer.remaining",
                                     [](const CountdownTimer& t) { return t.remaining(); });

    r.operation("MatchStarting.BT_Back_Home", &MatchStarting::BT_Back_Home);
    // Reads -1 until the first update, then the room's player count, which is 0 without a room.
    r.computed_field<MatchStarting>("MatchStarting.players_shown",
                                    [](const MatchStarting& m) { return m.players_shown(); });
}

}  // namespace manja::scenes
