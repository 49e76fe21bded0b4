/*
 * Loads the play scene for three kinds of game, takes the connection away in each and checks
 * whether the notice object is active.
 */
#include <gtest/gtest.h>

#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

// Losing the connection shows the no-internet notice only while a match flow is marked.
TEST_F(PlayAreaTest, NoInternetNoticeFollowsTheMatchFlow) {
    struct Case {
        PlayKind kind;
        bool shown;
    };
    for (const Case c :
         {Case{kQuickMode, false}, Case{kLevelsMode, false}, Case{kOfflineRoom, true}}) {
        device_.set_reachability(device::Reachability::ViaLocalAreaNetwork);
        Load(c.kind);
        device_.set_reachability(device::Reachability::NotReachable);
        Seconds(1.2);
        GameObject* notice = nullptr;
        // The scene is loaded again for each case, so a notice left over from the previous one and
        // waiting for destruction is passed over.
        for (const auto& o : world_.objects()) {
            if (o->name() == "NO_Internet_Can" && !o->destroy_pending()) notice = o.get();
        }
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->active_self(), c.shown) << c.kind.offline_room_join;
    }
}

}  // namespace
}  // namespace manja::kite::testing
