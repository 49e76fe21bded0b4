// Friends and challenges between two players: the friends panel of a challenge room with the
// friends' presence, the invitation over private messages, and the invited player accepting
// into the challenger's room or turning it down.

#include "platform/core/transform.hpp"
#include "rooms/photon_manager.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/photon_chat_listener.hpp"
#include "social/playfab_friend_script.hpp"
#include "tests/social/social_road.hpp"

namespace manja::testing {
namespace {

class ChallengeTest : public SocialRoad {
  protected:
    void SetUp() override {
        start_game_server();
        accounts.add_user("1", "Asha");
        accounts.add_user("2", "Bilal");
        accounts.add_user("3", "Chen");
        accounts.befriend("1", "2");
        accounts.befriend("1", "3");
    }

    sim::SimSession& online(const std::string& id, const std::string& name) {
        sim::SimSession& s = player(name, id);
        EXPECT_TRUE(until([&] { return chatting(s) && client(s).connected(); })) << name;
        return s;
    }

    static social::Facebook_Friend_List& friends(sim::SimSession& s) {
        return *social::Facebook_Friend_List::of(s.world());
    }
    static social::PlayFabFriendScript* entry(sim::SimSession& s, const std::string& id) {
        for (auto* e : friends(s).friendsObjects) {
            if (e->playfabID == id) return e;
        }
        return nullptr;
    }
    static ui::Button* invite(sim::SimSession& s, const std::string& id) {
        auto* e = entry(s, id);
        Transform* t = e ? e->transform().find("InviteFriendButton") : nullptr;
        return t ? t->game_object().get_component<ui::Button>() : nullptr;
    }
    static std::string status(sim::SimSession& s, const std::string& id) {
        auto* e = entry(s, id);
        return e ? e->statusIndicatorText->get_component<ui::Text>()->text() : "<none>";
    }
    // The ids of the entries in the order the panel shows them.
    static std::vector<std::string> shown_order(sim::SimSession& s) {
        std::vector<std::string> out;
        for (Transform* t : friends(s).list->children()) {
            if (auto* e = t->game_object().get_component<social::PlayFabFriendScript>())
                out.push_back(e->playfabID);
        }
        return out;
    }

    // Asha opens a challenge room from the mode select and waits for her friends to list.
    std::string challenge_room(sim::SimSession& a) {
        press(a, "BT_HomeScreen_Play");
        press(a, "BT_M_Mode_FB_Login");
        EXPECT_TRUE(
            until([&] { return client(a).in_room() && friends(a).friendsObjects.size() == 2; }));
        return room_of(a);
    }
};

TEST_F(ChallengeTest, AFriendOnlineIsChallengedAndAcceptsIntoTheSameRoom) {
    sim::SimSession& a = online("1", "Asha");
    sim::SimSession& b = online("2", "Bilal");
    const std::string room = challenge_room(a);
    ASSERT_EQ(room.size(), 4u) << room;
    EXPECT_EQ(a.prefs().get_string("CURRENT_ROOM_CODE"), room);
    EXPECT_TRUE(shown(a, "Friends_Menu"));

    // Bilal is online, Chen is not: only Bilal can be challenged.
    ASSERT_TRUE(until([&] { return status(a, "2") == "ONLINE"; }));
    EXPECT_TRUE(invite(a, "2")->interactable);
    EXPECT_NE(status(a, "3"), "ONLINE");
    EXPECT_FALSE(invite(a, "3")->interactable);
    EXPECT_FALSE(shown(a, "No_Friend_Msg_Obj"));

    // Chen comes and goes: online, then offline again with the list back in fetch order.
    accounts.set_status("3", 2);
    ASSERT_TRUE(until([&] { return status(a, "3") == "ONLINE"; }));
    EXPECT_TRUE(invite(a, "3")->interactable);
    accounts.set_status("3", 0);
    ASSERT_TRUE(until([&] { return status(a, "3") == "OFFLINE"; }));
    EXPECT_FALSE(invite(a, "3")->interactable);
    EXPECT_EQ(shown_order(a), (std::vector<std::string>{"2", "3"}));

    ASSERT_TRUE(invite(a, "2")->click());
    EXPECT_FALSE(shown(a, "Friends_Menu")) << "the panel closes with the challenge";
    EXPECT_FALSE(invite(a, "2")->interactable);

    ASSERT_TRUE(until([&] { return shown(b, "Invitation_Can"); }));
    EXPECT_EQ(text(b, "Invitation_TXT"), "Asha Invite you to private room.");
    const auto sent = accounts.messages_to("2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["text"], "INVITE_TO_PLAY_PRIVATE;Asha;" + room);
    press(b, "BT_Accept_Invitation");
    EXPECT_FALSE(shown(b, "Invitation_Can"));
    ASSERT_TRUE(until([&] { return room_of(b) == room && client(a).room()->players.size() == 2; }));
}

TEST_F(ChallengeTest, ARejectedChallengeJoinsNothingAndOtherMessagesNeverOpenTheDialog) {
    sim::SimSession& a = online("1", "Asha");
    sim::SimSession& b = online("2", "Bilal");
    const std::string room = challenge_room(a);
    ASSERT_TRUE(until([&] { return status(a, "2") == "ONLINE"; }));
    ASSERT_TRUE(invite(a, "2")->click());
    ASSERT_TRUE(until([&] { return shown(b, "Invitation_Can"); }));
    press(b, "BT_Reject_Invitation");
    EXPECT_FALSE(shown(b, "Invitation_Can"));
    for (int i = 0; i < 30; ++i) until([] { return false; }, 0.01);
    EXPECT_FALSE(client(b).in_room());
    EXPECT_EQ(client(a).room()->players.size(), 1u);

    // Not invitations: a plain message, a tag inside a text, a shifted field, our own echo.
    for (const char* text :
         {"hello", "see INVITE_TO_PLAY_PRIVATE;Asha;4821", "INVITE_TO_PLAY_PRIVATE;A;s;4821"})
        accounts.deliver_message("1", "2", text);
    accounts.deliver_message("2", "2", "INVITE_TO_PLAY_PRIVATE;Bilal;4821");
    for (int i = 0; i < 40; ++i) until([] { return false; }, 0.01);
    EXPECT_FALSE(shown(b, "Invitation_Can"));
}

TEST_F(ChallengeTest, AChallengeAfterTheRoomIsLeftSendsNoStaleCode) {
    sim::SimSession& a = online("1", "Asha");
    online("2", "Bilal");
    challenge_room(a);
    ASSERT_TRUE(until([&] { return status(a, "2") == "ONLINE"; }));
    press(a, "BT_Leave_Room");
    ASSERT_TRUE(until([&] { return !client(a).in_room(); }));
    friends(a).ChallengeFriend("2");
    for (int i = 0; i < 20; ++i) until([] { return false; }, 0.01);
    EXPECT_TRUE(accounts.messages_to("2").empty());
}

}  // namespace
}  // namespace manja::testing
