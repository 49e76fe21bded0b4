/*
 * Runs remote calls, view registration and the creation of networked objects against a client that
 * works without a server. The fixture provides that client as a service of the world before any
 * view exists, because views register with it by id. A call goes from a view through the client to
 * the handlers listed under its name on the view with that id, and its parameter types are checked
 * before a handler runs. Calls and network creation need a room, which takes connect and
 * create_room, each followed by service(). Handlers store what they receive, and refused calls are
 * checked through captured log lines.
 */
#include "platform/net/network_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/offline_net_client.hpp"

namespace manja::net {
namespace {

// Stands for a kite controller: handles calls sent through its object's view.
class Receiver : public Component {
  public:
    struct Call {
        std::string name;
        PlayerRef sender;
        std::vector<NetValue> params;
    };

    void awake() override {
        // The view must already be on the object, since the result is used at once.
        view_ = get_component<NetworkView>();
        // Kept from this moment so a test can tell that id and owner were set before awake ran,
        // not just some time later.
        seen_id_at_awake = view_->view_id();
        seen_mine_at_awake = view_->is_mine();
        // The type list is the handler's signature. A call that does not match it never arrives,
        // so the handler can read parameters by position without checking count or type. It
        // captures this and is not removed, so the receiver must live as long as the view can
        // deliver calls.
        view_->on_rpc("SendDeadData", {NetType::Int, NetType::Float}, [this](const RpcArgs& a) {
            record(a);
            health = a.get_float(1);
        });
        view_->on_rpc("DeathPlayer", {NetType::Player}, [this](const RpcArgs& a) { record(a); });
        view_->on_rpc("ResetDoori", {}, [this](const RpcArgs& a) { record(a); });
        view_->on_rpc(
            "Mixed",
            {NetType::Int, NetType::Float, NetType::String, NetType::Bool, NetType::Player},
            [this](const RpcArgs& a) {
                record(a);
                mixed = {a.get_int(0), a.get_float(1), a.get_string(2), a.get_bool(3),
                         a.get_player(4)};
            });
    }

    void record(const RpcArgs& a) {
        // Name and values are copied into the record, so tests can compare them after the call is
        // over.
        calls.push_back(
            {std::string(a.name()), a.sender(), {a.values().begin(), a.values().end()}});
    }

    NetworkView* view_ = nullptr;
    std::vector<Call> calls;
    std::vector<NetValue> mixed;
    // -1 means that no call has arrived, which a received 0.0 could not be told apart from if this
    // started at zero.
    float health = -1;
    int seen_id_at_awake = -1;
    bool seen_mine_at_awake = false;
};

class NetworkViewTest : public testing::Test {
  protected:
    NetworkViewTest() {
        // Must come before the first view is created, or the view would have no client to register
        // with.
        world.services().provide<NetClient>(&client);
        // The root and its child carry a view each, so one instantiate has to hand out two ids.
        // The root's view is added before the receiver, which looks for it in awake.
        world.register_template("Player", [](World& w) -> GameObject& {
            GameObject& root = w.create("Player");
            root.set_tag("Player");
            root.add_component<NetworkView>();
            root.add_component<Receiver>();
            GameObject& kite = w.create("Kite", &root.transform());
            kite.add_component<NetworkView>();
            return root;
        });
    }

    void enter_room() {
        client.connect("1.0", "Asha");
        // The connection has to be served before a room can be asked for, and the room before
        // in_room() is checked.
        client.service();
        RoomOptions options;
        options.max_players = 2;
        client.create_room("1234", options);
        client.service();
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs the
        // void return type.
        ASSERT_TRUE(client.in_room());
    }

    // A scene object with a view of the scene and a receiver.
    Receiver& scene_receiver(int view_id) {
        GameObject& o = world.create("Spawner");
        o.add_component<NetworkView>(view_id);
        // Awake has run by the time this returns, so callers can use view_ without stepping a
        // frame.
        return o.add_component<Receiver>();
    }

