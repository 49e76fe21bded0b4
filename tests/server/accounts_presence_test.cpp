// Presence and private messages against a real accounts service: friends see each other
// come and go, messages pass only between friends with the sender taken from the token, a
// player who stops polling is gone, and every player's queue keeps its bound.

#include <future>

#include "tests/server/accounts_fixture.hpp"

namespace manja::server::testing_support {
namespace {

// Every test starts with three logged-in players: Asha and Ravi are friends, and Meera is the
// outsider for the refusals. Tests act through posts, then read a player's queue with events() and
// pick out one friend's history with statuses().
class PresenceTest : public AccountsFixture {
  protected:
    // The base class goes first, since logging in needs the service it sets up.
    void SetUp() override {
        AccountsFixture::SetUp();
        asha = log_in("Asha");
        ravi = log_in("Ravi");
        meera = log_in("Meera");
        befriend("Asha", "Ravi");
    }
    // With `after` left at 0 the poll asks for the queue from its start, so repeated calls show
    // the whole history again and the expected lists grow, from {2} to {2, 0}. A poll is also a
    // sign of life for `who`, which the forty-second test relies on.
    Json events(const Login& who, std::uint64_t after = 0, int wait = 0) {
        return get("/chat/events?after=" + std::to_string(after) + "&wait=" + std::to_string(wait),
                   who.token)
            .second["events"];
    }
    // The status events about `user` in `list`, in order.
    static std::vector<int> statuses(const Json& list, const std::string& user) {
        std::vector<int> out;
        for (const auto& e : list) {
            if (e["kind"] == "status" && e["user"] == user) out.push_back(e["status"]);
        }
        return out;
    }
    Login asha, ravi, meera;
};

TEST_F(PresenceTest, TwoLoggedInFriendsSeeEachOtherOnlineAndOffline) {
    ASSERT_EQ(post("/chat/status", {{"status", 2}}, asha.token).first, 200);
    ASSERT_EQ(post("/chat/status", {{"status", 2}}, ravi.token).first, 200);
    // One request names a friend and a stranger. It succeeds as a whole, and the answer says which
    // id was taken and which was passed over.
    auto [status, sub] = post("/chat/friends", {{"ids", {ravi.id, meera.id}}}, asha.token);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(sub["subscribed"], Json::array({ravi.id}));
    EXPECT_EQ(sub["ignored"], Json::array({meera.id}));
    post("/chat/friends", {{"ids", {asha.id}}}, ravi.token);
    // Ravi went online before Asha subscribed; she must still learn of it, and exactly once.
    EXPECT_EQ(statuses(events(asha), ravi.id), std::vector<int>{2});
    EXPECT_EQ(statuses(events(ravi), asha.id), std::vector<int>{2});

    post("/chat/status", {{"status", 0}}, ravi.token);
    EXPECT_EQ(statuses(events(asha), ravi.id), (std::vector<int>{2, 0}));
    // Logging out is going offline too.
    post("/chat/status", {{"status", 2}}, ravi.token);
    client().Post("/oauth/revoke", httplib::Params{{"token", ravi.token}});
    EXPECT_EQ(statuses(events(asha), ravi.id), (std::vector<int>{2, 0, 2, 0}));
    // Meera, no friend, asked for nobody's status and hears of none.
    post("/chat/friends", {{"ids", {asha.id}}}, meera.token);
    // Asha is still online and Meera did name her, so the empty list comes from their not being
    // friends, not from a lack of news.
    EXPECT_TRUE(statuses(events(meera), asha.id).empty());
}

TEST_F(PresenceTest, APlayerWhoStopsPollingIsGoneAfterFortySeconds) {
    post("/chat/status", {{"status", 2}}, ravi.token);
    post("/chat/friends", {{"ids", {ravi.id}}}, asha.token);
    // The times add up like this: Ravi polls at 30 s, the sweep at 60 s finds him silent for 30 s
    // and keeps him, and the sweep at 71 s finds 41 s of silence, over the forty, and drops him.
    now += 30'000;
    events(ravi);  // still polling
    now += 30'000;
    // Calling sweep() directly judges the silence at exactly the time the test's clock shows.
    service->context().presence.sweep();
    EXPECT_EQ(statuses(events(asha), ravi.id), std::vector<int>{2});
    now += 11'000;
    service->context().presence.sweep();
    EXPECT_EQ(statuses(events(asha), ravi.id), (std::vector<int>{2, 0}));
    // The poll alone brings him back with his status of 2; he does not post it again.
    events(ravi);  // back
    EXPECT_EQ(statuses(events(asha), ravi.id), (std::vector<int>{2, 0, 2}));
}

TEST_F(PresenceTest, AWaitingPollWakesForAMessageStampedWithTheSender) {
    // The newest sequence number already in Ravi's queue, or 0 if it is empty. Without it the poll
    // below could be answered at once by an older event instead of waiting.
    const std::uint64_t last = [&] {
        const Json e = events(ravi);
        return e.empty() ? 0 : e.back()["seq"].get<std::uint64_t>();
    }();
    // The poll blocks until it is answered, so it runs on its own thread while this one sends the
    // message.
    auto waiting = std::async(std::launch::async, [&] { return events(ravi, last, 20); });
    // Gives the poll time to reach the server, so that the message finds it already waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A "sender" in the body is not the sender: the token is.
    auto [status, body] =
        post("/chat/message",
             {{"to", ravi.id}, {"sender", meera.id}, {"text", "INVITE_TO_PLAY_PRIVATE;Asha;4821"}},
             asha.token);
    ASSERT_EQ(status, 200) << body.dump();
    // Ten seconds is well short of the twenty the poll may wait, so an answer by then means the
    // message woke it and not that its time ran out.
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Json got = waiting.get();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["kind"], "message");
    EXPECT_EQ(got[0]["sender"], asha.id);
    EXPECT_EQ(got[0]["sender_name"], "Asha");
    EXPECT_EQ(got[0]["text"], "INVITE_TO_PLAY_PRIVATE;Asha;4821");
}

TEST_F(PresenceTest, MessagesFromNonFriendsAreRefusedAndNeverDelivered) {
    auto [status, body] =
        post("/chat/message", {{"to", ravi.id}, {"text", "INVITE_TO_PLAY_PRIVATE;Meera;1234"}},
             meera.token);
    EXPECT_EQ(status, 403);
    EXPECT_EQ(body["error"], "not_friends");
    // Nobody counts as their own friend, so a message to oneself is refused like one to a
    // stranger.
    EXPECT_EQ(post("/chat/message", {{"to", asha.id}, {"text", "hi"}}, asha.token).first, 403);
    // These two are friends, so the 400 is about the length of the text.
    EXPECT_EQ(
        post("/chat/message", {{"to", ravi.id}, {"text", std::string(513, 'x')}}, asha.token).first,
        400);
    EXPECT_EQ(post("/chat/message", {{"to", ravi.id}, {"text", "hi"}}, "not-a-token").first, 401);
    // Read after all the refusals, so one look covers every attempt. Other kinds of event may be
    // in the queue.
    for (const auto& e : events(ravi)) EXPECT_NE(e["kind"], "message") << e.dump();
}

TEST_F(PresenceTest, EachQueueKeepsItsNewestEventsAndAnswersAHundredAtATime) {
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(
            post("/chat/message", {{"to", ravi.id}, {"text", "m" + std::to_string(i)}}, asha.token)
                .first,
            200);
    }
    std::vector<std::string> texts;
    std::uint64_t after = 0;
    // Each page starts after the last sequence number of the one before, and an empty page ends
    // the loop. If `after` did not move on, the same page would come back for ever.
    for (Json page = events(ravi); !page.empty(); page = events(ravi, after)) {
        EXPECT_LE(page.size(), 100u);
        for (const auto& e : page) texts.push_back(e["text"]);
        after = page.back()["seq"];
    }
    // Of 300 messages the newest 256 stay, so the first 300 - 256 = 44, m0 to m43, are gone and
    // m44 leads. They arrive as pages of at most 100, which takes at least three.
    ASSERT_EQ(texts.size(), 256u);
    EXPECT_EQ(texts.front(), "m44");
    EXPECT_EQ(texts.back(), "m299");
}

TEST_F(PresenceTest, BadPollsAreRefusedWithTheirReason) {
    EXPECT_EQ(get("/chat/events?wait=26", ravi.token).second["error"], "bad_wait");
    EXPECT_EQ(get("/chat/events?after=-1", ravi.token).second["error"], "bad_after");
    EXPECT_EQ(get("/chat/events").first, 401);
    // Status 1 is refused, while 0 and 2 are the values the other tests post.
    EXPECT_EQ(post("/chat/status", {{"status", 1}}, ravi.token).second["error"], "bad_status");
}

}  // namespace
}  // namespace manja::server::testing_support
