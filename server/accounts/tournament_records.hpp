#pragma once
// The tournament answers in the field names the game reads: an event (a board's window) and a
// winner's row. A row carries a player's public name and score only; the fields for a
// password, e-mail, phone and location are there, and always empty.

#include <nlohmann/json.hpp>
#include <string>

#include "server/accounts/result_store.hpp"
#include "server/accounts/tournament_windows.hpp"

namespace manja::server::accounts {

nlohmann::json event_data(Board board, const Window& window, const TournamentClock& clock,
                          std::int64_t now_ms, const nlohmann::json& last_winner);
nlohmann::json winners_data(const Standing& s, const TournamentClock& clock,
                            const std::string& picture_host);

}  // namespace manja::server::accounts
