// The online side that one client can show on its own: the respawn countdown and what a kite's
// copy does with the remote calls it receives.
#include <array>

#include "kite/camera_follow.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "scenes/online_match/online_player.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/online_match_players.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

// Checks the online rules one client can show alone, by feeding remote calls straight into a
// network view instead of sending them through a server. The respawn tests run the countdown in
// the play area; the other fixtures build small worlds of their own, from a bare networked kite to
// full player objects from the template. Those fixtures reset the class-wide kite fields before
// they build anything, because such fields outlive a test and would carry its speeds and cuts into
// the next one. In those worlds time passes only by stepping frames of 1/60 second, so a wait is a
// number of frames and not real time.
class RespawnTest : public PlayAreaTest {};

TEST_F(RespawnTest, TheCountdownWaitsForTheDeadMarkAndThenFliesTheKiteAgain) {
    Load();
    Seconds(0.5);
    View().Delay_PlayerRepan();
    EXPECT_TRUE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 4 SECONDS");
    // A little more than one second, so that frame rounding cannot leave the first tick still to
    // come.
    Seconds(1.02);
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 3 SECONDS");
    Seconds(3);
    // The count is over, but the kite is not marked dead yet: the dialog waits at zero.
    Seconds(2);
    EXPECT_TRUE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 0 SECONDS");

    Kite().isDeath = true;
    // Health is emptied too, so the 100 read below can only come from the respawn.
    Kite().Health = 0;
    Seconds(1.05);
    EXPECT_FALSE(Object("Respawning_Wait_Dialog").active_self());
    EXPECT_FALSE(Kite().isDeath);
    EXPECT_FLOAT_EQ(Kite().Health, 100);
}

TEST_F(RespawnTest, TheCountdownSpeaksPortuguese) {
    pref::SELECTED_LANGUAGE.set(prefs_, 1);
    Load();
    View().Delay_PlayerRepan();
    // No time is stepped after the start, so the first text is written at once and not by the
    // first tick.
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>REVOOOO IN</size> 4 SEGUNDOS");
}

TEST_F(RespawnTest, ASecondStartRestartsTheCountRatherThanRunningTwo) {
    Load();
    // Marked dead from the start, so this count can end in a respawn without waiting at zero.
    Kite().isDeath = true;
    View().Delay_PlayerRepan();
    Seconds(2.5);
    View().Delay_PlayerRepan();  // the same cut, reported again
    Seconds(2.5);
    // Two ticks of the second count have passed, so 4 has become 2. A first count left running
    // would be 5 seconds old by now and would already have revived the kite.
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>RE-FLYING IN</size> 2 SECONDS");
    EXPECT_TRUE(Kite().isDeath);
    // This makes 4.5 seconds since the second start, just past its four ticks.
    Seconds(2);
    EXPECT_FALSE(Kite().isDeath);
}

// A networked kite on its own, as another client's copy of it would be.
class RemoteCallTest : public ::testing::Test {
  protected:
    // The tests pass these ids, or the number after them, to tell a call meant for this kite from
    // one meant for another.
    static constexpr int kView = 2001;
    static constexpr int kOwner = 2;

    RemoteCallTest() {
        reset_class_wide_state();
        pref::ONLINE_MODE.set(prefs_, 1);
        world_.build([&] {
            GameObject& root = world_.create("Player_Object");
            view_ = &root.add_component<net::NetworkView>(kView, kOwner);
            // The view sits on the root, while the strings and the kite are on separate children,
            // so a received call has to reach components below the view's own object.
            GameObject& cam = world_.create("Camera_Object", &root.transform());
            strings_ = &cam.add_component<Camera_Follow>();
            GameObject& kite = world_.create("Kite", &root.transform());
            kite.add_component<Rigidbody>();
            kite_ = &kite.add_component<FlyingKite>();
            kite_->CAM = &cam;
        });
        // One frame runs before any call is delivered, so setup that waits for the first frame is
        // done.
        world_.step_frame(1.0 / 60);
    }

    // Packs the arguments in order and delivers them as if player 1 had sent them, who is not the
    // owner. The argument types count: 75.0f travels as a float and 1 as an int. With no arguments
    // the array is simply empty.
    template <class... P>
    void Receive(const char* name, P... params) {
        const std::array<net::NetValue, sizeof...(P)> values{net::to_net_value(params)...};
        view_->receive_rpc(name, net::PlayerRef{1}, values);
    }

