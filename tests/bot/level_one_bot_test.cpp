// The player bot plays level 1 through the player's controls on a few seeds of the game's
// randomness, on the virtual clock, and must win it within its time limit on most of them.

#include <cstdio>
#include <vector>

#include "bot/player_bot.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

struct Played {
    unsigned seed;
    bot::BotReport report;
};

class LevelOneBotTest : public PlayAreaTest {
  protected:
    // Level 1 gives 300 s; the run stops a little after, whatever the bot does.
    static constexpr double kMostSeconds = 320;

    bot::BotReport Play(unsigned seed) {
        world_.random().seed(seed);
        pref::LVL_NO.set(prefs_, 1);
        skip_level_info_ = false;  // the bot reads and closes the objective itself
        Load(kLevelsMode);
        bot::PlayerBot player(world_, input_);
        for (double t = 0; t < kMostSeconds && !player.finished(); t += kFrame) {
            player.tick(kFrame);
            Frames(1);
        }
        return player.report();
    }
};

TEST_F(LevelOneBotTest, WinsLevelOneOnMostSeeds) {
    const unsigned seeds[] = {1, 2, 3, 4, 5};
    std::vector<Played> runs;
    for (unsigned seed : seeds) {
        reset_class_wide_state();
        runs.push_back({seed, Play(seed)});
    }
    int wins = 0;
    std::printf("seed  patches  cuts  losses  time(s)  result\n");
    for (const Played& p : runs) {
        const bot::BotReport& r = p.report;
        if (r.result == bot::BotResult::Won) ++wins;
        std::printf("%4u  %7d  %4d  %6d  %7.1f  %s\n", p.seed, r.patches, r.cuts, r.losses,
                    r.seconds, bot::result_name(r.result));
        // A fight ends in one cut at most, one way or the other.
        EXPECT_LE(r.cuts + r.losses, r.patches) << "seed " << p.seed;
        if (r.result == bot::BotResult::Won) {
            EXPECT_LE(r.seconds, 300) << "seed " << p.seed;
        }
    }
    EXPECT_GT(wins * 2, static_cast<int>(runs.size())) << wins << " wins";
}

}  // namespace
}  // namespace manja::kite::testing
