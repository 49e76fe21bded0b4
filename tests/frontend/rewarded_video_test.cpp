// Rewarded videos through the advertising controller and the local advertising service: what
// each home button pays, when, which free-coin timer rests after it, that nothing is paid when
// the video cannot be watched to its end, and that the play area's revive video revives and
// pays nothing else (nor does a home video revive).

#include <string>
#include <vector>

#include "frontend/free_coin_timers.hpp"
#include "kite/flying_kite.hpp"
#include "match/ad_requests.hpp"
#include "match/playarea.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/home_screen_fixture.hpp"
#include "tests/frontend/level_from_home.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::frontend::testing {
namespace {

using WatchButton = void (HomeScreen::*)();

class RewardedVideoTest : public HomeScreenTest {
  protected:
    // The home scene with the service's first rewarded video loaded (or not, by its settings)
    // and the free-coin timers at rest.
    void Start() {
        Load();
        for (const pref::FloatKey& key : kFreeCoinTimerKeys) key.set(prefs_, 0.0f);
        pref::TOTAL_COIN.set(prefs_, 500);
        pref::TOTAL_SPIN.set(prefs_, 1);
        // The home start asks for a full-screen advert; the player sits it out.
        Seconds(4);
        if (ads_.showing()) {
            EXPECT_EQ(ads_.showing_kind(), ads::AdKind::FullScreen);
            Seconds(ads_.settings().fullscreen_seconds + 0.1);
            EXPECT_TRUE(ads_.close());
        }
        device_.clear();
    }

    // Plays the video on screen to its end and closes it with the overlay's close control.
    void WatchToTheEnd(const std::string& placement = kHomeRewardPlacement) {
        ASSERT_TRUE(ads_.showing());
        EXPECT_EQ(ads_.showing_ad().placement, placement);
        EXPECT_FALSE(Shown("Ad_Close_BT"));
        Seconds(ads_.settings().rewarded_seconds + 0.1);
        ASSERT_TRUE(Shown("Ad_Close_BT"));
        Click("Ad_Close_BT");
        EXPECT_FALSE(ads_.showing());
    }

    float Timer(int n) const { return kFreeCoinTimerKeys[std::size_t(n - 1)].get(prefs_); }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& c : device_.calls()) {
            if (c.name == "toast") out.push_back(c.args.empty() ? "" : c.args.front());
        }
        return out;
    }

    // Nothing of any reward has been paid.
    void ExpectNothingPaid(const std::string& what) {
        Seconds(2);
        EXPECT_EQ(Int(pref::TOTAL_COIN), 500) << what;
        EXPECT_EQ(Int(pref::TOTAL_SPIN), 1) << what;
        for (int t : {1, 2, 3}) EXPECT_EQ(Timer(t), 0) << what << " timer " << t;
    }
};

TEST_F(RewardedVideoTest, CoinVideoPaysOneSecondLaterAndRestsTheTimerOfItsScreen) {
    struct Case {
        WatchButton watch;
        int screen;
        int timer;  // 0: none rests
    };
    const std::vector<Case> cases = {
        {&HomeScreen::WatchVideo_TO_FreeCoin, 0, 0},
        {&HomeScreen::WatchVideo_TO_FreeCoin_KiteSelect, 1, 1},
        {&HomeScreen::WatchVideo_TO_FreeCoin_LevelSlect, 2, 2},
    };
    for (const Case& c : cases) {
        Start();
        (Home().*c.watch)();
        EXPECT_EQ(Int(pref::VIDEO_REWARD_CLICK), 1);
        EXPECT_EQ(Int(pref::KITE_SCREEN_CLICK), c.screen);
        WatchToTheEnd();
        EXPECT_EQ(Text("Coin_TXT_Anim"), "+100") << c.screen;
        EXPECT_TRUE(Shown("Coin_TXT_Anim"));
        EXPECT_EQ(Int(pref::TOTAL_COIN), 500) << "coins arrive a second after the reward";
        Seconds(0.9);
        EXPECT_EQ(Int(pref::TOTAL_COIN), 500);
        Seconds(0.2);
        EXPECT_EQ(Int(pref::TOTAL_COIN), 600) << c.screen;
        for (int t : {1, 2, 3}) {
            if (t == c.timer) {
                EXPECT_NEAR(Timer(t), 3600, 2) << "screen " << c.screen;
            } else {
                EXPECT_EQ(Timer(t), 0) << "screen " << c.screen << " timer " << t;
            }
        }
        EXPECT_EQ(Int(pref::TOTAL_SPIN), 1);
        EXPECT_TRUE(Toasts().empty());
        Seconds(3);
        EXPECT_EQ(Int(pref::TOTAL_COIN), 600) << "paid once";
    }
}

