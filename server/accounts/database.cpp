#include "server/accounts/database.hpp"

#include <chrono>
#include <thread>

#include "server/accounts/schema.hpp"

namespace manja::server::accounts {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // On failure SQLite leaves stmt_ null, so throwing here, where the destructor will not run,
    // leaks nothing.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        throw DatabaseError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("database: ") + sqlite3_errmsg(db_));
}

int Statement::run() {
    while (step()) {
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE on the connection, so the result
    // means something only after such a statement.
    return sqlite3_changes(db_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset() keeps the old bindings; once cleared, a parameter not bound again reads as
    // NULL.
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::int_at(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text_at(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // NULL and empty text both come back as an empty string; null_at() tells them apart.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::vector<std::uint8_t> Statement::blob_at(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return std::vector<std::uint8_t>(data, data + size);
}

bool Statement::null_at(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void Statement::bind_one(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
}

void Statement::bind_one(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before
    // step().
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void Statement::bind_one(int i, std::span<const std::uint8_t> v) {
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

Database::Database(const std::filesystem::path& path) : path_(path) {
    std::error_code ec;
    // An error here is ignored because opening the file then fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // the text is copied out first.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open the accounts database " + path.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        // Switching a new file to WAL can meet another server doing the same and be refused
        // at once rather than waited for.
        for (int tries = 0;; ++tries) {
            try {
                exec("PRAGMA journal_mode=WAL");
                break;
            } catch (const DatabaseError&) {
                // Allows 100 pauses of 20 ms, two seconds in all besides SQLite's own waiting; the
                // 101st failure is thrown.
                if (tries >= 100) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        exec("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting per connection and ignores a change inside a transaction, so
        // it is made at each open, outside one.
        exec("PRAGMA foreign_keys=ON");
        migrate(*this);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw DatabaseError("database: " + why);
    }
}

Database::Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a transaction that reads before it writes
    // cannot find another writer in its way halfway through.
    db_.exec("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DatabaseError&) {
            // Nothing was begun, or it has gone already.
        }
    }
}

void Database::Transaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace manja::server::accounts