    // Declared before client, which is constructed from it.
    World world;
    OfflineNetClient client{world};
};

TEST_F(NetworkViewTest, RpcToAllRunsOnTheSameViewAtOnceWithTypedParameters) {
    enter_room();
    Receiver& r = scene_receiver(7);
    // The double 0.0 is sent as a Float, so it matches the (int, float) handler and arrives as
    // 0.0f.
    r.view_->rpc("SendDeadData", RpcTarget::All, 7, 0.0);
    ASSERT_EQ(r.calls.size(), 1u);  // before rpc returned, without a service()
    EXPECT_EQ(r.calls[0].sender, client.local_player().ref());
    EXPECT_EQ(r.calls[0].params, (std::vector<NetValue>{7, 0.0f}));
    EXPECT_FLOAT_EQ(r.health, 0.0f);

    // The literal "Dhil" must arrive as a String and not as a Bool. AllBuffered also runs the
    // local handler before rpc returns.
    r.view_->rpc("Mixed", RpcTarget::AllBuffered, 3, 1.5f, "Dhil", true, PlayerRef{1});
    EXPECT_EQ(r.mixed, (std::vector<NetValue>{3, 1.5f, std::string("Dhil"), true, PlayerRef{1}}));
    r.view_->rpc("ResetDoori", RpcTarget::All);
    EXPECT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[2].name, "ResetDoori");

    // Nobody else is in the room.
    r.view_->rpc("DeathPlayer", RpcTarget::Others, PlayerRef{1});
    // Gives a call that was merely delayed the chance to arrive, in which case the count would
    // become 4.
    client.service();
    EXPECT_EQ(r.calls.size(), 3u);
}

TEST_F(NetworkViewTest, CallsThatDoNotMatchTheHandlerAreLoggedAndDropped) {
    enter_room();
    Receiver& r = scene_receiver(7);
    struct Case {
        const char* what;
        std::vector<NetValue> params;
        std::string expected_log;
    };
    // Types are compared exactly and nothing is converted: even the int 0 is refused where a float
    // is expected, so senders must write 0.0. Missing and extra parameters drop the call in the
    // same way.
    const Case cases[] = {
        {"string for float",
         {7, std::string("0")},
         "rpc SendDeadData on view 7 dropped: expected (int, float), got (int, string)"},
        {"int for float",
         {7, 0},
         "rpc SendDeadData on view 7 dropped: expected (int, float), got (int, int)"},
        {"too few", {7}, "rpc SendDeadData on view 7 dropped: expected (int, float), got (int)"},
        {"too many",
         {7, 0.0f, 1},
         "rpc SendDeadData on view 7 dropped: expected (int, float), got (int, float, int)"},
    };
    log::set_capture(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes a ready list of values, so the table can hold calls of any length and type.
        r.view_->send_rpc("SendDeadData", RpcTarget::All, c.params);
        EXPECT_TRUE(r.calls.empty());
        // Taking the lines also empties the capture, so a case sees only the line it caused.
        const auto lines = log::take_captured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, log::Level::Error);
        EXPECT_EQ(lines[0].text, c.expected_log);
    }
    // A name nobody handles is reported too.
    r.view_->rpc("Unknown", RpcTarget::All);
    const auto lines = log::take_captured();
    log::set_capture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "rpc Unknown on view 7 (Spawner) has no handler");
    // Still the starting value: none of the refused calls reached the handler in part.
    EXPECT_FLOAT_EQ(r.health, -1);
}

TEST_F(NetworkViewTest, NothingIsSentOutsideARoomOrWithoutAViewId) {
    Receiver& r = scene_receiver(7);
    log::set_capture(true);
    // Sent before enter_room, which gives the first of the two log lines.
    r.view_->rpc("ResetDoori", RpcTarget::All);
    enter_room();
    // View id 0 counts as having no id, so this call is refused even inside a room.
    Receiver& unnamed = scene_receiver(0);
    unnamed.view_->rpc("ResetDoori", RpcTarget::All);
    const auto lines = log::take_captured();
    log::set_capture(false);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(unnamed.calls.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "rpc ResetDoori not sent: not in a room");
    EXPECT_EQ(lines[1].text, "rpc ResetDoori not sent: Spawner has no view id");
}