TEST_F(RewardedVideoTest, SpinVideoAddsOneSpinAndRestsTimerThree) {
    Start();
    Home().WatchVideo_TO_FreeSpin();
    EXPECT_EQ(Int(pref::VIDEO_REWARD_CLICK), 2);
    WatchToTheEnd();
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 2);
    EXPECT_NEAR(Timer(3), 3600, 1);
    Seconds(2);
    EXPECT_EQ(Int(pref::TOTAL_COIN), 500);
    EXPECT_EQ(Timer(1), 0);
    EXPECT_EQ(Timer(2), 0);
}

TEST_F(RewardedVideoTest, TheLastButtonPressedDecidesTheNextPayout) {
    Start();
    Home().WatchVideo_TO_FreeSpin();
    WatchToTheEnd();
    // The service loads the next video by itself; a later video started from the advertising
    // controller alone pays like the last button.
    Seconds(ads_.settings().load_seconds + 0.5);
    ASSERT_NE(IronSourceAdsController::instance, nullptr);
    IronSourceAdsController::instance->ShowRewardedVideo();
    WatchToTheEnd();
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 3);
    EXPECT_EQ(Int(pref::VIDEO_REWARD_CLICK), 2);
}

TEST_F(RewardedVideoTest, NothingIsPaidWhenTheVideoCannotBeWatched) {
    struct Case {
        const char* what;
        float fill_rate;
        bool fail_shows;
        bool online;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {"nothing ready", 0, false, true, {"Video Ad Not Available"}},
        {"no internet", 1, false, false, {"Connect to internet"}},
        {"show fails", 1, true, true, {}},
    };
    const std::vector<WatchButton> buttons = {
        &HomeScreen::WatchVideo_TO_FreeCoin, &HomeScreen::WatchVideo_TO_FreeCoin_KiteSelect,
        &HomeScreen::WatchVideo_TO_FreeCoin_LevelSlect, &HomeScreen::WatchVideo_TO_FreeSpin};
    for (const Case& c : cases) {
        ads_.set_fill_rate(c.fill_rate);
        ads_.set_fail_shows(c.fail_shows);
        device_.set_reachability(c.online ? device::Reachability::ViaLocalAreaNetwork
                                          : device::Reachability::NotReachable);
        Start();
        int failures = 0;
        const SubscriptionId id =
            ads_.show_failed().subscribe([&](const ads::ShowError&) { ++failures; });
        for (WatchButton watch : buttons) {
            device_.clear();
            (Home().*watch)();
            EXPECT_FALSE(ads_.showing()) << c.what;
            EXPECT_EQ(Toasts(), c.toasts) << c.what;
            ExpectNothingPaid(c.what);
        }
        EXPECT_EQ(failures, c.fail_shows ? 4 : 0) << c.what;
        EXPECT_EQ(ads_.shows(), 0) << c.what;
        ads_.show_failed().unsubscribe(id);
    }
}

TEST_F(RewardedVideoTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    Start();
    Home().WatchVideo_TO_FreeCoin_KiteSelect();
    ASSERT_TRUE(ads_.showing());
    Seconds(ads_.settings().rewarded_seconds / 2);
    EXPECT_FALSE(Shown("Ad_Close_BT"));
    EXPECT_FALSE(ads_.close());
    EXPECT_TRUE(ads_.showing());
    ExpectNothingPaid("half way");
    // Clicking through the advert is not watching it to its end either.
    ads_.click();
    ExpectNothingPaid("clicked");
    Seconds(ads_.settings().rewarded_seconds);
    ASSERT_TRUE(ads_.close());
    Seconds(1.1);
    EXPECT_EQ(Int(pref::TOTAL_COIN), 600);
    EXPECT_NEAR(Timer(1), 3600, 2);
}

TEST_F(RewardedVideoTest, CoinsOfAVideoAreKeptWhenThePlayerLeavesWithinTheSecond) {
    Start();
    Home().WatchVideo_TO_FreeCoin();
    WatchToTheEnd();
    Home().BT_Classic_Mode();
    Frames(2);
    ASSERT_EQ(world_.scenes().active_scene(), "Loading");
    Seconds(2);
    EXPECT_EQ(Int(pref::TOTAL_COIN), 600);
}

TEST_F(RewardedVideoTest, AVideoThatBecomesReadyLaterCanBeWatched) {
    ads_.set_fill_rate(0);
    Start();
    Home().WatchVideo_TO_FreeSpin();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Video Ad Not Available"});
    // The network fills again: the service loads by itself and the next press shows the video.
    ads_.set_fill_rate(1);
    Seconds(ads_.settings().load_seconds + 0.5);
    device_.clear();
    Home().WatchVideo_TO_FreeSpin();
    WatchToTheEnd();
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 2);
}

// The revive ------------------------------------------------------------------------------

using match::Playarea;

