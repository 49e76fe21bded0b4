// Full-screen adverts of the game's scenes through the advertising controllers and the local
// advertising service, on the virtual clock: every request point still asks, but none shows
// before the player has seen the home screen and at most one shows per pacing interval.

#include <algorithm>
#include <string>
#include <vector>

#include "match/playarea.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/home_screen_fixture.hpp"
#include "tests/frontend/level_from_home.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::frontend::testing {
namespace {

using match::Playarea;

class FullScreenAdvertTest : public HomeScreenTest {
  protected:
    FullScreenAdvertTest() {
        kite::testing::reset_class_wide_state();
        log::set_capture(true);
        log::take_captured();
    }
    ~FullScreenAdvertTest() override { log::set_capture(false); }

    double Pacing() const { return ads_.settings().fullscreen_pacing_seconds; }

    // The ids of the full-screen requests logged since the last call.
    std::vector<int> Requests() {
        std::vector<int> ids;
        const std::string prefix = "Current_ADS_ID : ";
        for (const auto& line : log::take_captured()) {
            if (line.text.starts_with(prefix))
                ids.push_back(std::stoi(line.text.substr(prefix.size())));
        }
        return ids;
    }

    // Runs `seconds`, closing every advert that shows once it may be closed; returns how many
    // showed.
    int SitOut(double seconds) {
        const int before = ads_.shows();
        for (double t = 0; t < seconds; t += 0.25) {
            Seconds(0.25);
            if (ads_.showing() && ads_.seconds_left() <= 0) {
                EXPECT_TRUE(ads_.close());
            }
        }
        return ads_.shows() - before;
    }

    void PlayLevel() {
        enter_level(prefs_, world_, 2);
        Frames(2);
        ASSERT_EQ(world_.scenes().active_scene(), "PlayArea");
    }
    void Pause() { Click("Pause_BT"); }
    void Resume() { Click("Resume_BT"); }
};

TEST_F(FullScreenAdvertTest, NoneBeforeTheHomeScreenNorWithinTheFirstInterval) {
    Load();
    EXPECT_EQ(SitOut(5), 0) << "the launch's advert";
    PlayLevel();
    EXPECT_EQ(SitOut(5), 0) << "the level's info advert";
    CloseLevelDialogs();
    Pause();
    EXPECT_EQ(SitOut(3), 0) << "the pause advert";
    // Every request point still asked: launch (1), level info (6), pause (3).
    EXPECT_EQ(Requests(), (std::vector<int>{1, 6, 3}));
    Resume();
    // Once an interval has passed since the home screen, the next request shows.
    EXPECT_EQ(SitOut(Pacing() - 13), 0);
    Pause();
    EXPECT_EQ(SitOut(8), 1);
    EXPECT_EQ(Requests(), std::vector<int>{3});
}

TEST_F(FullScreenAdvertTest, PausingAgainAndAgainShowsAtMostOnePerInterval) {
    Load();
    PlayLevel();
    CloseLevelDialogs();
    SitOut(Pacing());
    int shown = 0;
    // Two quick pauses: the second comes while the first one's pop-up is up.
    Pause();
    Seconds(0.5);
    Resume();
    Pause();
    shown += SitOut(8);
    EXPECT_EQ(shown, 1);
    // And again right after the advert, and over the rest of the interval.
    for (int i = 0; i < 5; ++i) {
        Resume();
        Pause();
        shown += SitOut(Pacing() / 10);
    }
    EXPECT_EQ(shown, 1);
    const auto asked = Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 7) << "each pause still asks";
    SitOut(Pacing() / 2);
    Resume();
    Pause();
    EXPECT_EQ(SitOut(8), 1);
}

TEST_F(FullScreenAdvertTest, ThePacingIsASetting) {
    ads::AdSettings settings = ads_.settings();
    settings.fullscreen_pacing_seconds = 20;
    ads_.set_settings(settings);
    Load();
    EXPECT_EQ(SitOut(5), 0);
    SitOut(16);
    Home().ADMOB_Show_Int();
    EXPECT_EQ(SitOut(8), 1);
    EXPECT_EQ(Requests(), (std::vector<int>{1, 4}));
}

TEST_F(FullScreenAdvertTest, RewardedVideosStayOnDemand) {
    Load();
    SitOut(3);
    device_.clear();
    for (int i = 0; i < 2; ++i) {
        Home().WatchVideo_TO_FreeSpin();
        ASSERT_TRUE(ads_.showing()) << i;
        EXPECT_EQ(ads_.showing_kind(), ads::AdKind::RewardedVideo);
        SitOut(ads_.settings().rewarded_seconds + ads_.settings().load_seconds + 1);
    }
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 3);
}

}  // namespace
}  // namespace manja::frontend::testing
