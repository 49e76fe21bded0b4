// The accounts database file: several servers opening one new file at once all end up on the
// same, complete schema, in WAL mode.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "server/accounts/database.hpp"
#include "server/accounts/schema.hpp"

namespace manja::server::accounts {
namespace {

// Eight threads each open a Database of their own on the same path. The folder does not exist at
// that point, so opening has to create it as well.
TEST(AccountsDatabaseTest, ServersOpeningOneNewFileAtOnceAllGetItsSchema) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("manja-accounts-db-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto path = dir / "accounts.sqlite3";
    std::vector<std::string> errors(8);
    std::vector<std::thread> openers;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        openers.emplace_back([&, i] {
            // An exception leaving a thread would end the whole process. Each thread writes only
            // its own slot of a vector that is already sized, so no lock is needed.
            try {
                Database db(path);
            } catch (const DatabaseError& e) {
                errors[i] = e.what();
            }
        });
    }
    for (auto& t : openers) t.join();
    for (const auto& e : errors) EXPECT_EQ(e, "");
    // Opened once more after the threads are done, to read what they left in the file.
    Database db(path);
    auto held = db.lock();
    auto version = db.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.int_at(0), kSchemaVersion);
    auto mode = db.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text_at(0), "wal");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace manja::server::accounts