    support::HeadlessWorld headless_;
    prefs::PrefStore& prefs_ = headless_.store;
    device::RecordingDevice& device_ = headless_.device;
    World& world_ = headless_.world;
    net::NetworkView* view_ = nullptr;
    Camera_Follow* strings_ = nullptr;
    FlyingKite* kite_ = nullptr;
};

TEST_F(RemoteCallTest, SpeedsArriveByTheirExactKey) {
    Receive("SendKhech_Dhil_Data", 12.5f, "Dhil");
    Receive("SendKhech_Dhil_Data", 14.0f, "Khech");
    // The key differs only in its case. If it were accepted, 99 would replace the 12.5 stored by
    // the first call.
    Receive("SendKhech_Dhil_Data", 99.0f, "dhil");
    EXPECT_FLOAT_EQ(kite_->onDhil, 12.5f);
    EXPECT_FLOAT_EQ(kite_->onKhech, 14);
}

TEST_F(RemoteCallTest, ACallNamingAnotherViewOrPlayerIsIgnored) {
    Receive("SendDeadData", kView + 1, 0.0f);
    EXPECT_FALSE(kite_->isDeath);
    Receive("SendDeadData", kView, 0.0f);
    EXPECT_TRUE(kite_->isDeath);
    EXPECT_FLOAT_EQ(kite_->Health, 0);

    // This call names a player and not a view: actor 3 is not the owner, so the string stays
    // shown, while actor 2 is and hides it.
    Receive("DoriDataSend", net::PlayerRef{kOwner + 1});
    EXPECT_EQ(strings_->DoriShow, 1);
    Receive("DoriDataSend", net::PlayerRef{kOwner});
    EXPECT_EQ(strings_->DoriShow, 0);
}

TEST_F(RemoteCallTest, AResetFromTheOpponentResetsTheLocalSpeedsAndThisCopy) {
    // The class-wide speeds belong to the local player, although the call arrives at another
    // player's copy, so one call has to reset both. Each value starts away from its reset value,
    // so a field that was left out would show.
    FlyingKite::Val_Dhil = 25;
    FlyingKite::Val_Khech = 17;
    FlyingKite::TEMP_Val_Dhil = 25;
    kite_->isDeath = true;
    kite_->IS_KITE_PATCH = 1;
    kite_->Health = 0;
    strings_->DoriShow = 0;
    Receive("ResetDoori");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    EXPECT_FALSE(kite_->isDeath);
    EXPECT_EQ(kite_->IS_KITE_PATCH, 0);
    EXPECT_FLOAT_EQ(kite_->Health, 100);
    EXPECT_EQ(strings_->DoriShow, 1);
}

TEST_F(RemoteCallTest, PatchHealthAndVibrationCalls) {
    Receive("PatchData", 1);
    EXPECT_EQ(kite_->IS_KITE_PATCH, 1);
    Receive("SendCurrentHealth", 75.0f);
    EXPECT_FLOAT_EQ(kite_->Health, 75);
    Receive("ResetMyHealth", 100.0f);
    EXPECT_FLOAT_EQ(kite_->Health, 100);
    Receive("VibrateDevice");
    EXPECT_EQ(device_.count("vibrate"), 1u);
    // A stored 1 turns vibration off, so the next call leaves the count at 1.
    pref::VIBRATE.set(prefs_, 1);
    Receive("VibrateDevice");
    EXPECT_EQ(device_.count("vibrate"), 1u);
}

TEST_F(RemoteCallTest, AScoreUpdateCreditsOneCutPerTwoSeconds) {
    Receive("UpdateScore");
    // Arrives while the flag is still down from the first call, so it adds nothing.
    Receive("UpdateScore");
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
    EXPECT_FALSE(kite_->oneTimeScoreAdd);
    // 125 frames are about 2.08 seconds, just past the two seconds after which the flag comes back
    // up.
    for (int i = 0; i < 125; ++i) world_.step_frame(1.0 / 60);
    EXPECT_TRUE(kite_->oneTimeScoreAdd);
    Receive("UpdateScore");
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 2);
}

