// Shedding load while the server falls behind: new rooms are refused with a reason, each
// sender's object states are held so only the newest of each object goes out once per
// pass, and everything flows as before once the load is gone. The service is driven by hand
// here, so what "falls behind" means is the test's to say.

#include <gtest/gtest.h>

#include <map>

#include "platform/core/log.hpp"
#include "server/load_watch.hpp"
#include "server/service.hpp"

namespace manja::server {
namespace {

namespace ev = net::protocol::event;
namespace rq = net::protocol::request;
using net::protocol::ObjectState;

// Drives a Service directly, with no network: say() encodes a request and hands it to on_message,
// and whatever the service sends is decoded and filed in got under each recipient's session. The
// fixture puts two players in a full room and leaves a third outside; a test then switches the
// overload on by hand, acts, and takes the events a session was sent. LoadWatch, which judges from
// the length of passes when load begins and ends, is tested apart on made-up times.
class Recorder final : public Transport {
  public:
    void send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) override {
        send_many({&to, 1}, channel, bytes);
    }
    void send_many(std::span<const SessionId> to, std::uint8_t,
                   std::span<const std::uint8_t> bytes) override {
        // Decoded once and copied to each recipient. A message that does not decode fails the test
        // and is filed for nobody, because ASSERT_TRUE returns from this function.
        const auto message = net::protocol::decode_server(bytes);
        ASSERT_TRUE(message);
        for (SessionId id : to) got[id].push_back(*message);
    }
    void close(SessionId, net::protocol::DisconnectCode) override {}
    std::size_t queued_bytes(SessionId) override { return 0; }
    std::size_t queued_total() const override { return 0; }

    template <class Event>
    std::vector<Event> take(SessionId id) {
        std::vector<Event> out;
        for (const auto& m : got[id]) {
            if (const auto* e = std::get_if<Event>(&m)) out.push_back(*e);
        }
        // Events of other types are dropped too, so two types from one step cannot be taken one
        // after the other.
        got[id].clear();
        return out;
    }

    std::map<SessionId, std::vector<net::protocol::ServerMessage>> got;
};

class SheddingTest : public testing::Test {
  protected:
    void SetUp() override {
        log::set_min_level(log::Level::Error);
        for (SessionId id : {kAsha, kBilal, kChhaya}) {
            service.on_connect(id, "127.0.0." + std::to_string(id) + ":4000");
            say(id, rq::Hello{net::protocol::kProtocolVersion, "manja",
                              std::string(net::protocol::kGameVersion), "P"});
        }
        net::protocol::RoomSettings two;
        // Asha and Bilal fill both places, which is why Chhaya's random join fails later.
        two.max_players = 2;
        say(kAsha, rq::CreateRoom{"4821", two, {}});
        say(kBilal, rq::JoinRoom{"4821", {}});
        say(kAsha, rq::Instantiate{"Player", Vec3(0), Quat(1, 0, 0, 0), {1001, 1002}});
        say(kAsha, rq::Instantiate{"Kite", Vec3(0), Quat(1, 0, 0, 0), {1003}});
        // The setup has produced messages of its own; the tests count only what follows.
        recorder.got.clear();
    }

    template <class M>
    void say(SessionId from, const M& m) {
        service.on_message(from, 0, net::protocol::encoded(m));
    }
    void move(int view, float x) {
        say(kAsha, rq::ObjectStates{{ObjectState{view, Vec3(x, 0, 0), Quat(1, 0, 0, 0)}}});
    }

