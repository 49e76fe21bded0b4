#include "server/accounts/result_store.hpp"

namespace manja::server::accounts {
namespace {

// Totals of the window, best first (see top()).
constexpr const char* kTotals =
    "SELECT account, SUM(kites_cut) AS total, MAX(at_ms) AS reached FROM results "
    "WHERE at_ms >= ?1 AND at_ms < ?2 GROUP BY account HAVING total > 0";

}  // namespace

void ResultStore::record(AccountId account, int kites_cut, ResultSource source,
                         std::int64_t at_ms) {
    auto held = db_.lock();
    db_.prepare("INSERT INTO results(account, kites_cut, source, at_ms) VALUES(?1, ?2, ?3, ?4)")
        .bind(account, kites_cut, static_cast<int>(source), at_ms)
        .run();
}

std::size_t ResultStore::count_since(AccountId account, ResultSource source,
                                     std::int64_t since_ms) {
    auto held = db_.lock();
    auto st = db_.prepare(
        "SELECT COUNT(*) FROM results WHERE account = ?1 AND at_ms >= ?2 AND source = ?3");
    st.bind(account, since_ms, static_cast<int>(source)).step();
    return static_cast<std::size_t>(st.int_at(0));
}

std::vector<Standing> ResultStore::top(const Window& window, std::size_t limit) {
    auto held = db_.lock();
    auto st = db_.prepare(std::string("SELECT t.account, a.name, a.created_at, a.updated_at, "
                                      "t.total FROM (") +
                          kTotals +
                          ") t JOIN accounts a ON a.id = t.account "
                          "ORDER BY t.total DESC, t.reached ASC, t.account ASC LIMIT ?3");
    st.bind(window.start_ms, window.end_ms, static_cast<std::int64_t>(limit));
    std::vector<Standing> out;
    while (st.step()) {
        out.push_back({st.int_at(0), st.text_at(1), st.int_at(2), st.int_at(3), st.int_at(4),
                       static_cast<int>(out.size()) + 1});
    }
    return out;
}

std::optional<Standing> ResultStore::standing_of(AccountId account, const Window& window) {
    auto held = db_.lock();
    std::int64_t total = 0;
    std::int64_t reached = 0;
    {
        auto st = db_.prepare(
            "SELECT SUM(kites_cut), MAX(at_ms) FROM results "
            "WHERE account = ?1 AND at_ms >= ?2 AND at_ms < ?3");
        st.bind(account, window.start_ms, window.end_ms).step();
        if (st.null_at(0)) return std::nullopt;
        total = st.int_at(0);
        reached = st.int_at(1);
    }
    if (total <= 0) return std::nullopt;
    auto ahead = db_.prepare(std::string("SELECT COUNT(*) FROM (") + kTotals +
                             ") WHERE total > ?3 OR (total = ?3 AND (reached < ?4 OR "
                             "(reached = ?4 AND account < ?5)))");
    ahead.bind(window.start_ms, window.end_ms, total, reached, account).step();
    const int rank = static_cast<int>(ahead.int_at(0)) + 1;
    auto who = db_.prepare("SELECT name, created_at, updated_at FROM accounts WHERE id = ?1");
    if (!who.bind(account).step()) return std::nullopt;
    return Standing{account, who.text_at(0), who.int_at(1), who.int_at(2), total, rank};
}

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