// Two player objects from the template in one world: the local player's, and a copy of the
// opponent's that the remote calls of the opponent's client reach.
class PatchDecisionTest : public ::testing::Test {
  protected:
    static constexpr int kMine = 1001;
    static constexpr int kTheirs = 2001;

    // The store and the online mode are set before the template is instantiated, so they are in
    // place for whatever its components read as they are created.
    PatchDecisionTest() {
        log::silence(true);
        reset_class_wide_state();
        world_.services().provide<prefs::PrefStore>(&prefs_);
        pref::ONLINE_MODE.set(prefs_, 1);
        scenes::register_online_player(world_);
        world_.build([&] {
            mine_ = make(kMine);
            theirs_ = make(kTheirs);
        });
        world_.step_frame(1.0 / 60);
    }
    ~PatchDecisionTest() override { log::silence(false); }

    // Makes a player object whose owner follows from its view id by integer division, so the two
    // cannot disagree. Both are set before the first frame is stepped.
    GameObject* make(int view_id) {
        GameObject* o = world_.instantiate(scenes::kOnlinePlayerTemplate);
        auto* view = o->get_component<net::NetworkView>();
        view->set_view_id(view_id);
        view->set_owner_actor(view_id / net::NetworkView::kViewIdsPerActor);
        return o;
    }
    FlyingKite& kite(GameObject* o) { return *o->get_component_in_children<FlyingKite>(); }
    // Delivers a call to the view on `o`, with player 2 as the sender. News about the local kite
    // therefore goes to `mine_`, and news about the opponent's own kite to `theirs_`.
    template <class... P>
    void Receive(GameObject* o, const char* name, P... params) {
        const std::array<net::NetValue, sizeof...(P)> values{net::to_net_value(params)...};
        o->get_component<net::NetworkView>()->receive_rpc(name, net::PlayerRef{2}, values);
    }
    // Adding 0.5 rounds to the nearest frame: 1.8 seconds gives 108 frames even if the product
    // falls just below 108, where plain truncation would lose one.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world_.step_frame(1.0 / 60);
    }

    // Declared before the world, whose services point to it, so it is destroyed after the world.
    prefs::PrefStore prefs_;
    World world_;
    GameObject* mine_ = nullptr;
    GameObject* theirs_ = nullptr;
};

TEST_F(PatchDecisionTest, AnOpponentThatDecidedItsOwnLossFirstLeavesThisSideOneWin) {
    auto* detector = mine_->get_component_in_children<kite_cut_detection_Online>();
    ASSERT_NE(detector, nullptr);
    // The contact is reported by hand, since this fixture has no physics world to find it.
    detector->on_trigger_enter(*theirs_->get_component_in_children<BoxCollider>());
    ASSERT_EQ(kite(mine_).IS_KITE_PATCH, 1);
    // The opponent's client decides a moment earlier that it lost, and says so in its order.
    Seconds(1.8);
    // The id named must be that of the receiving view, so this marks only the opponent's copy as
    // dead.
    Receive(theirs_, "SendDeadData", kTheirs, 0.0f);
    Receive(mine_, "UpdateScore");
    // Each object holds its own patch flag, so clearing the patch takes one call for either
    // object.
    Receive(mine_, "PatchData", 0);
    Receive(theirs_, "PatchData", 0);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
    // Takes the patch from 1.8 to 2.3 seconds, which covers this side's own decision. The tap
    // count checked next shows that the detector did decide, so the later checks do not pass
    // merely because nothing ran.
    Seconds(0.5);
    // This side's own decision then finds the patch flag cleared: still a win, and still one cut.
    EXPECT_GT(detector->MAX_Player_TAP, 0);
    EXPECT_FALSE(kite(mine_).isDeath);
    EXPECT_FLOAT_EQ(kite(mine_).Health, 100);
    EXPECT_TRUE(kite(theirs_).isDeath);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
}

