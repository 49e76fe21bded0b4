// What travels between the players of a room on a real server: remote calls with their three
// targets and the buffer for late joiners, network-created objects and their streamed
// state, clean-up when a player leaves, and the sender every receiver is told.

#include <glm/gtc/epsilon.hpp>

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using net::NetworkView;
using net::PlayerRef;
using net::RpcTarget;
using testing_support::LoopbackTest;
using testing_support::RawPeer;
using testing_support::TestPlayer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;

// The kite's scene view on every client, writing down the calls it receives.
constexpr int kKiteView = 5;

struct Received {
    std::string name;
    int sender;
    std::string params;
};

class RelayTest : public LoopbackTest {
  protected:
    TestPlayer& player(const std::string& nick) {
        TestPlayer& p = add_player(nick);
        p.world.register_template("Kite", [](World& w) -> GameObject& {
            GameObject& root = w.create("Kite");
            root.add_component<NetworkView>();
            GameObject& tail = w.create("Tail", &root.transform());
            tail.add_component<NetworkView>();
            return root;
        });
        auto& log = calls[&p];
        p.world.build([&] {
            GameObject& kite = p.world.create("SceneKite");
            auto& view = kite.add_component<NetworkView>(kKiteView);
            using T = net::NetType;
            const std::pair<const char*, net::RpcSignature> handled[] = {
                {"PatchData", {T::Int}},
                {"SendKhech_Dhil_Data", {T::Float, T::String}},
                {"DeathPlayer", {T::Player}}};
            for (const auto& [name, signature] : handled) {
                view.on_rpc(name, signature, [&log](const net::RpcArgs& a) {
                    log.push_back(
                        {std::string(a.name()), a.sender().actor_number, describe(a.values()[0])});
                });
            }
        });
        return p;
    }

    std::map<TestPlayer*, std::vector<Received>> calls;
};

std::vector<std::string> names(const std::vector<Received>& r) {
    std::vector<std::string> out;
    for (const auto& x : r) out.push_back(x.name + " " + x.params);
    return out;
}

TEST_F(RelayTest, BufferedCallsReachALateJoinerInOrderAndOthersCallsDoNot) {
    TestPlayer& a = player("Asha");
    create(a, "4821", 3);
    // A player already in the room shows when the server has relayed the calls, so the late
    // joiner below really comes after them.
    TestPlayer& witness = player("Chhaya");
    join(witness, "4821");
    NetworkView* kite = a.client.find_view(kKiteView);
    ASSERT_NE(kite, nullptr);
    // The patch flag through the kite, buffered for everyone, 1 when it starts and 0 at its end.
    kite->rpc("PatchData", RpcTarget::AllBuffered, 1);
    kite->rpc("SendKhech_Dhil_Data", RpcTarget::Others, 12.5f, "Dhil");
    kite->rpc("PatchData", RpcTarget::AllBuffered, 0);
    // Calls to everyone ran on the sender at once.
    EXPECT_EQ(names(calls[&a]), (std::vector<std::string>{"PatchData 1", "PatchData 0"}));
    ASSERT_TRUE(until([&] { return calls[&witness].size() >= 3; }));
    EXPECT_EQ(names(calls[&witness]),
              (std::vector<std::string>{"PatchData 1", "SendKhech_Dhil_Data 12.5", "PatchData 0"}));

    TestPlayer& b = player("Bilal");
    join(b, "4821");
    ASSERT_TRUE(until([&] { return calls[&b].size() >= 2; }));
    settle(0.05);
    EXPECT_EQ(names(calls[&b]), (std::vector<std::string>{"PatchData 1", "PatchData 0"}));
    EXPECT_EQ(calls[&b][0].sender, 1);

    // Live calls go to the others only, and the receiver knows who sent them.
    b.client.find_view(kKiteView)->rpc("DeathPlayer", RpcTarget::Others, PlayerRef{3});
    ASSERT_TRUE(until([&] { return calls[&a].size() == 3; }));
    EXPECT_EQ(calls[&a][2].name, "DeathPlayer");
    EXPECT_EQ(calls[&a][2].sender, 3);
    EXPECT_EQ(calls[&a][2].params, "player 3");
    EXPECT_EQ(calls[&b].size(), 2u);
}

