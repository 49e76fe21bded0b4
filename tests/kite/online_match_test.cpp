// Two players' kites in an online match through a real server: the other kite follows smoothly,
// a patch is decided once and its winner's score published, the loser flies again at a free
// slot, and a call from someone who plays no kite here changes nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/text.hpp"
#include "tests/kite/online_match_fixture.hpp"

namespace manja::kite::testing {
namespace {

// Holds a kite where it is told: far enough out for the idle hover, which keeps it at the place
// it last accepted.
void hold_kite(FlyingKite& k, Vec3 at) {
    k.transform().set_position(at);
    k.tempPosition = at;
}

TEST_F(OnlineMatchTest, EachClientFliesItsOwnKiteAndHoldsAPassiveCopyOfTheOther) {
    start_match();
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    const int a_id = a.me().actor_number;
    const int b_id = b.me().actor_number;
    play(0.2);

    // The owner's object hands its string to the local view and keeps its camera.
    FlyingKite& mine = a.kite();
    EXPECT_EQ(a.view->LookObj, &mine.transform());
    EXPECT_TRUE(mine.enabled());
    EXPECT_FLOAT_EQ(mine.MAX_Limit_Dhil_Khech, 70);
    GameObject& own_object = *a.player_object(a_id);
    EXPECT_FALSE(own_object.transform().children()[0]->game_object().active_self());
    EXPECT_TRUE(own_object.get_component_in_children<render::Camera>()->enabled());

    // The other's copy: controller off, no detector, character shown, camera off, thicker string.
    FlyingKite* copy = a.kite_of(b_id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->enabled());
    GameObject& other_object = *a.player_object(b_id);
    EXPECT_EQ(other_object.get_component_in_children<kite_cut_detection_Online>(), nullptr);
    EXPECT_TRUE(other_object.transform().children()[0]->game_object().active_self());
    EXPECT_FALSE(other_object.get_component_in_children<render::Camera>(true)->enabled());
    auto* strings = other_object.get_component_in_children<Camera_Follow>();
    EXPECT_FLOAT_EQ(strings->line->start_width,
                    2 * own_object.get_component_in_children<Camera_Follow>()->line->start_width);
    // Its string starts at the character's reel, and its trigger runs along it.
    EXPECT_LT(glm::distance(strings->LinePoint1->position(),
                            strings->AI_Firki_Obj->transform().position()),
              1e-3f);
    EXPECT_GT(strings->trigger()->size().z, 5);

    // Each object carries its owner's name; the owner's own, over a hidden character, is not
    // shown.
    EXPECT_EQ(strings->nameOfPlayer->text(), "Bilal");
    auto* own_name = own_object.get_component_in_children<Camera_Follow>()->nameOfPlayer;
    EXPECT_EQ(own_name->text(), "Asha");
    EXPECT_FALSE(own_name->game_object().active_self());

    // The looks the owner chose reached the copy: its string has the owner's reel colour.
    auto* own_strings = b.player_object(b_id)->get_component_in_children<Camera_Follow>();
    EXPECT_EQ(strings->line->start_color, own_strings->line->start_color);
}

TEST_F(OnlineMatchTest, TheOtherKiteFollowsSmoothlyAtTheSendRate) {
    start_match();
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    const int a_id = a.me().actor_number;
    play(0.5);
    // Asha's kite flies a steady circle; Bilal's copy of it is recorded every frame.
    double t = 0;
    std::vector<Vec3> seen;
    std::vector<Vec3> truth;
    play(3, [&](MatchPlayer& p) {
        if (&p == &a) {
            t += kFrame;
            const Vec3 at{8 * std::cos(t), 6 + 3 * std::sin(t), 40};
            hold_kite(a.kite(), at);
            truth.push_back(at);
        } else {
            seen.push_back(b.kite_of(a_id)->transform().position());
        }
    });
    ASSERT_GT(seen.size(), 120u);
    // Past the first half second it keeps close to where the kite was a short moment before.
    const Vec3 last = seen.back();
    float nearest = 1e9f;
    for (const Vec3& p : truth) nearest = std::min(nearest, glm::distance(p, last));
    EXPECT_LT(nearest, 0.05f);
    EXPECT_LT(glm::distance(last, truth.back()), 2.0f);
    // It moves every frame by about the kite's own step, never in jumps of a send interval.
    int still = 0;
    float biggest = 0;
    for (std::size_t i = 60; i < seen.size(); ++i) {
        const float d = glm::distance(seen[i], seen[i - 1]);
        if (d < 1e-4f) ++still;
        biggest = std::max(biggest, d);
    }
    const float kite_step = 10.0f / 60;  // the circle's speed, at most ~9.5 units a second
    EXPECT_LT(biggest, 2.5f * kite_step);
    EXPECT_LT(still, 6);
}

// A patch: one player's kite climbs across the other's string while one of them taps let-out.
struct PatchCase {
    int sweeper;  // whose string moves into the other's; that client sees the contact first
    int tapper;   // who lets out fast through the patch, and so wins it
};

class OnlinePatchTest : public OnlineMatchTest, public ::testing::WithParamInterface<PatchCase> {
  protected:
    // Where each player holds its kite: in front of the master's roof, and across its sky.
    static Vec3 start_of(int slot) { return slot == 0 ? Vec3(0, 6, 40) : Vec3(-20, 1, 20); }
    static Vec3 sweep_of(int slot) { return slot == 0 ? Vec3(0, -1.5f, 0) : Vec3(0, 1.5f, 0); }
};

TEST_P(OnlinePatchTest, OneClientDecidesTheWinnerScoresOnceAndTheLoserFliesAgainAtAFreeSlot) {
    const PatchCase c = GetParam();
    start_match();
    MatchPlayer* ps[2] = {&player(0), &player(1)};
    const MatchPlayer& sweeper = *ps[c.sweeper];
    MatchPlayer& winner = *ps[c.tapper];
    MatchPlayer& loser = *ps[1 - c.tapper];
    const int winner_id = winner.me().actor_number;
    const int loser_id = loser.me().actor_number;
    const int loser_slot = &loser == ps[0] ? 0 : 1;

    Vec3 at[2] = {start_of(0), start_of(1)};
    double last_tap = 0;
    double t = 0;
    bool tapping = true;
    auto fly = [&](MatchPlayer& p) {
        const int slot = &p == ps[0] ? 0 : 1;
        FlyingKite& k = p.kite();
        if (k.isDeath) return;
        if (&p == ps[0]) t += kFrame;
        // Until the patch starts the sweeper's kite climbs; then both hold still.
        if (&p == &sweeper && k.IS_KITE_PATCH == 0) at[slot] += sweep_of(slot) * float(kFrame);
        hold_kite(k, at[slot]);
        if (&p == &winner && tapping && t - last_tap > 0.2) {
            last_tap = t;
            p.view->BT_DHIL_Button();
        }
    };
    play(0.5, fly);
    ASSERT_TRUE(until([&] { return loser.kite().isDeath; }, 8, fly))
        << "no patch decided against " << loser.nick;
    tapping = false;
    play(0.3, fly);

    // A client decided it, maybe both, each from its own side (the copies of the strings cross
    // a little later than the strings themselves); either way one cut is counted.
    EXPECT_TRUE(ps[0]->detector()->MAX_Player_TAP > 0 || ps[1]->detector()->MAX_Player_TAP > 0);
    // Both boards agree: the winner has one cut, the loser none.
    for (MatchPlayer* p : ps) {
        EXPECT_EQ(p->score_of(winner_id), 1) << p->nick;
        EXPECT_EQ(p->score_of(loser_id), 0) << p->nick;
    }
    EXPECT_EQ(winner.state.cuts, 1);
    EXPECT_EQ(loser.state.cuts, 0);
    EXPECT_TRUE(winner.kite_of(loser_id)->isDeath);
    EXPECT_FALSE(winner.kite().isDeath);
    EXPECT_FALSE(loser.kite_of(winner_id)->isDeath);
    EXPECT_EQ(winner.kite().IS_KITE_PATCH, 0);
    EXPECT_EQ(loser.kite().IS_KITE_PATCH, 0);

    // Four seconds on the loser flies again from the one slot neither player held (or, once in
    // seven, from its own), told by a hint arrow; the winner is shown the other arrow.
    ASSERT_TRUE(until([&] { return !loser.kite().isDeath; }, 6, fly));
    const int slot = rooms::ScoreExtensions::GetPosition(loser.me());
    EXPECT_TRUE(slot == 2 || slot == loser_slot) << slot;
    EXPECT_EQ(loser.links->Span_ID, slot);
    const Transform& spawn = loser.links->Player_POS[static_cast<std::size_t>(slot)]->transform();
    EXPECT_LT(glm::distance(loser.kite().transform().position(), spawn.position()), 1e-3f);
    EXPECT_LT(
        glm::distance(loser.player_object(loser_id)->transform().position(), spawn.position()),
        1e-3f);
    EXPECT_EQ(loser.links->arrows, std::vector<int>{0});
    EXPECT_FLOAT_EQ(loser.kite().Health, 100);

    ASSERT_TRUE(until([&] {
        const net::Player* seen = winner.client->find_player(net::PlayerRef{loser_id});
        return seen && rooms::ScoreExtensions::GetPosition(*seen) == slot &&
               !winner.links->arrows.empty() && !winner.kite_of(loser_id)->isDeath;
    }));
    EXPECT_EQ(winner.links->arrows, std::vector<int>{1});
    const GameObject& copy = *winner.player_object(loser_id);
    EXPECT_LT(glm::distance(copy.transform().position(), spawn.position()), 1e-3f);
    EXPECT_FLOAT_EQ(winner.kite_of(loser_id)->Health, 100);
}

INSTANTIATE_TEST_SUITE_P(Sides, OnlinePatchTest,
                         ::testing::Values(PatchCase{1, 0}, PatchCase{1, 1}, PatchCase{0, 0}),
                         [](const auto& info) {
                             const PatchCase c = info.param;
                             return std::string(c.sweeper == 0 ? "MasterMoves" : "OtherMoves") +
                                    (c.tapper == 0 ? "MasterWins" : "OtherWins");
                         });

TEST_F(OnlineMatchTest, ACallFromARoomMemberWhoFliesNoKiteChangesNothing) {
    start_match(3, 2);
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    MatchPlayer& c = player(2);
    const int a_id = a.me().actor_number;
    play(0.3);
    // Chhaya is in the room but plays no kite; she tells everyone Asha's kite is dead.
    GameObject* target = c.player_object(a_id);
    ASSERT_NE(target, nullptr);
    auto* view = target->get_component<net::NetworkView>();
    c.as([&] { view->rpc("SendDeadData", net::RpcTarget::Others, view->view_id(), 0.0f); });
    c.as([&] { view->rpc("PatchData", net::RpcTarget::Others, 1); });
    play(0.5);
    EXPECT_FALSE(a.kite().isDeath);
    EXPECT_EQ(a.kite().IS_KITE_PATCH, 0);
    EXPECT_FALSE(b.kite_of(a_id)->isDeath);
    EXPECT_EQ(b.kite_of(a_id)->IS_KITE_PATCH, 0);

    // The same call from the other player of the match is heard.
    GameObject* from_b = b.player_object(a_id);
    auto* b_view = from_b->get_component<net::NetworkView>();
    b.as([&] { b_view->rpc("PatchData", net::RpcTarget::Others, 1); });
    ASSERT_TRUE(until([&] { return a.kite().IS_KITE_PATCH == 1; }));
}

TEST_F(OnlineMatchTest, BothKitesCutSendsTheMasterToSlotZeroAndTheOtherToSlotOne) {
    start_match();
    MatchPlayer& a = player(0);
    MatchPlayer& b = player(1);
    const int a_id = a.me().actor_number;
    const int b_id = b.me().actor_number;
    // Bilal has moved to slot 2 since the start.
    b.as([&] { rooms::ScoreExtensions::SetPosition(*b.client, b.me(), 2); });
    ASSERT_TRUE(until([&] {
        const net::Player* seen = a.client->find_player(net::PlayerRef{b_id});
        return seen && rooms::ScoreExtensions::GetPosition(*seen) == 2;
    }));

    // Both kites are down; each client respawns its own player, and writes only its own slot.
    for (MatchPlayer* p : {&a, &b}) {
        p->as([&] {
            const int other = p == &a ? b_id : a_id;
            p->kite().isDeath = true;
            p->kite_of(other)->isDeath = true;
            p->view->changePositionLocalPlayer(
                &p->me(), p->client->find_player(net::PlayerRef{other}),
                p->player_object(p->me().actor_number), p->player_object(other), true);
        });
    }
    const Vec3 slot1 = kSpawnPlaces[1].position;
    ASSERT_TRUE(until([&] {
        return glm::distance(a.player_object(b_id)->transform().position(), slot1) < 1e-3f;
    })) << "Asha's client did not see Bilal move to slot 1";
    EXPECT_LT(glm::distance(b.player_object(b_id)->transform().position(), slot1), 1e-3f);
    for (MatchPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->client->find_player(net::PlayerRef{a_id})->properties.get_int("Position"), 0);
        EXPECT_EQ(p->client->find_player(net::PlayerRef{b_id})->properties.get_int("Position"), 1);
    }
    EXPECT_LT(
        glm::distance(a.player_object(a_id)->transform().position(), kSpawnPlaces[0].position),
        1e-3f);
}

}  // namespace
}  // namespace manja::kite::testing