TEST_F(PatchDecisionTest, AnOpponentThatWonFirstMakesThisSideLose) {
    auto* detector = mine_->get_component_in_children<kite_cut_detection_Online>();
    detector->on_trigger_enter(*theirs_->get_component_in_children<BoxCollider>());
    Seconds(1.8);
    // The opponent won: it clears the patch, tells this player it died, and resets its health.
    Receive(mine_, "PatchData", 0);
    Receive(theirs_, "PatchData", 0);
    Receive(theirs_, "DeathPlayer", net::PlayerRef{2});
    // This is the call that marks the local kite dead. The local decision, which comes within the
    // next half second, must neither revive it nor credit a cut.
    Receive(mine_, "SendDeadData", kMine, 0.0f);
    Seconds(0.5);
    EXPECT_TRUE(kite(mine_).isDeath);
    EXPECT_FALSE(kite(theirs_).isDeath);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
}

// The local player's choice of a new spawn slot when only its own kite was cut, for every pair
// of slots the two players may hold.
struct SlotCase {
    int local, other;
    int slot;   // -1: no slot is chosen and the player stays
    int arrow;  // -1: no arrow
};

class SpawnSlotTest : public ::testing::TestWithParam<SlotCase> {
  protected:
    SpawnSlotTest() {
        log::silence(true);
        reset_class_wide_state();
        world_.services().provide<prefs::PrefStore>(&prefs_);
        world_.services().provide<net::NetClient>(&net_);
        pref::ONLINE_MODE.set(prefs_, 1);
        scenes::register_online_player(world_);
        world_.build([&] {
            view_ = &scenes::build_online_view(world_);
            links_ = &world_.create("Player_Spawner").add_component<StageLinks>();
            for (std::size_t i = 0; i < kSpawnPlaces.size(); ++i) {
                GameObject& point = world_.create("Player_POS_" + std::to_string(i));
                point.transform().set_position(kSpawnPlaces[i].position);
                links_->Player_POS[i] = &point;
            }
            mine_ = world_.instantiate(scenes::kOnlinePlayerTemplate);
        });
        world_.step_frame(1.0 / 60);
    }
    ~SpawnSlotTest() override {
        // Both pointers lead into this fixture's world. They are cleared here, before the members
        // are destroyed, so that the next test does not find them dangling.
        OnlineMatchLinks::current = nullptr;
        Player_Camera::instance = nullptr;
        log::silence(false);
    }

    // A seed whose first draw of 0-6 is not 3, so the player does move.
    void seed_for_a_move() {
        for (std::uint32_t seed = 1;; ++seed) {
            // A separate generator with the same seed shows what the world's generator will draw
            // first, without using up that draw. This holds only while nothing else draws from the
            // world between the seeding and the call under test.
            Random probe(seed);
            if (probe.range(0, 7) != 3) {
                world_.random().seed(seed);
                return;
            }
        }
    }

    // The order of these members matters: the world's services point to the store, so the store
    // must outlive the world, and the net client is built from the world, so it comes after it.
    prefs::PrefStore prefs_;
    World world_;
    net::OfflineNetClient net_{world_};
    Player_Camera* view_ = nullptr;
    StageLinks* links_ = nullptr;
    GameObject* mine_ = nullptr;
};

TEST_P(SpawnSlotTest, TheLocalPlayerTakesTheSlotNeitherHolds) {
    const SlotCase c = GetParam();
    net::Player local{"Asha", 1, true, true, {{"Position", c.local}}};
    net::Player other{"Bilal", 2, false, false, {{"Position", c.other}}};
    links_->Span_ID = c.local;
    seed_for_a_move();
    view_->changePositionLocalPlayer(&local, &other, mine_, nullptr, false);

    // With no slot chosen, the player is still expected at its own slot: for local 1 and other 1,
    // the link, the published position and the place all have to say 1.
    const int expected = c.slot < 0 ? c.local : c.slot;
    EXPECT_EQ(links_->Span_ID, expected);
    // Read from the client's own player and not from `local`, so this shows that the slot was
    // published through the client.
    EXPECT_EQ(rooms::ScoreExtensions::GetPosition(net_.local_player()), expected);
    EXPECT_EQ(mine_->transform().position(),
              kSpawnPlaces[static_cast<std::size_t>(expected)].position);
    EXPECT_EQ(links_->arrows, c.arrow < 0 ? std::vector<int>{} : std::vector<int>{c.arrow});
}

