#pragma once
// The accounts database's tables and the steps that bring an older file up to date. The
// file's PRAGMA user_version says how many steps it has had; a file newer than this build
// is refused rather than written wrongly.

namespace manja::server::accounts {

class Database;

inline constexpr int kSchemaVersion = 2;

// Runs the missing steps, each in its own transaction. Throws DatabaseError.
void migrate(Database& db);

}  // namespace manja::server::accounts
