/*
 * Keeps each match result as a row and, beside it, running totals per board, window and account,
 * so that rankings need not add up results. record writes both in one transaction; top and
 * standing_of read only the totals. A window is identified by its start, which depends on the
 * clock's time zone, so the constructor rebuilds the totals when the zone stored in meta differs
 * from the clock's. Each public method takes the database lock, and the private ones rely on their
 * caller holding it.
 */
#include "server/accounts/result_store.hpp"

namespace manja::server::accounts {
namespace {

// These numbers are stored in standings, so changing them would detach the rows already there.
int board_number(Board board) {
    return board == Board::Daily ? 0 : 1;
}

constexpr const char* kZoneKey = "standings_zone";

}  // namespace

ResultStore::ResultStore(Database& db, const TournamentClock& clock, std::int64_t now_ms)
    : db_(db), clock_(clock) {
    auto held = db_.lock();
    auto st = db_.prepare("SELECT value FROM meta WHERE key = ?1");
    // A database with no stored zone is counted too, so the first start fills the standings from
    // whatever results exist.
    if (!st.bind(kZoneKey).step() || st.text_at(0) != clock_.zone_name()) recount(now_ms);
}

void ResultStore::recount(std::int64_t now_ms) {
    // Only the running and the last windows are ever shown: the results since last week's
    // start are all they need.
    const std::int64_t since = clock_.previous(Board::Weekly, now_ms).start_ms;
    // The deletion, the new totals and the zone name are committed together. Were the zone stored
    // earlier, an interrupted recount would look finished at the next start.
    Database::Transaction tx(db_);
    db_.exec("DELETE FROM standings");
    // Oldest first matters: each added row overwrites reached_ms, so the last one must be the
    // latest result for ties to be settled correctly.
    auto st = db_.prepare(
        "SELECT account, kites_cut, at_ms FROM results WHERE at_ms >= ?1 ORDER BY at_ms, id");
    st.bind(since);
    Statement add = add_statement();
    while (st.step()) add_to_standings(add, st.int_at(0), st.int_at(1), st.int_at(2));
    db_.prepare(
           "INSERT INTO meta(key, value) VALUES(?1, ?2) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .bind(kZoneKey, clock_.zone_name())
        .run();
    tx.commit();
}

// Adds to an existing total or starts a new one: a total of 5 with 3 more kites becomes 8, and
// reached_ms moves to the time of the result that brought it there.
Statement ResultStore::add_statement() {
    return db_.prepare(
        "INSERT INTO standings(board, window_start, account, total, reached_ms) "
        "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(board, window_start, account) DO UPDATE "
        "SET total = total + excluded.total, reached_ms = excluded.reached_ms");
}

void ResultStore::add_to_standings(Statement& add, AccountId account, std::int64_t kites_cut,
                                   std::int64_t at_ms) {
    // A result without kites makes no standing and must not move reached_ms, which would cost the
    // player a tie already won.
    if (kites_cut <= 0) return;
    for (const Board board : {Board::Daily, Board::Weekly}) {
        // One prepared statement serves both boards and all rows of a recount, so it is reset
        // before new values are bound.
        add.reset();
        add.bind(board_number(board), clock_.current(board, at_ms).start_ms, account, kites_cut,
                 at_ms)
            .run();
    }
}

// The result row is written even for zero kites, so count_since counts such matches although the
// standings ignore them.
void ResultStore::record(AccountId account, int kites_cut, ResultSource source,
                         std::int64_t at_ms) {
    auto held = db_.lock();
    Database::Transaction tx(db_);
    db_.prepare("INSERT INTO results(account, kites_cut, source, at_ms) VALUES(?1, ?2, ?3, ?4)")
        .bind(account, kites_cut, static_cast<int>(source), at_ms)
        .run();
    Statement add = add_statement();
    add_to_standings(add, account, kites_cut, at_ms);
    tx.commit();
}

std::size_t ResultStore::count_since(AccountId account, ResultSource source,
                                     std::int64_t since_ms) {
    auto held = db_.lock();
    auto st = db_.prepare(
        "SELECT COUNT(*) FROM results WHERE account = ?1 AND at_ms >= ?2 AND source = ?3");
    st.bind(account, since_ms, static_cast<int>(source)).step();
    return static_cast<std::size_t>(st.int_at(0));
}

std::vector<Standing> ResultStore::top(Board board, const Window& window, std::size_t limit) {
    auto held = db_.lock();
    auto st = db_.prepare(
        "SELECT s.account, a.name, a.created_at, a.updated_at, s.total FROM standings s "
        "JOIN accounts a ON a.id = s.account WHERE s.board = ?1 AND s.window_start = ?2 "
        "ORDER BY s.total DESC, s.reached_ms ASC, s.account ASC LIMIT ?3");
    st.bind(board_number(board), window.start_ms, static_cast<std::int64_t>(limit));
    std::vector<Standing> out;
    while (st.step()) {
        // The rank is taken from the size before the row is added, so the first row gets 1. Equal
        // totals still get different ranks, as the order leaves no ties.
        out.push_back({st.int_at(0), st.text_at(1), st.int_at(2), st.int_at(3), st.int_at(4),
                       static_cast<int>(out.size()) + 1});
    }
    return out;
}

// Finds the rank without reading the whole board, by counting the rows ahead and adding one.
std::optional<Standing> ResultStore::standing_of(AccountId account, Board board,
                                                 const Window& window) {
    auto held = db_.lock();
    auto mine = db_.prepare(
        "SELECT s.total, s.reached_ms, a.name, a.created_at, a.updated_at FROM standings s "
        "JOIN accounts a ON a.id = s.account "
        "WHERE s.board = ?1 AND s.window_start = ?2 AND s.account = ?3");
    if (!mine.bind(board_number(board), window.start_ms, account).step()) return std::nullopt;
    const std::int64_t total = mine.int_at(0);
    const std::int64_t reached = mine.int_at(1);
    // This condition must match the ORDER BY in top. With totals 12, 9 and 9, the later of the two
    // nines has two rows ahead, the 12 and the earlier 9, and so ranks 3.
    auto ahead = db_.prepare(
        "SELECT COUNT(*) FROM standings WHERE board = ?1 AND window_start = ?2 AND "
        "(total > ?3 OR (total = ?3 AND (reached_ms < ?4 OR (reached_ms = ?4 AND account < ?5))))");
    ahead.bind(board_number(board), window.start_ms, total, reached, account).step();
    return Standing{account,        mine.text_at(2), mine.int_at(3),
                    mine.int_at(4), total,           static_cast<int>(ahead.int_at(0)) + 1};
}

// There is one claim per board and window, so a second one replaces the first even when it comes
// from another account.
void ResultStore::claim(Board board, const Window& window, AccountId account,
                        const std::string& address, const std::string& mobile, std::int64_t now) {
    auto held = db_.lock();
    db_.prepare(
           "INSERT INTO claims(board, window_start, account, address, mobile, claimed_at) "
           "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(board, window_start) DO UPDATE SET "
           "account = excluded.account, address = excluded.address, mobile = excluded.mobile, "
           "claimed_at = excluded.claimed_at")
        .bind(board == Board::Daily ? "daily" : "weekly", window.start_ms, account, address, mobile,
              now)
        .run();
}

}  // namespace manja::server::accounts
