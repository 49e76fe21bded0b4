/*
 * Creates the accounts database's tables and brings an older file forward one step at a time. The
 * SQL steps sit in an array indexed by the version found: a new file reads 0, so it runs element 0
 * and is marked 1, then runs element 1 and is marked 2. A step's tables and its version number
 * commit together, so the number in the file tells which tables it has. Adding a step means
 * appending a string and raising kSchemaVersion by one.
 */
#include "server/accounts/schema.hpp"

#include <string>

#include "server/accounts/database.hpp"

namespace manja::server::accounts {
namespace {

// Step n brings user_version n-1 to n. Steps are only ever added at the end.
const char* const kSteps[] = {
    R"sql(
    CREATE TABLE accounts(
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        updated_at INTEGER NOT NULL);
    CREATE TABLE pictures(
        account INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        png BLOB NOT NULL,
        updated_at INTEGER NOT NULL);
    CREATE TABLE friend_requests(
        from_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        to_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        created_at INTEGER NOT NULL,
        PRIMARY KEY(from_id, to_id));
    CREATE INDEX friend_requests_to ON friend_requests(to_id);
    -- Both directions of a friendship are rows, so "friends of" is one index range.
    CREATE TABLE friendships(
        a INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        b INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        since INTEGER NOT NULL,
        PRIMARY KEY(a, b));
    -- Access tokens (kind 0) and web sessions (kind 1), by the SHA-256 of the secret.
    CREATE TABLE tokens(
        hash BLOB PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        kind INTEGER NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE INDEX tokens_expiry ON tokens(expires_at);
    CREATE TABLE codes(
        hash BLOB PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        challenge TEXT NOT NULL,
        redirect_uri TEXT NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE TABLE results(
        id INTEGER PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        kites_cut INTEGER NOT NULL,
        source INTEGER NOT NULL,
        at_ms INTEGER NOT NULL);
    CREATE INDEX results_window ON results(at_ms, account, kites_cut);
    CREATE INDEX results_account ON results(account, at_ms);
    CREATE TABLE claims(
        board TEXT NOT NULL,
        window_start INTEGER NOT NULL,
        account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        address TEXT NOT NULL,
        mobile TEXT NOT NULL,
        claimed_at INTEGER NOT NULL,
        PRIMARY KEY(board, window_start));
    )sql",
    // Running totals per board window, so a board is an index range instead of a grouping
    // of every result; rebuilt from the results when the tournament zone changes.
    R"sql(
    CREATE TABLE standings(
        board INTEGER NOT NULL,
        window_start INTEGER NOT NULL,
        account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        total INTEGER NOT NULL,
        reached_ms INTEGER NOT NULL,
        PRIMARY KEY(board, window_start, account));
    CREATE INDEX standings_order ON standings(board, window_start, total DESC, reached_ms, account);
    CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
    )sql",
};

// SQLite keeps user_version in the header of the database file and gives 0 for a file where it was
// not set, which is the state in which the first step is due.
int user_version(Database& db) {
    auto st = db.prepare("PRAGMA user_version");
    return st.step() ? static_cast<int>(st.int_at(0)) : 0;
}

}  // namespace

// A step appended without raising the version, or the reverse, stops the build. Otherwise migrate
// would stop before the last step or index past the end of the array.
static_assert(std::size(kSteps) == kSchemaVersion);

// Holds the database lock for the whole loop. A pass returns, throws or raises the version by one,
// so a file at version 0 takes two working passes and a third that finds nothing left to do.
void migrate(Database& db) {
    auto held = db.lock();
    // Each step reads the version inside its write transaction: several servers opening one
    // new file at once take the steps one after the other, never the same step twice.
    for (;;) {
        Database::Transaction tx(db);
        const int found = user_version(db);
        // Must come before the indexing below: a version above kSchemaVersion has no step here,
        // and its tables may differ from what this server's SQL expects.
        if (found > kSchemaVersion) {
            throw DatabaseError(db.path().string() + " has schema version " +
                                std::to_string(found) + ", newer than this server's " +
                                std::to_string(kSchemaVersion) +
                                "; run a newer manja-server on it");
        }
        if (found == kSchemaVersion) return;
        // The version found is also the index of the step still due: version 1 takes kSteps[1],
        // the standings and meta tables.
        db.exec(kSteps[found]);
        db.exec("PRAGMA user_version=" + std::to_string(found + 1));
        tx.commit();
    }
}

}  // namespace manja::server::accounts
