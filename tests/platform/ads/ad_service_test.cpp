/*
 * The tests drive an AdService attached to a simulated World, where time passes only when a test
 * steps frames, so loads and countdowns take no real waiting. One fixture gives the service short
 * durations and turns its four event signals into strings in a shared list, which lets a test
 * check what was announced and in which order. Most tests initialise the service, load, step past
 * the load time, show an advert, step past its countdown and close it. A derived fixture adds a
 * 60-second pacing interval, and the last test checks the pacing arithmetic alone with explicit
 * times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"

namespace manja::ads {
namespace {

class AdServiceTest : public ::testing::Test {
  protected:
    AdServiceTest() {
        log::silence(true);
        AdSettings s;
        s.load_seconds = 1;
        s.fullscreen_seconds = 3;
        s.rewarded_seconds = 5;
        // With an interval of 0, full-screen adverts are held back only until pacing starts, so
        // tests on this fixture call start_fullscreen_pacing() but never wait out an interval.
        s.fullscreen_pacing_seconds = 0;
        service_.set_settings(s);
        service_.attach(world_);
        service_.rewarded().subscribe(
            [this](const AdRef& ad) { events_.push_back("rewarded " + ad.placement); });
        service_.show_failed().subscribe([this](const ShowError& e) {
            events_.push_back("failed " + std::to_string(e.code) + " " + e.ad.placement);
        });
        service_.clicked().subscribe(
            [this](const AdRef& ad) { events_.push_back("clicked " + ad.placement); });
        service_.closed().subscribe(
            [this](const AdRef& ad) { events_.push_back("closed " + ad.placement); });
    }
    // This body runs before the members are destroyed, so the service and the world both still
    // exist when they are separated. Logging is switched back on for whatever runs next in the
    // process.
    ~AdServiceTest() override {
        service_.detach(world_);
        log::silence(false);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: Seconds(1.1) steps 11 frames of 0.1.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) world_.step_frame(0.1);
    }
    GameObject* Find(const std::string& name) {
        for (const auto& o : world_.objects()) {
            // Objects awaiting destruction are skipped, but inactive ones are still found, which
            // lets tests look up a hidden button. The pointer returned does not own the object.
            if (o->name() == name && !o->destroy_pending()) return o.get();
        }
        return nullptr;
    }

    // Declared before the service, so it is destroyed after it.
    World world_;
    AdService service_;
    std::vector<std::string> events_;
};

TEST_F(AdServiceTest, LoadsTakeTimeAndNothingLoadsBeforeInit) {
    service_.load_interstitial();
    EXPECT_EQ(service_.state(AdKind::FullScreen), AdState::NotLoaded);
    service_.init("6d616e6a");
    EXPECT_TRUE(service_.validate_integration());
    EXPECT_EQ(service_.state(AdKind::RewardedVideo), AdState::Loading);  // loaded by itself
    service_.load_interstitial();
    EXPECT_EQ(service_.state(AdKind::FullScreen), AdState::Loading);
    Seconds(0.5);
    EXPECT_FALSE(service_.is_interstitial_ready());
    // Eleven frames have now passed, one more than the 1-second load needs, so rounding in the
    // summed 0.1 steps cannot decide the result.
    Seconds(0.6);
    EXPECT_TRUE(service_.is_interstitial_ready());
    EXPECT_TRUE(service_.is_rewarded_video_available());
}

TEST_F(AdServiceTest, FullScreenOverlayCountsDownBeforeItCanClose) {
    service_.init("6d616e6a");
    service_.start_fullscreen_pacing();
    service_.load_interstitial();
    Seconds(1.1);
    service_.show_interstitial();
    ASSERT_TRUE(service_.showing());
    GameObject* overlay = Find("Ad_Overlay_Can");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->active_self());
    EXPECT_FALSE(Find("Ad_Close_BT")->active_self());
    EXPECT_FALSE(service_.close());
    // One of the 3 seconds is used up, leaving 2; the tolerance is half a frame.
    Seconds(1);
    EXPECT_NEAR(service_.seconds_left(), 2, 0.05);
    Seconds(2.1);
    GameObject* close = Find("Ad_Close_BT");
    // Checks the parents as well as the button itself, since an active button under an inactive
    // overlay could not be seen.
    ASSERT_TRUE(close->active_in_hierarchy());
    EXPECT_TRUE(close->get_component<ui::Button>()->click());
    EXPECT_FALSE(service_.showing());
    EXPECT_FALSE(overlay->active_self());
    EXPECT_EQ(service_.state(AdKind::FullScreen), AdState::NotLoaded);
    // A full-screen advert pays nothing.
    EXPECT_EQ(events_, std::vector<std::string>{"closed DefaultInterstitial"});
}

TEST_F(AdServiceTest, RewardedVideoPaysOnlyAfterItsCountdown) {
    service_.init("6d616e6a");
    Seconds(1.1);
    service_.show_rewarded_video("Revive");
    EXPECT_EQ(service_.showing_ad().placement, "Revive");
    // Clicking the advert is recorded but neither closes it nor ends the countdown: close() is
    // still refused 4 seconds into the 5.
    Find("Ad_Click_BT")->get_component<ui::Button>()->click();
    Seconds(4);
    EXPECT_FALSE(service_.close());
    Seconds(1.1);
    EXPECT_TRUE(service_.close());
    EXPECT_EQ(events_,
              (std::vector<std::string>{"clicked Revive", "rewarded Revive", "closed Revive"}));
    EXPECT_EQ(service_.state(AdKind::RewardedVideo), AdState::Loading);  // the next one loads
}

TEST_F(AdServiceTest, SettingsMakeAdvertsFail) {
    struct Case {
        float fill;
        bool fail_shows;
        const char* event;
    };
    // With a fill rate of 0 the load yields no advert and showing reports 509; with a fill rate of
    // 1 the advert loads but the show itself fails with 520. Both turns use the same service, so
    // the recorded events are cleared first.
    for (const Case c : {Case{0, false, "failed 509 Home"}, Case{1, true, "failed 520 Home"}}) {
        events_.clear();
        AdSettings s = service_.settings();
        s.fill_rate = c.fill;
        s.fail_shows = c.fail_shows;
        service_.set_settings(s);
        service_.init("6d616e6a");
        service_.start_fullscreen_pacing();
        service_.load_interstitial();
        Seconds(1.1);
        service_.show_interstitial("Home");
        EXPECT_FALSE(service_.showing()) << c.event;
        EXPECT_EQ(events_, std::vector<std::string>{c.event});
    }
}

TEST_F(AdServiceTest, BannerShowsAtTheBottomUntilHidden) {
    service_.display_banner();
    EXPECT_FALSE(service_.banner_shown());  // not loaded
    service_.init("6d616e6a");
    service_.load_banner();
    // No frame is stepped after the load, so a banner is ready at once, unlike the other two
    // kinds.
    service_.display_banner();
    EXPECT_TRUE(service_.banner_shown());
    EXPECT_TRUE(Find("Ad_Banner_Can")->active_self());
    service_.hide_banner();
    EXPECT_FALSE(service_.banner_shown());
}

TEST_F(AdServiceTest, EachEventNamesTheVideoItConcerns) {
    service_.init("6d616e6a");
    Seconds(1.1);
    // A video on screen keeps the next one from showing; the refusal names the one refused.
    service_.show_rewarded_video("Revive");
    service_.show_rewarded_video("Home_Reward");
    Seconds(5.1);
    ASSERT_TRUE(service_.close());
    // Closing starts the next video loading, and it needs its full second before it can show.
    Seconds(1.1);
    service_.show_rewarded_video("Home_Reward");
    Seconds(5.1);
    ASSERT_TRUE(service_.close());
    EXPECT_EQ(events_, (std::vector<std::string>{"failed 509 Home_Reward", "rewarded Revive",
                                                 "closed Revive", "rewarded Home_Reward",
                                                 "closed Home_Reward"}));
}

// Pacing, on the frames' clock: none before it starts, then one per interval.
class AdPacingServiceTest : public AdServiceTest {
  protected:
    // The base constructor has already attached the service and set the short durations, so only
    // the interval changes here. Pacing is left unstarted, with a full-screen advert loaded.
    AdPacingServiceTest() {
        AdSettings s = service_.settings();
        s.fullscreen_pacing_seconds = 60;
        service_.set_settings(s);
        service_.init("6d616e6a");
        service_.load_interstitial();
        Seconds(1.1);
    }
    // Shows a full-screen advert and closes it; false when none showed.
    bool ShowAndClose() {
        service_.show_interstitial("Pause");
        // A refused show returns before any frame is stepped, so it costs no simulated time. A
        // successful round takes 4.2 seconds, 3.1 on screen and 1.1 reloading, which callers must
        // count towards the interval.
        if (!service_.showing()) return false;
        Seconds(3.1);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(service_.close());
        service_.load_interstitial();
        Seconds(1.1);
        return true;
    }
};

TEST_F(AdPacingServiceTest, FullScreenAdvertsWaitForTheStartAndThenOneInterval) {
    EXPECT_TRUE(service_.is_interstitial_capped());
    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(events_, std::vector<std::string>{"failed 524 Pause"});
    EXPECT_TRUE(service_.is_interstitial_ready()) << "a capped advert stays loaded";

    service_.start_fullscreen_pacing();
    Seconds(59);
    EXPECT_GT(service_.interstitial_capped_for(), 0.5);
    EXPECT_FALSE(ShowAndClose());
    Seconds(1.1);
    EXPECT_EQ(service_.interstitial_capped_for(), 0);
    EXPECT_TRUE(ShowAndClose());
    // Counted from the advert shown: a second one at once is capped.
    EXPECT_FALSE(ShowAndClose());
    Seconds(30);
    service_.start_fullscreen_pacing();  // a later start does not reset the count
    // The last advert was shown 4.2 + 30 + 26 = 60.2 seconds ago, just past the interval. Had the
    // second start reset the count, only 26 seconds would have passed and the show would be
    // refused.
    Seconds(26);
    EXPECT_TRUE(ShowAndClose());
    // Five attempts were made, and only the two that reached the screen count.
    EXPECT_EQ(service_.shows(), 2);
}

TEST_F(AdPacingServiceTest, RewardedVideosAreNotPaced) {
    service_.start_fullscreen_pacing();
    for (int i = 0; i < 2; ++i) {
        service_.show_rewarded_video("Revive");
        ASSERT_TRUE(service_.showing()) << i;
        Seconds(5.1);
        EXPECT_TRUE(service_.close());
        // Lets the next video load, so the second turn has one to show well inside the 60-second
        // interval.
        Seconds(1.1);
    }
    EXPECT_EQ(service_.shows(), 2);
    EXPECT_TRUE(service_.is_interstitial_capped()) << "videos do not count as full-screen adverts";
}

TEST(AdPacing, CountsFromTheStartAndFromEachAdvert) {
    AdPacing pacing(180);
    EXPECT_TRUE(pacing.capped(1000));
    // A negative value marks pacing that has not started, when there is no remaining time to give.
    EXPECT_LT(pacing.seconds_left(1000), 0);
    // Starting at 10 with an interval of 180 frees adverts at 190: 90 seconds remain at 100, 189
    // is still capped, and 190 itself is free.
    pacing.start(10);
    EXPECT_TRUE(pacing.capped(189));
    EXPECT_DOUBLE_EQ(pacing.seconds_left(100), 90);
    EXPECT_FALSE(pacing.capped(190));
    // The count now runs from the advert at 200, so the limit moves to 380.
    pacing.shown(200);
    EXPECT_TRUE(pacing.capped(379));
    EXPECT_FALSE(pacing.capped(380));
    pacing.set_interval(0);
    EXPECT_FALSE(pacing.capped(200)) << "no interval: only the start holds adverts back";
    // A negative interval is stored as 0.
    pacing.set_interval(-5);
    EXPECT_EQ(pacing.interval(), 0);
}

}  // namespace
}  // namespace manja::ads
