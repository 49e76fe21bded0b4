// The game against manja-server's own accounts service (embedded, its SQLite file in a temporary
// folder): each player signs up through the service's pages as the driver's browser posts them,
// friends see each other online, and a challenge brings the friend into the challenger's room.

#include "tests/social/real_service_road.hpp"

namespace manja::testing {
namespace {

using RealServiceTest = RealServiceRoad;

TEST_F(RealServiceTest, SignedUpFriendsSeeEachOtherAndAChallengeJoinsTheRoom) {
    sim::SimSession& a = player("x");
    sim::SimSession& b = player("y");
    const std::string ida = sign_up(a, "Asha");
    const std::string idb = sign_up(b, "Bilal");
    ASSERT_FALSE(ida.empty());
    ASSERT_FALSE(idb.empty());
    EXPECT_EQ(a.prefs().get_string("MAIN_Player_NAME"), "Asha");
    auto& store = server->accounts()->context().accounts;
    const auto now = server->accounts()->context().now_s();
    store.request_friend(std::stoll(ida), std::stoll(idb), now);
    store.request_friend(std::stoll(idb), std::stoll(ida), now);
    ASSERT_TRUE(until([&] { return chatting(a) && chatting(b) && client(a).connected(); }));

    press(a, "BT_HomeScreen_Play");
    press(a, "BT_M_Mode_FB_Login");
    ASSERT_TRUE(until([&] {
        return client(a).in_room() &&
               ask(a, "social friends").find(R"("status": "ONLINE")") != std::string::npos;
    }));
    const std::string room = room_of(a);
    EXPECT_NE(ask(a, "social friends").find(R"("name": "Bilal")"), std::string::npos);
    EXPECT_EQ(ask(a, "social challenge " + idb).find("error"), std::string::npos);
    ASSERT_TRUE(until([&] { return shown(b, "Invitation_Can"); }));
    EXPECT_EQ(text(b, "Invitation_TXT"), "Asha Invite you to private room.");
    EXPECT_EQ(ask(b, "social accept").find("error"), std::string::npos);
    ASSERT_TRUE(until([&] { return room_of(b) == room; }));
}

}  // namespace
}  // namespace manja::testing