// The play area reached from the home scene, as in the game: the home scene's advertising
// controllers serve it.
class ReviveVideoTest : public RewardedVideoTest {
  protected:
    ReviveVideoTest() { kite::testing::reset_class_wide_state(); }

    // Level 1 (one life) with its info dialog closed.
    void PlayLevelOne() {
        enter_level(prefs_, world_, 1);
        Frames(2);
        ASSERT_EQ(world_.scenes().active_scene(), "PlayArea");
        ASSERT_FALSE(ads_.showing()) << "no full-screen advert this early";
        Seconds(0.5);
        CloseLevelDialogs();
    }
    // The level lost: the player's kite cut, as the cut detection reports it.
    void LoseLevelOne() {
        PlayLevelOne();
        Seconds(2);
        Playarea::CHK_GameOver = 1;
        Seconds(3.2);
        ASSERT_TRUE(Shown("LVL_Failed_Can_QuickMode"));
        device_.clear();
    }
    ui::Button& ReviveButton() {
        return *Object("LVL_Fail_WatchVideo_BT").get_component<ui::Button>();
    }
    kite::FlyingKite& Kite() { return *Object("Player_Kite").get_component<kite::FlyingKite>(); }
    void ExpectStillLost(const std::string& what) {
        EXPECT_TRUE(Shown("LVL_Failed_Can_QuickMode")) << what;
        EXPECT_EQ(Playarea::CHK_GameOver, 1) << what;
        EXPECT_TRUE(ReviveButton().interactable) << what << ": the revive is still there";
    }
};

TEST_F(ReviveVideoTest, TheReviveVideoFliesTheKiteAgainAndPaysNoCoins) {
    Start();
    // A coin video watched first: the home's pending reward stays "coins".
    Home().WatchVideo_TO_FreeCoin();
    WatchToTheEnd();
    Seconds(1.5);
    ASSERT_EQ(Int(pref::TOTAL_COIN), 600);

    LoseLevelOne();
    Kite().transform().set_position({40, -3, 90});  // fallen
    Click("LVL_Fail_WatchVideo_BT");
    WatchToTheEnd(match::kRevivePlacement);
    Frames(1);
    EXPECT_FALSE(Shown("LVL_Failed_Can_QuickMode"));
    EXPECT_TRUE(Shown("Playarea_Can"));
    EXPECT_TRUE(Shown("Joystic_Can"));
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(kite::Player_Camera::Health, 100);
    EXPECT_FALSE(ReviveButton().interactable) << "one revive per scene";
    EXPECT_FALSE(ReviveButton().click());
    // Back at the hand and flying: the kite climbs away from it.
    EXPECT_LT(glm::length(Kite().transform().position()), 1.0f);
    Seconds(2);
    EXPECT_GT(glm::length(Kite().transform().position()), 1.0f);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Int(pref::TOTAL_COIN), 600) << "a revive video pays no coins";
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 1);
}

TEST_F(ReviveVideoTest, OnlyTheReviveVideoRevives) {
    struct Case {
        const char* what;
        float fill_rate;
        bool fail_shows;
        bool home_video;  // a video of the home's placement, started in the play scene
    };
    const std::vector<Case> cases = {
        {"a home video", 1, false, true},
        {"the show fails", 1, true, false},
        {"no video ready", 0, false, false},
    };
    for (const Case& c : cases) {
        ads_.set_fill_rate(c.fill_rate);
        ads_.set_fail_shows(c.fail_shows);
        Start();
        LoseLevelOne();
        if (c.home_video) {
            IronSourceAdsController::instance->ShowRewardedVideo();
            WatchToTheEnd();
        } else {
            Click("LVL_Fail_WatchVideo_BT");
            EXPECT_FALSE(ads_.showing()) << c.what;
        }
        Seconds(1);
        ExpectStillLost(c.what);
        EXPECT_EQ(Int(pref::TOTAL_COIN), 500) << c.what;
    }
    // Once a video can be watched again, the revive still works.
    ads_.set_fill_rate(1);
    ads_.set_fail_shows(false);
    Seconds(ads_.settings().load_seconds + 0.5);
    Click("LVL_Fail_WatchVideo_BT");
    WatchToTheEnd(match::kRevivePlacement);
    Frames(1);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
}

TEST_F(ReviveVideoTest, NoVideoIsOfferedWhenTheTimeIsUp) {
    Start();
    PlayLevelOne();
    Playarea::timeLeft = 1;
    Seconds(4.5);
    ASSERT_TRUE(Shown("LVL_Failed_Can_QuickMode"));
    // Greyed out before any press: a revive would end at once.
    EXPECT_FALSE(ReviveButton().interactable);
    EXPECT_FALSE(ReviveButton().click());
    EXPECT_FALSE(ads_.showing());
}

}  // namespace
}  // namespace manja::frontend::testing
