#pragma once
// Match results as the server saw them, the standings they make in each board's window of
// time, and the winners' claims with their contact details (kept here, never sent back out).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/accounts/account_store.hpp"
#include "server/accounts/database.hpp"
#include "server/accounts/tournament_windows.hpp"

namespace manja::server::accounts {

enum class ResultSource { Level = 0, Online = 1 };

struct Standing {
    AccountId account = 0;
    std::string name;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    std::int64_t kites_cut = 0;  // over the window
    int rank = 0;                // 1-based
};

class ResultStore {
  public:
    // Brings the standings in line with `clock`'s zone when they were counted in another.
    ResultStore(Database& db, const TournamentClock& clock, std::int64_t now_ms);

    // The result, and its kites added to the day's and the week's standings.
    void record(AccountId account, int kites_cut, ResultSource source, std::int64_t at_ms);
    // Results from `source` that `account` recorded since `since_ms`.
    std::size_t count_since(AccountId account, ResultSource source, std::int64_t since_ms);

    // The best `limit` of the window: most kites cut first; of equal totals, whoever reached
    // theirs first, then the older account.
    std::vector<Standing> top(Board board, const Window& window, std::size_t limit);
    // The account's own place in the window; nullopt when it cut nothing there.
    std::optional<Standing> standing_of(AccountId account, Board board, const Window& window);

    // Stores (or replaces) the winner's contact details for the window.
    void claim(Board board, const Window& window, AccountId account, const std::string& address,
               const std::string& mobile, std::int64_t now);

  private:
    Statement add_statement();
    void add_to_standings(Statement& add, AccountId account, std::int64_t kites_cut,
                          std::int64_t at_ms);
    void recount(std::int64_t now_ms);

    Database& db_;
    const TournamentClock& clock_;
};

}  // namespace manja::server::accounts