TEST_F(NetworkViewTest, HandlersMayChangeTheHandlerListWhileACallRuns) {
    enter_room();
    NetworkView& view = world.create("Kite").add_component<NetworkView>(9);
    std::vector<std::string> ran;
    // Declared ahead of the handler, which reads it by reference. By the time the handler runs,
    // on_rpc has returned and the id is stored.
    RpcHandlerId first = 0;
    first = view.on_rpc("PatchData", {NetType::Int}, [&](const RpcArgs& a) {
        ran.push_back("first " + std::to_string(a.get_int(0)));
        // The handler removes itself and goes on using its captures, so the view must keep a
        // running handler alive until it returns.
        view.remove_rpc(first);
        view.on_rpc("PatchData", {NetType::Int}, [&](const RpcArgs&) { ran.push_back("late"); });
    });
    view.on_rpc("PatchData", {NetType::Int}, [&](const RpcArgs&) { ran.push_back("second"); });
    view.rpc("PatchData", RpcTarget::AllBuffered, 1);
    view.rpc("PatchData", RpcTarget::AllBuffered, 0);
    // The first call runs the two handlers present when it started; the one added meanwhile waits.
    // In the second call "first" is gone, and "late" follows "second" because it was added after
    // it.
    EXPECT_EQ(ran, (std::vector<std::string>{"first 1", "second", "second", "late"}));
    EXPECT_TRUE(view.has_rpc("PatchData"));
}

