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
        service_.set_settings(s);
        service_.attach(world_);
        service_.rewarded().subscribe(
            [this](const std::string& r) { events_.push_back("rewarded " + r); });
        service_.show_failed().subscribe(
            [this](const ShowError& e) { events_.push_back("failed " + std::to_string(e.code)); });
        service_.clicked().subscribe(
            [this](const std::string& r) { events_.push_back("clicked " + r); });
    }
    ~AdServiceTest() override {
        service_.detach(world_);
        log::silence(false);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) world_.step_frame(0.1);
    }
    GameObject* Find(const std::string& name) {
        for (const auto& o : world_.objects()) {
            if (o->name() == name && !o->destroy_pending()) return o.get();
        }
        return nullptr;
    }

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
    Seconds(0.6);
    EXPECT_TRUE(service_.is_interstitial_ready());
    EXPECT_TRUE(service_.is_rewarded_video_available());
}

TEST_F(AdServiceTest, FullScreenOverlayCountsDownBeforeItCanClose) {
    service_.init("6d616e6a");
    service_.load_interstitial();
    Seconds(1.1);
    service_.show_interstitial();
    ASSERT_TRUE(service_.showing());
    GameObject* overlay = Find("Ad_Overlay_Can");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->active_self());
    EXPECT_FALSE(Find("Ad_Close_BT")->active_self());
    EXPECT_FALSE(service_.close());
    Seconds(1);
    EXPECT_NEAR(service_.seconds_left(), 2, 0.05);
    Seconds(2.1);
    GameObject* close = Find("Ad_Close_BT");
    ASSERT_TRUE(close->active_in_hierarchy());
    EXPECT_TRUE(close->get_component<ui::Button>()->click());
    EXPECT_FALSE(service_.showing());
    EXPECT_FALSE(overlay->active_self());
    EXPECT_EQ(service_.state(AdKind::FullScreen), AdState::NotLoaded);
    EXPECT_TRUE(events_.empty());  // a full-screen advert pays nothing
}

TEST_F(AdServiceTest, RewardedVideoPaysOnlyAfterItsCountdown) {
    service_.init("6d616e6a");
    Seconds(1.1);
    service_.show_rewarded_video();
    Find("Ad_Click_BT")->get_component<ui::Button>()->click();
    Seconds(4);
    EXPECT_FALSE(service_.close());
    Seconds(1.1);
    EXPECT_TRUE(service_.close());
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked Coins", "rewarded Coins"}));
    EXPECT_EQ(service_.state(AdKind::RewardedVideo), AdState::Loading);  // the next one loads
}

TEST_F(AdServiceTest, SettingsMakeAdvertsFail) {
    struct Case {
        float fill;
        bool fail_shows;
        const char* event;
    };
    for (const Case c : {Case{0, false, "failed 509"}, Case{1, true, "failed 520"}}) {
        events_.clear();
        AdSettings s = service_.settings();
        s.fill_rate = c.fill;
        s.fail_shows = c.fail_shows;
        service_.set_settings(s);
        service_.init("6d616e6a");
        service_.load_interstitial();
        Seconds(1.1);
        service_.show_interstitial();
        EXPECT_FALSE(service_.showing()) << c.event;
        EXPECT_EQ(events_, std::vector<std::string>{c.event});
    }
}

TEST_F(AdServiceTest, BannerShowsAtTheBottomUntilHidden) {
    service_.display_banner();
    EXPECT_FALSE(service_.banner_shown());  // not loaded
    service_.init("6d616e6a");
    service_.load_banner();
    service_.display_banner();
    EXPECT_TRUE(service_.banner_shown());
    EXPECT_TRUE(Find("Ad_Banner_Can")->active_self());
    service_.hide_banner();
    EXPECT_FALSE(service_.banner_shown());
}

}  // namespace
}  // namespace manja::ads