TEST_F(RelayTest, NetworkCreatedObjectsReachEveryoneAndTheirMotionFollows) {
    TestPlayer& a = player("Asha");
    TestPlayer& b = player("Bilal");
    create(a, "4821");
    GameObject* mine = a.client.instantiate("Kite", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(mine, nullptr);
    const int root = mine->get_component<NetworkView>()->view_id();
    EXPECT_EQ(root / 1000, 1);

    // A late joiner gets the object with the same view ids and owner.
    join(b, "4821");
    ASSERT_TRUE(until([&] { return b.client.find_view(root) != nullptr; }));
    NetworkView* copy = b.client.find_view(root);
    EXPECT_EQ(copy->owner_actor(), 1);
    EXPECT_TRUE(copy->network_created());
    EXPECT_FALSE(copy->is_mine());
    EXPECT_NE(b.client.find_view(root + 1), nullptr);  // the child view too
    EXPECT_EQ(copy->game_object().transform().position(), Vec3(1, 2, 3));

    // The owner moves it; the copy follows to the same place.
    mine->transform().set_position(Vec3(10, 2, 3));
    ASSERT_TRUE(until([&] {
        return glm::all(
            glm::epsilonEqual(copy->game_object().transform().position(), Vec3(10, 2, 3), 1e-3f));
    }));

    // Destroyed by its owner, gone everywhere.
    EXPECT_FALSE(b.client.destroy(copy->game_object()));  // not B's to destroy
    EXPECT_TRUE(a.client.destroy(*mine));
    ASSERT_TRUE(until([&] { return b.client.find_view(root) == nullptr; }));

    // The master client alone destroys everyone's objects at once.
    GameObject* theirs = b.client.instantiate("Kite", Vec3(0), Quat(1, 0, 0, 0));
    const int other = theirs->get_component<NetworkView>()->view_id();
    ASSERT_TRUE(until([&] { return a.client.find_view(other) != nullptr; }));
    EXPECT_FALSE(b.client.destroy_all());
    EXPECT_TRUE(a.client.destroy_all());
    ASSERT_TRUE(until([&] { return b.client.find_view(other) == nullptr; }));
}

TEST_F(RelayTest, CleanUpOnLeaveTakesTheLeaversCallsAndObjects) {
    struct Case {
        bool cleanup;
        std::size_t calls_for_late_joiner;
        bool object_kept;
    };
    for (const Case& k : {Case{true, 1, false}, Case{false, 2, true}}) {
        SCOPED_TRACE(k.cleanup ? "clean-up on" : "clean-up off");
        const std::string room = k.cleanup ? "on" : "off";
        TestPlayer& a = player("Asha");
        TestPlayer& b = player("Bilal");
        net::RoomOptions o;
        o.max_players = 3;
        o.cleanup_on_leave = k.cleanup;
        ASSERT_TRUE(a.client.create_room(room, o));
        ASSERT_TRUE(until([&] { return a.client.in_room(); }));
        join(b, room);
        a.client.find_view(kKiteView)->rpc("PatchData", RpcTarget::AllBuffered, 1);
        b.client.find_view(kKiteView)->rpc("PatchData", RpcTarget::AllBuffered, 7);
        GameObject* bs = b.client.instantiate("Kite", Vec3(0), Quat(1, 0, 0, 0));
        const int root = bs->get_component<NetworkView>()->view_id();
        ASSERT_TRUE(until([&] { return a.client.find_view(root) && calls[&a].size() == 2; }));

        ASSERT_TRUE(b.client.leave_room());
        ASSERT_TRUE(until([&] { return a.saw("left 2"); }));
        EXPECT_EQ(a.client.find_view(root) != nullptr, k.object_kept);

        TestPlayer& c = player("Chhaya");
        join(c, room);
        settle(0.1);
        EXPECT_EQ(calls[&c].size(), k.calls_for_late_joiner);
        EXPECT_EQ(c.client.find_view(root) != nullptr, k.object_kept);
        for (TestPlayer* p : {&a, &b, &c}) p->client.disconnect();
    }
}

TEST_F(RelayTest, NoClientCanSpeakAsAnotherPlayer) {
    TestPlayer& a = player("Asha");
    create(a, "4821", 3);
    GameObject* mine = a.client.instantiate("Kite", Vec3(1, 1, 1), Quat(1, 0, 0, 0));
    const int root = mine->get_component<NetworkView>()->view_id();
    RawPeer& raw = add_raw();
    raw.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return !raw.of<ev::RoomJoined>().empty(); }));
    ASSERT_EQ(raw.of<ev::RoomJoined>()[0].local_actor, 2);
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));

    // An event of the server's own, claiming to come from player 1: not a request at all.
    raw.send(ev::Rpc{1, kKiteView, "DeathPlayer", {PlayerRef{1}}});
    // Objects with player 1's view ids, moving or destroying player 1's object.
    raw.send(rq::Instantiate{"Kite", Vec3(0), Quat(1, 0, 0, 0), {1500}});
    raw.send(rq::ObjectStates{{{root, Vec3(99, 99, 99), Quat(1, 0, 0, 0)}}}, 1);
    raw.send(rq::Destroy{root});
    // A call it really makes is named as its own.
    raw.send(rq::Rpc{kKiteView, "PatchData", RpcTarget::Others, {1}});

    ASSERT_TRUE(until([&] { return !calls[&a].empty() && raw.of<ev::Error>().size() >= 3; }));
    settle(0.1);
    ASSERT_EQ(calls[&a].size(), 1u);
    EXPECT_EQ(calls[&a][0].name, "PatchData");
    EXPECT_EQ(calls[&a][0].sender, 2);
    EXPECT_EQ(a.client.find_view(1500), nullptr);
    ASSERT_NE(a.client.find_view(root), nullptr);
    EXPECT_EQ(mine->transform().position(), Vec3(1, 1, 1));

    const auto errors = raw.of<ev::Error>();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, "malformed message: unknown message kind");
    EXPECT_EQ(errors[1].code, net::ErrorCode::NotAllowed);
    EXPECT_EQ(errors[1].message, "view id 1500 is not player 2's to give");
    EXPECT_EQ(errors[2].code, net::ErrorCode::NotAllowed);
}

}  // namespace
}  // namespace manja::server