// The slots 0, 1 and 2 add up to 3, so the free one is 3 - local - other: 0 and 2 leave 1. All six
// ordered pairs are listed because the arrow can depend on who holds which slot: local 1 with
// other 2 gives arrow 1, the reverse gives arrow 0. In the last case both hold slot 1, so nothing
// is chosen.
INSTANTIATE_TEST_SUITE_P(Pairs, SpawnSlotTest,
                         ::testing::Values(SlotCase{0, 1, 2, 0}, SlotCase{0, 2, 1, 1},
                                           SlotCase{1, 0, 2, 0}, SlotCase{1, 2, 0, 1},
                                           SlotCase{2, 0, 1, 1}, SlotCase{2, 1, 0, 0},
                                           SlotCase{1, 1, -1, -1}));

TEST_F(SpawnSlotTest, OnceInSevenThePlayerStaysButTheArrowStillShows) {
    net::Player local{"Asha", 1, true, true, {{"Position", 1}}};
    net::Player other{"Bilal", 2, false, false, {{"Position", 2}}};
    links_->Span_ID = 1;
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        // A first draw of 3 is the one that keeps the player where it is.
        if (probe.range(0, 7) == 3) {
            world_.random().seed(seed);
            break;
        }
    }
    view_->changePositionLocalPlayer(&local, &other, mine_, nullptr, false);
    EXPECT_EQ(links_->Span_ID, 1);
    // The same arrow as for this pair in the table above, where the player does move to slot 0.
    EXPECT_EQ(links_->arrows, std::vector<int>{1});
}

TEST_F(SpawnSlotTest, ResetAndPositionCallsPlaceTheKiteAndPlayerAtTheOwnersSlot) {
    net_.connect("test", "Asha");
    // Each request is followed by a service call, so that it has taken effect before the next step
    // relies on it.
    net_.service();
    ASSERT_TRUE(net_.create_room("4821", {}));
    net_.service();
    ASSERT_TRUE(net_.in_room());
    const int me = net_.local_player().actor_number;
    GameObject* player = nullptr;
    world_.build([&] {
        player = world_.instantiate(scenes::kOnlinePlayerTemplate);
        auto* view = player->get_component<net::NetworkView>();
        // The reverse of the division used elsewhere to find the owner: dividing this id by the
        // ids per actor gives `me` again.
        view->set_view_id(me * net::NetworkView::kViewIdsPerActor + 1);
        view->set_owner_actor(me);
    });
    world_.step_frame(1.0 / 60);
    // The fixture gives its spawn points positions only, so a yaw is set here to show that the
    // direction is taken over as well.
    links_->Player_POS[2]->transform().set_euler_angles({0, 90, 0});
    rooms::ScoreExtensions::SetPosition(net_, net_.local_player(), 2);
    auto* view = player->get_component<net::NetworkView>();
    FlyingKite& k = *player->get_component_in_children<FlyingKite>();
    auto receive = [&](const char* name, int sender, std::span<const net::NetValue> params = {}) {
        view->receive_rpc(name, net::PlayerRef{sender}, params);
    };

    // Someone who is not in the room is not heard.
    receive("ChangeCurrentPosition", me + 6);
    // The player object is still at the origin, although its owner's slot is already 2.
    EXPECT_EQ(player->transform().position(), Vec3(0));

    k.isDeath = true;
    // This call places the kite at the owner's slot; the player object is placed by the separate
    // position call below.
    receive("ResetDoori", me);
    EXPECT_EQ(k.transform().position(), kSpawnPlaces[2].position);
    EXPECT_NEAR(k.transform().euler_angles().y, 90, 1e-3f);
    EXPECT_FALSE(k.isDeath);

    receive("ChangeCurrentPosition", me);
    EXPECT_EQ(player->transform().position(), kSpawnPlaces[2].position);
    EXPECT_NEAR(player->transform().euler_angles().y, 90, 1e-3f);

    // Named, because the call receives only a span over these values and the array has to live
    // until it returns.
    const std::array<net::NetValue, 1> one{net::to_net_value(1)};
    receive("EnemyPositionDirection", me, one);
    EXPECT_EQ(links_->arrows, std::vector<int>{1});
}

}  // namespace
}  // namespace manja::kite::testing