TEST_F(NetworkViewTest, NetworkCreatedObjectCarriesFreshViewsOwnedByTheLocalPlayer) {
    // Not in a room yet: nothing is created.
    log::set_capture(true);
    // Outside a room the result is null, so callers must check it before use.
    EXPECT_EQ(client.instantiate("Player", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    log::set_capture(false);

    enter_room();
    GameObject* a = client.instantiate("Player", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    GameObject* b = client.instantiate("Player", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));

    auto* view_a = a->get_component<NetworkView>();
    // The template creates the kite as the root's only child, so it is found at index 0.
    auto* kite_a = a->transform().children()[0]->game_object().get_component<NetworkView>();
    auto* view_b = b->get_component<NetworkView>();
    const int me = client.local_player().actor_number;
    std::vector<int> ids{view_a->view_id(), kite_a->view_id(), view_b->view_id()};
    // The child's view gets the same treatment as the root's: its own id, the local owner and an
    // entry in the client.
    for (NetworkView* v : {view_a, kite_a, view_b}) {
        EXPECT_EQ(v->owner_actor(), me);
        EXPECT_TRUE(v->is_mine());
        EXPECT_TRUE(v->network_created());
        EXPECT_GT(v->view_id(), me * NetworkView::kViewIdsPerActor);  // clear of scene ids
        EXPECT_EQ(client.find_view(v->view_id()), v);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[1], ids[2]);

    // The object's own components saw their id and owner when they woke.
    auto* receiver = a->get_component<Receiver>();
    EXPECT_EQ(receiver->seen_id_at_awake, view_a->view_id());
    EXPECT_TRUE(receiver->seen_mine_at_awake);

    // Calls through it reach it.
    view_a->rpc("DeathPlayer", RpcTarget::All, client.local_player().ref());
    ASSERT_EQ(receiver->calls.size(), 1u);
    // The player reference arrives as a PlayerRef, not as the plain actor number.
    EXPECT_EQ(receiver->calls[0].params, (std::vector<NetValue>{PlayerRef{me}}));
}

TEST_F(NetworkViewTest, DestroyAllRemovesNetworkCreatedObjectsOnly) {
    enter_room();
    // Made directly in the world and not by instantiate, so it must survive both ways of clearing
    // up below.
    Receiver& spawner = scene_receiver(5);
    GameObject* player = client.instantiate("Player", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(client.destroy_all());
    // Destroyed objects stay until the end of a frame, so one has to pass before the world is
    // searched.
    world.step_frame(0.02);
    EXPECT_EQ(world.find("Player"), nullptr);
    EXPECT_EQ(world.find("Kite"), nullptr);
    EXPECT_EQ(client.find_view(5), spawner.view_);
    // The spawner's view is the only one left: the views of the player and its kite were
    // unregistered with their objects.
    EXPECT_EQ(client.view_count(), 1u);

    // Leaving the room takes this client's networked objects with it.
    client.instantiate("Player", Vec3(0), Quat(1, 0, 0, 0));
    client.leave_room();
    // Leaving is served first and then a frame is stepped, so that the objects it destroys are
    // really gone when looked for.
    client.service();
    world.step_frame(0.02);
    EXPECT_EQ(world.find("Player"), nullptr);
    EXPECT_NE(world.find("Spawner"), nullptr);
}

TEST_F(NetworkViewTest, RegistrationFollowsEnableDisableAndDestroy) {
    GameObject& o = world.create("Spawner");
    // No room is entered in this test: a view registers as soon as it is added.
    NetworkView& view = o.add_component<NetworkView>(12);
    EXPECT_EQ(client.find_view(12), &view);
    EXPECT_EQ(view.client(), &client);

    view.set_enabled(false);
    EXPECT_EQ(client.find_view(12), nullptr);
    view.set_enabled(true);
    EXPECT_EQ(client.find_view(12), &view);
    // Switching off the object unregisters the view just as disabling the component does, and
    // switching it on again brings the view back under the same id.
    o.set_active(false);
    EXPECT_EQ(client.find_view(12), nullptr);
    o.set_active(true);

    // The change must drop the old entry as well as add the new one, or id 12 would still lead to
    // this view.
    view.set_view_id(13);  // a new id while registered
    EXPECT_EQ(client.find_view(12), nullptr);
    EXPECT_EQ(client.find_view(13), &view);

    // Two views may not answer one id; the first keeps it.
    log::set_capture(true);
    GameObject& other = world.create("Other");
    NetworkView& twin = other.add_component<NetworkView>(13);
    const auto lines = log::take_captured();
    log::set_capture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "view id 13 of Other is already used by Spawner");
    EXPECT_EQ(client.find_view(13), &view);
    // The refused twin still knows its client; it just cannot be found by id.
    EXPECT_EQ(twin.client(), &client);

    world.destroy(o);
    EXPECT_EQ(client.find_view(13), &view);  // destruction waits for the end of the frame
    world.step_frame(0.02);
    // The freed id does not pass to the twin by itself. The twin is still the one view counted
    // below, so view_count also covers views that no id leads to.
    EXPECT_EQ(client.find_view(13), nullptr);
    EXPECT_EQ(client.view_count(), 1u);
}

TEST_F(NetworkViewTest, ControlFollowsOwnerAndMasterClient) {
    GameObject& o = world.create("Kite");
    // The second argument is the owning actor, here one that is not the local player.
    NetworkView& view = o.add_component<NetworkView>(2001, 2);
    EXPECT_TRUE(view.is_mine());  // no room: everything here is local
    enter_room();
    EXPECT_FALSE(view.is_mine());  // actor 2's kite
    // Control follows the owner number directly: handing the view to the local actor makes it ours
    // at once, without a service() or a frame.
    view.set_owner_actor(client.local_player().actor_number);
    EXPECT_TRUE(view.is_mine());
    // With no owner given this is a scene view, so is_mine() depends on the master role, which the
    // local player has in the room it created.
    NetworkView& scene = world.create("Spawner").add_component<NetworkView>(3);
    EXPECT_TRUE(scene.is_scene_view());
    EXPECT_TRUE(scene.is_mine());  // the master client controls the scene's views
}

}  // namespace
}  // namespace manja::net
