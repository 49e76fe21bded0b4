// A real server as the game embeds it, rooms and accounts together: the kites a logged-in
// player cut in a room reach the tournament board when the room ends, a rematch's reset
// keeps the match before it, and guests count for nothing.

#include <unistd.h>

#include <filesystem>

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using testing_support::LoopbackTest;
using testing_support::TestPlayer;

class RoomResultsTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = game_config(db_path().parent_path().string());
        c.accounts.hash_ops = 1;
        c.accounts.hash_memory_mb = 8;
        return c;
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(db_path().parent_path());
    }
    static std::filesystem::path db_path() {
        return std::filesystem::temp_directory_path() /
               ("manja-room-results-" + std::to_string(::getpid())) / "accounts.sqlite3";
    }
    accounts::AccountsContext& accounts() { return server->accounts()->context(); }
};

TEST_F(RoomResultsTest, AnEndedRoomsScoresReachTheBoardOfItsLoggedInPlayers) {
    ASSERT_NE(server->accounts_port(), 0);
    EXPECT_EQ(server->accounts()->context().db.path(), db_path());
    EXPECT_EQ(server->accounts_url(),
              "http://127.0.0.1:" + std::to_string(server->accounts_port()));
    std::string error;
    const auto asha = accounts().accounts.create("Asha", "kite-string-9", 0, error);
    ASSERT_TRUE(asha) << error;
    accounts().presence.set_status(asha->id, accounts::kStatusOnline, "127.0.0.1");

    TestPlayer& a = add_player("Asha");
    TestPlayer& guest = add_player("Guest417");
    create(a, "4821");
    join(guest, "4821");
    a.client.set_local_player_properties({{"fb_id", std::to_string(asha->id)}, {"score", 3}});
    guest.client.set_local_player_properties({{"fb_id", ""}, {"score", 5}});
    ASSERT_TRUE(until([&] { return guest.saw_prefix("player 1 {"); }));
    // The rematch: the master sets every score back to 0, then the new match is played.
    a.client.set_player_properties(net::PlayerRef{1}, {{"score", 0}});
    a.client.set_local_player_properties({{"score", 2}});
    ASSERT_TRUE(until([&] { return a.client.local_player().properties.get_int("score") == 2; }));
    settle();
    a.client.leave_room();
    guest.client.leave_room();
    ASSERT_TRUE(until([&] { return !a.client.in_room() && !guest.client.in_room(); }));

    const auto window =
        accounts().tournament.current(accounts::Board::Daily, accounts::system_now_ms());
    std::vector<accounts::Standing> board;
    for (int i = 0; i < 200 && (board.empty() || board.front().kites_cut < 5); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        board = accounts().results.top(accounts::Board::Daily, window, 10);
    }
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board.front().account, asha->id);
    EXPECT_EQ(board.front().kites_cut, 5);
}

}  // namespace
}  // namespace manja::server
