#pragma once
// The game's advertising controllers: IronSourceAdsController talks to the advertising service
// and is the play scene's AdRequests; GoogleMobileAdsDemoScript forwards full-screen requests to
// it; StartAPP_AdsManager keeps the native and splash operations, which show nothing; the two
// button holders forward their buttons. Each controller lives on a long-lived object and the
// first instance wins.

#include <optional>
#include <string>

#include "match/ad_requests.hpp"
#include "platform/core/component.hpp"
#include "platform/core/signal.hpp"

namespace manja::ads {
class AdService;
}
namespace manja::device {
class Device;
}

namespace manja::frontend {

// The advertising service's application key (8 hexadecimal digits).
inline constexpr const char* kAdsAppKey = "6d616e6a";

class IronSourceAdsController : public Component, public match::AdRequests {
  public:
    static inline IronSourceAdsController* instance = nullptr;
    static inline std::string INTERSTITIAL_INSTANCE_ID = "0";
    static inline std::string REWARDED_INSTANCE_ID = "0";

    std::string appKey = kAdsAppKey;

    void ShowInterstitial();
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
    void show_rewarded_video(match::RewardedVideoEvents events) override;

    void awake() override;
    void on_enable() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;

  private:
    ads::AdService* service() const;
    device::Device* device() const;
    void on_rewarded(const std::string& reward);
    void on_show_failed(int code, const std::string& description);
    void on_clicked(const std::string& reward);
    Sequence reload();
    Sequence show_fullscreen();

    bool enabled_once_ = false;
    bool provided_ = false;
    ads::AdService* subscribed_ = nullptr;
    SubscriptionId rewarded_id_ = 0, failed_id_ = 0, clicked_id_ = 0;
    // The play scene's events for the rewarded video it asked for, until it ends.
    std::optional<match::RewardedVideoEvents> pending_;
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