    static constexpr SessionId kAsha = 1, kBilal = 2, kChhaya = 3;
    // Declared before service, which is built from both and so has to be destroyed first.
    Recorder recorder;
    ServerClock clock;
    Service service{loopback_config(), recorder, clock};
};

TEST_F(SheddingTest, WhileOverloadedOnlyTheNewestStateOfEachObjectIsRelayedOncePerPass) {
    service.set_overloaded(true);
    for (int i = 1; i <= 5; ++i) move(1001, static_cast<float>(i));
    move(1003, 9);
    EXPECT_TRUE(recorder.take<ev::ObjectStates>(kBilal).empty()) << "held until the pass ends";

    service.flush_held_states();
    const auto relayed = recorder.take<ev::ObjectStates>(kBilal);
    ASSERT_EQ(relayed.size(), 1u);
    ASSERT_EQ(relayed[0].states.size(), 2u);
    EXPECT_EQ(relayed[0].states[0].view_id, 1001);
    EXPECT_EQ(relayed[0].states[0].position.x, 5);
    EXPECT_EQ(relayed[0].states[1].view_id, 1003);
    // Six states came in, five for 1001 and one for 1003, and two went out: 6 - 2 = 4 shed.
    EXPECT_EQ(service.stats().shed_states, 4u);
    // Nothing was taken for Asha since SetUp, so this covers the held moves as well as the flush.
    EXPECT_TRUE(recorder.take<ev::ObjectStates>(kAsha).empty()) << "never back to the sender";

    // Nothing new, nothing sent; once the load is gone, states go out as they come.
    service.flush_held_states();
    EXPECT_TRUE(recorder.take<ev::ObjectStates>(kBilal).empty());
    move(1001, 6);
    service.set_overloaded(false);
    EXPECT_EQ(recorder.take<ev::ObjectStates>(kBilal).size(), 1u) << "what was held goes at once";
    move(1001, 7);
    EXPECT_EQ(recorder.take<ev::ObjectStates>(kBilal).size(), 1u);
}

TEST_F(SheddingTest, HeldStatesOfAPlayerWhoLeftAreDropped) {
    service.set_overloaded(true);
    move(1001, 1);
    say(kAsha, rq::LeaveRoom{});
    say(kAsha, rq::JoinRoom{"4821", {}});  // back in, with new objects to come
    // Asha is in the same room under the same session id again, so checking only at the flush
    // whether the sender is in the room would let the old state through.
    service.flush_held_states();
    EXPECT_TRUE(recorder.take<ev::ObjectStates>(kBilal).empty());
}

TEST_F(SheddingTest, WhileOverloadedNewRoomsAreRefusedButJoinsGoOn) {
    service.set_overloaded(true);
    say(kChhaya, rq::CreateRoom{"Room 1234", {}, {}});
    const auto failed = recorder.take<ev::OpFailed>(kChhaya);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].code, net::ErrorCode::LimitExceeded);
    EXPECT_EQ(failed[0].message,
              "the server is busy and makes no new rooms for a moment; try again shortly or join "
              "a room that exists");
    EXPECT_EQ(service.stats().shed_rooms, 1u);
    EXPECT_EQ(service.stats().rooms, 1u);

    say(kChhaya, rq::JoinRandom{{}});
    EXPECT_EQ(recorder.take<ev::OpFailed>(kChhaya).size(), 1u) << "the one room is full";
    service.set_overloaded(false);
    // The refused request left no room behind, so the same name can be used now.
    say(kChhaya, rq::CreateRoom{"Room 1234", {}, {}});
    EXPECT_EQ(recorder.take<ev::RoomJoined>(kChhaya).size(), 1u);
}

TEST(LoadWatchTest, ALongPassStartsSheddingAndOnlyACalmSecondEndsIt) {
    struct Step {
        double work_ms;
        double now;
        bool mid_pass;  // the pass is still running
        LoadWatch::Change change;
    };
    using C = LoadWatch::Change;
    // The three steps at 0.1 are one pass growing from 9 to 11 to 30 ms: shedding begins at 11,
    // before the pass is over, and is not announced twice. The 6 ms pass at 0.9 is under the limit
    // but not calm, so it restarts the second: at 1.5 only 0.6 s have gone by, at 1.95 it is 1.05
    // s and shedding ends.
    const Step steps[] = {
        {2, 0.0, false, C::None},  {9, 0.1, true, C::None},    {11, 0.1, true, C::Began},
        {30, 0.1, false, C::None}, {3, 0.5, false, C::None},   {6, 0.9, false, C::None},
        {3, 1.5, false, C::None},  {3, 1.95, false, C::Ended}, {12, 2.0, false, C::Began},
    };
    // The limit is in seconds, 10 ms here, so the steps' milliseconds are divided by 1000 below.
    LoadWatch watch(0.010);
    for (const Step& s : steps) {
        const auto got = s.mid_pass ? watch.working(s.work_ms / 1000, s.now)
                                    : watch.pass_done(s.work_ms / 1000, s.now);
        EXPECT_EQ(got, s.change) << s.work_ms << " ms at " << s.now;
    }
    EXPECT_TRUE(watch.overloaded());
}

}  // namespace
}  // namespace manja::server
