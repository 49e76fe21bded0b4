#pragma once
// One SQLite file, opened in WAL mode, behind a mutex: every thread of the accounts service
// shares the connection and takes the lock for a statement or a transaction.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace manja::server::accounts {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds parameters ?1, ?2, ... in order.
    template <class... Args>
    Statement& bind(const Args&... args) {
        int i = 1;
        (bind_one(i++, args), ...);
        return *this;
    }
    // True while a row is there to read; throws on an error.
    bool step();
    // Runs to the end; the number of rows changed.
    int run();
    // Ready to bind and run again.
    void reset();

    std::int64_t int_at(int column) const;
    std::string text_at(int column) const;
    std::vector<std::uint8_t> blob_at(int column) const;
    bool null_at(int column) const;

  private:
    void bind_one(int i, std::int64_t v);
    void bind_one(int i, int v) { bind_one(i, static_cast<std::int64_t>(v)); }
    void bind_one(int i, std::string_view v);
    void bind_one(int i, const std::string& v) { bind_one(i, std::string_view(v)); }
    void bind_one(int i, const char* v) { bind_one(i, std::string_view(v)); }
    void bind_one(int i, std::span<const std::uint8_t> v);
    void bind_one(int i, const std::vector<std::uint8_t>& v) {
        bind_one(i, std::span<const std::uint8_t>(v));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    // Opens (creating it and its folder when missing) and brings the schema up to date.
    // Throws DatabaseError with the reason when it cannot.
    explicit Database(const std::filesystem::path& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Hold this while using statements.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    void exec(const std::string& sql);
    std::int64_t last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

    // BEGIN IMMEDIATE .. COMMIT, rolled back when the scope ends without commit().
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        void commit();

      private:
        Database& db_;
        bool done_ = false;
    };

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace manja::server::accounts
