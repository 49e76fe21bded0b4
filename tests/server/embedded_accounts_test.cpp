// The game's own server: its accounts live in the folder the game gives it, and an accounts
// file it cannot use costs the accounts only, never the rooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "server/embedded_server.hpp"

namespace manja::server {
namespace {

namespace fs = std::filesystem;

class EmbeddedAccountsTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("manja-embedded-accounts-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(EmbeddedAccountsTest, KeepsItsAccountsInTheGamesFolder) {
    std::string error;
    auto server = EmbeddedServer::start_for_game(folder.string(), error);
    ASSERT_TRUE(server) << error;
    EXPECT_NE(server->port(), 0);
    EXPECT_NE(server->accounts_port(), 0);
    EXPECT_TRUE(server->accounts_problem().empty());
    EXPECT_TRUE(fs::exists(folder / "accounts.sqlite3"));
}

TEST_F(EmbeddedAccountsTest, AnUnusableAccountsFileLeavesTheRoomsRunning) {
    // A folder where the accounts file should be: no database can be opened there.
    fs::create_directories(folder / "accounts.sqlite3");
    std::string error;
    auto server = EmbeddedServer::start_for_game(folder.string(), error);
    ASSERT_TRUE(server) << error;
    EXPECT_NE(server->port(), 0);
    EXPECT_EQ(server->accounts_port(), 0);
    EXPECT_FALSE(server->accounts_problem().empty());
}

TEST_F(EmbeddedAccountsTest, ARoomsOnlyServerRunsNoAccounts) {
    std::string error;
    auto server = EmbeddedServer::start(error);
    ASSERT_TRUE(server) << error;
    EXPECT_EQ(server->accounts_port(), 0);
    EXPECT_TRUE(server->accounts_problem().empty());
}

}  // namespace
}  // namespace manja::server
