#pragma once
// The game's advertising controllers: IronSourceAdsController talks to the advertising service
// and is the play scene's AdRequests; GoogleMobileAdsDemoScript forwards full-screen requests to
// it; StartAPP_AdsManager keeps the native and splash operations, which show nothing; the two
// button holders forward their buttons. Each controller lives on a long-lived object and the
// first instance wins.

#include <optional>
#include <string>
#include <string_view>

#include "match/ad_requests.hpp"
#include "platform/core/component.hpp"
#include "platform/core/signal.hpp"

namespace manja::ads {
class AdService;
struct AdRef;
struct ShowError;
}  // namespace manja::ads
namespace manja::device {
class Device;
}

namespace manja::frontend {

// The advertising service's application key (8 hexadecimal digits).
inline constexpr const char* kAdsAppKey = "6d616e6a";
// The rewarded-video placement of the home screen's buttons: its reward is what the last video
// button asked for (coins or a spin).
inline constexpr const char* kHomeRewardPlacement = "Home_Reward";

class IronSourceAdsController : public Component, public match::AdRequests {
  public:
    static inline IronSourceAdsController* instance = nullptr;
    static inline std::string INTERSTITIAL_INSTANCE_ID = "0";
    static inline std::string REWARDED_INSTANCE_ID = "0";

    std::string appKey = kAdsAppKey;

    // Full-screen adverts are requests: none shows before the player has seen the home screen,
    // and the service's pacing decides whether a requested one shows.
    void ShowInterstitial();
    // The same, for a named placement.
    void show_interstitial_for(std::string_view placement);
    void LoadInterstitial();
    void Show_Banner_ADS();
    void HideBanner_ADS();
    void ShowRewardedVideo();
    bool IsRewardVideoAvailable() const;
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();
    void LoadDemandOnlyRewardedVideo();
    void ShowDemandOnlyRewardedVideo();
    void Loading_Popup();
    void HideProgressDialog();
    void ShowAndroidToastMessage(const std::string& message);

    // match::AdRequests, the play scene's surface.
    void show_interstitial(int placement) override;
    void show_banner() override { Show_Banner_ADS(); }
    void hide_banner() override { HideBanner_ADS(); }
    void show_native() override {}
    void hide_native() override {}
    void hide_progress_dialog() override { HideProgressDialog(); }
    bool is_rewarded_video_ready() const override { return IsRewardVideoAvailable(); }
    void show_rewarded_video(std::string_view placement,
                             match::RewardedVideoEvents events) override;

    // True once the player has seen the home screen; full-screen adverts wait for it.
    bool home_screen_seen() const { return home_seen_; }

    void awake() override;
    void on_enable() override;
    void start() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;

  private:
    ads::AdService* service() const;
    device::Device* device() const;
    void on_rewarded(const ads::AdRef& ad);
    void on_show_failed(const ads::ShowError& error);
    void on_clicked(const ads::AdRef& ad);
    void home_screen_shown();
    Sequence reload();
    Sequence show_fullscreen(std::string placement);

    struct PendingVideo {
        std::string placement;
        match::RewardedVideoEvents events;
    };

    bool enabled_once_ = false;
    bool provided_ = false;
    bool home_seen_ = false;
    bool show_running_ = false;
    ads::AdService* subscribed_ = nullptr;
    SubscriptionId rewarded_id_ = 0, failed_id_ = 0, clicked_id_ = 0, scene_id_ = 0;
    // The events of the rewarded video the play scene asked for, until that video ends.
    std::optional<PendingVideo> pending_;
};

class GoogleMobileAdsDemoScript : public Component {
  public:
    static inline GoogleMobileAdsDemoScript* instance = nullptr;
    int Current_ADS_ID = 1;

    void ShowInterstitial(int val);
    void Loading_Popup();
    void HideProgressDialog();

    void awake() override;
    void on_destroy() override;
};

class StartAPP_AdsManager : public Component {
  public:
    static inline StartAPP_AdsManager* instance = nullptr;
    std::string bannerID, interstitialID, videoID;
    std::string nativeBannerID_1, nativeBannerID_2, nativeBannerID_3, nativeBannerID_4;

    void Loading_Popup();
    void Wait_Show_Int_ADS();
    // Native and splash advertisements are never shown.
    void STAPP_Show_Splash_ADS() {}
    void STAPP_Show_FullScreen_ADS() {}
    void STAPP_Show_RewardVideo_ADS() {}
    void STAPP_Show_Banner_ADS() {}
    void STAPP_Hide_Banner_ADS() {}
    void Admob_Hide_Native_ADS() {}
    void initAdmob() {}
    void Admob_Show_Native_ADS_HomeScreen();
    void Admob_Show_Native_ADS_KiteSelect();
    void Admob_Show_Native_ADS_ReelSelect();
    void Admob_Show_Native_ADS_AllDialog();

    // How often the native operations asked whether the internet is reachable (tests).
    int native_requests = 0;

    void awake() override;
    void on_destroy() override;

  private:
    void query_reachability();
    Sequence wait_and_hide();
};

class Call_FB_ADS : public Component {
  public:
    void BT_Show_Banner_ADS();
    void BT_HideBanner_ADS();
    void BT_Show_Int_ADS();
    void BT_Show_Reward_ADS();
};

class Call_StartApp_NativeADS : public Component {
  public:
    void BT_STAPP_Show_Splash_ADS() {}
    void BT_STAPP_Show_FullScreen_ADS() {}
    void BT_Admob_Show_Native_ADS_HomeScreen() {}
    void BT_Admob_Show_Native_ADS_KiteSelect() {}
    void BT_Admob_Show_Native_ADS_ReelSelect() {}
    void BT_Admob_Show_Native_ADS_All_Dialog() {}
    void BT_Admob_Hide_Native_ADS() {}
};

// Builds the long-lived "ADS_MANAGER" object with the three controllers; a later copy destroys
// itself when the first still lives.
GameObject& build_ads_controllers(World& world);

}  // namespace manja::frontend
