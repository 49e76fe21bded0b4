// The accounts service's hot paths: a login with its Argon2id hash (at the test cost and at
// the default), one player's status reaching 1 000 friends, and the daily board over 100 000
// results (its top ten, one player's rank, a result recorded, and the recount after a change
// of zone).
//
//   build/bench/bench_accounts

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "server/accounts/account_store.hpp"
#include "server/accounts/database.hpp"
#include "server/accounts/presence.hpp"
#include "server/accounts/result_store.hpp"
#include "server/accounts/token_store.hpp"
#include "server/accounts/tournament_windows.hpp"

namespace {

using namespace manja::server::accounts;

// A database file of its own in the temporary folder, removed afterwards.
struct TempDatabase {
    // The process id in the name keeps two runs at once from sharing a file. The path is declared
    // before db because members are built in that order and db opens it.
    explicit TempDatabase(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("manja-bench-" + name + "-" + std::to_string(::getpid()) + ".sqlite3")),
          db(path) {}
    // The body runs before db is destroyed, so the files are unlinked while still open, which
    // POSIX allows. The suffixes are SQLite's write-ahead log and shared-memory files; removing
    // one that does not exist is no error.
    ~TempDatabase() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path.string() + suffix);
        }
    }
    std::filesystem::path path;
    Database db;
};

void BM_LogIn(benchmark::State& state) {
    TempDatabase temp("login");
    const HashCost cost{static_cast<unsigned long long>(state.range(0)),
                        static_cast<std::size_t>(state.range(1))};
    AccountStore accounts(temp.db, cost);
    TokenStore tokens(temp.db);
    std::string error;
    // The account is made outside the loop, so the hash made at sign-up is not timed. Each
    // iteration then times one password check plus one token issue.
    accounts.create("Asha", "kite-string-9", 0, error);
    for (auto _ : state) {
        const auto account = accounts.login("Asha", "kite-string-9");
        benchmark::DoNotOptimize(tokens.issue(account->id, TokenKind::Access, 1'000'000));
    }
}
BENCHMARK(BM_LogIn)
    ->ArgNames({"ops", "mib"})
    ->Args({1, 8})
    ->Args({2, 64})
    ->Unit(benchmark::kMillisecond);

// Accounts 2 to friends + 1 all subscribe to account 1, so a single status change has to reach
// every one of them. The clock is a callback over a local that stays fixed.
void BM_PresenceFanOut(benchmark::State& state) {
    const auto friends = static_cast<AccountId>(state.range(0));
    std::int64_t now = 1'000'000;
    Presence presence(PresenceLimits{}, [&] { return now; });
    for (AccountId f = 2; f < friends + 2; ++f) presence.subscribe(f, {1});
    int status = kStatusOnline;
    for (auto _ : state) {
        presence.set_status(1, status, "127.0.0.1");
        // Alternating the status makes each call in the loop a real change from the one before;
        // repeating the same value might leave nothing to send out.
        status = status == kStatusOnline ? kStatusOffline : kStatusOnline;
    }
    // Counts deliveries, not calls: with 1000 friends, one iteration is 1000 items.
    state.SetItemsProcessed(state.iterations() * friends);
}
BENCHMARK(BM_PresenceFanOut)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 100 000 results of 5 000 players over one day, counted into standings as a restart does.
struct Boards {
    Boards() : temp("board"), clock("UTC") {
        std::mt19937 rng(7);
        auto held = temp.db.lock();
        // One transaction covers all 105 000 inserts, so they are committed together rather than
        // one by one. It is declared after the lock and so ends before the lock is released.
        Database::Transaction tx(temp.db);
        for (int i = 1; i <= kPlayers; ++i) {
            temp.db
                .prepare(
                    "INSERT INTO accounts(name, password_hash, created_at, updated_at) "
                    "VALUES(?1, 'x', 0, 0)")
                .bind("Player" + std::to_string(i))
                .run();
        }
        for (int i = 0; i < kResults; ++i) {
            // Accounts are drawn from 1 to 5000, which relies on the new table numbering its rows
            // from 1. Each result has 0 to 11 kites and a time inside the day, about 20 results a
            // player.
            temp.db
                .prepare(
                    "INSERT INTO results(account, kites_cut, source, at_ms) "
                    "VALUES(?1, ?2, 0, ?3)")
                .bind(static_cast<std::int64_t>(rng() % kPlayers + 1),
                      static_cast<std::int64_t>(rng() % 12),
                      kDayStartMs + static_cast<std::int64_t>(rng() % kDayMs))
                .run();
        }
        tx.commit();
    }
    // Built on first use and shared by the board benchmarks, since filling it is slow. Each caller
    // fetches it before its timing loop. Rows that one benchmark adds are there for those that run
    // after it.
    static Boards& shared() {
        static Boards boards;
        return boards;
    }
    static constexpr int kPlayers = 5000;
    static constexpr int kResults = 100'000;
    static constexpr std::int64_t kDayStartMs = 1772582400000;  // 2026-03-04 00:00 UTC
    static constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
    static constexpr Window kDay{kDayStartMs, kDayStartMs + kDayMs};
    TempDatabase temp;
    TournamentClock clock;
};

void BM_BoardRecount(benchmark::State& state) {
    Boards& boards = Boards::shared();
    for (auto _ : state) {
        // A zone not yet counted in: the whole recount, as after a change of zone.
        {
            // The inner braces release the lock before the ResultStore is constructed; the delete
            // itself is part of the measured time.
            auto held = boards.temp.db.lock();
            boards.temp.db.exec("DELETE FROM meta");
        }
        ResultStore results(boards.temp.db, boards.clock, Boards::kDayStartMs + Boards::kDayMs / 2);
        benchmark::DoNotOptimize(&results);
    }
}
// The count is fixed at two because each iteration is a full recount, and the library would
// otherwise choose its own number.
BENCHMARK(BM_BoardRecount)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BoardTopTen(benchmark::State& state) {
    Boards& boards = Boards::shared();
    // The store is constructed before the loop, so counting done in its constructor stays out of
    // the measured time. Its current time is noon of the filled day.
    ResultStore results(boards.temp.db, boards.clock, Boards::kDayStartMs + Boards::kDayMs / 2);
    for (auto _ : state) benchmark::DoNotOptimize(results.top(Board::Daily, Boards::kDay, 10));
}
BENCHMARK(BM_BoardTopTen)->Unit(benchmark::kMicrosecond);

void BM_BoardOwnRank(benchmark::State& state) {
    Boards& boards = Boards::shared();
    ResultStore results(boards.temp.db, boards.clock, Boards::kDayStartMs + Boards::kDayMs / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(results.standing_of(2500, Board::Daily, Boards::kDay));
    }
}
BENCHMARK(BM_BoardOwnRank)->Unit(benchmark::kMicrosecond);

// Times start at noon and move on 1 ms per result, leaving room for 43 200 000 results before the
// day ends. The library may call this function several times while it settles on an iteration
// count, and each call starts at noon again while the earlier rows remain.
void BM_RecordResult(benchmark::State& state) {
    Boards& boards = Boards::shared();
    ResultStore results(boards.temp.db, boards.clock, Boards::kDayStartMs + Boards::kDayMs / 2);
    std::int64_t at = Boards::kDayStartMs + Boards::kDayMs / 2;
    for (auto _ : state) results.record(42, 3, ResultSource::Level, at++);
}
BENCHMARK(BM_RecordResult)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
