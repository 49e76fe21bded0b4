#include "frontend/ads_controllers.hpp"

#include <utility>

#include "frontend/home_screen.hpp"
#include "match/playarea.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"

namespace manja::frontend {

namespace {

constexpr const char* kLoadingText = "ads loading...";

device::Device* device_of(const World& w) {
    return w.services().find<device::Device>();
}

bool internet_reachable(const World& w) {
    const auto* d = device_of(w);
    return d && device::reachable(d->internet_reachability());
}

}  // namespace

// IronSourceAdsController ------------------------------------------------------------------

ads::AdService* IronSourceAdsController::service() const {
    return world().services().find<ads::AdService>();
}

device::Device* IronSourceAdsController::device() const {
    return device_of(world());
}

void IronSourceAdsController::awake() {
    if (!world().claim_single_instance(instance, *this)) return;
    // The play scene asks for its adverts through this controller.
    world().services().provide<match::AdRequests>(this);
    provided_ = true;
}

void IronSourceAdsController::on_enable() {
    if (enabled_once_ || instance != this) return;
    enabled_once_ = true;
    ads::AdService* s = service();
    if (!s) {
        log::warning("Ads: no advertising service");
        return;
    }
    s->init(appKey);
    if (!s->validate_integration()) log::warning("Ads: integration check failed");
    subscribed_ = s;
    rewarded_id_ = s->rewarded().subscribe([this](const std::string& r) { on_rewarded(r); });
    failed_id_ = s->show_failed().subscribe(
        [this](const ads::ShowError& e) { on_show_failed(e.code, e.description); });
    clicked_id_ = s->clicked().subscribe([this](const std::string& r) { on_clicked(r); });
    s->load_interstitial();
    start_sequence(reload());
}

void IronSourceAdsController::on_destroy() {
    if (subscribed_ && subscribed_ == service()) {
        subscribed_->rewarded().unsubscribe(rewarded_id_);
        subscribed_->show_failed().unsubscribe(failed_id_);
        subscribed_->clicked().unsubscribe(clicked_id_);
    }
    subscribed_ = nullptr;
    if (provided_ && world().services().find<match::AdRequests>() == this) {
        world().services().provide<match::AdRequests>(nullptr);
    }
    if (instance == this) instance = nullptr;
}

void IronSourceAdsController::on_application_pause(bool paused) {
    if (instance != this) return;
    if (auto* s = service()) s->on_application_pause(paused);
}

Sequence IronSourceAdsController::reload() {
    while (true) {
        co_await wait_real_seconds(10);
        ads::AdService* s = service();
        if (s && internet_reachable(world()) && !s->is_interstitial_ready()) s->load_interstitial();
    }
}

Sequence IronSourceAdsController::show_fullscreen() {
    Loading_Popup();
    co_await wait_real_seconds(1.5);
    HideProgressDialog();
    if (ads::AdService* s = service()) {
        if (s->is_interstitial_ready()) {
            s->show_interstitial();
        } else {
            s->load_interstitial();
        }
    }
}

void IronSourceAdsController::ShowInterstitial() {
    ads::AdService* s = service();
    if (!s) return;
    if (s->is_interstitial_ready()) {
        start_sequence(show_fullscreen());
    } else {
        s->load_interstitial();
    }
}

void IronSourceAdsController::LoadInterstitial() {
    if (auto* s = service()) s->load_interstitial();
}

void IronSourceAdsController::Show_Banner_ADS() {
    if (auto* s = service()) {
        s->load_banner();
        s->display_banner();
    }
}

void IronSourceAdsController::HideBanner_ADS() {
    if (auto* s = service()) s->hide_banner();
}

void IronSourceAdsController::ShowRewardedVideo() {
    if (!internet_reachable(world())) {
        ShowAndroidToastMessage("Connect to internet");
        return;
    }
    ads::AdService* s = service();
    if (s && s->is_rewarded_video_available()) {
        s->show_rewarded_video();
    } else {
        ShowAndroidToastMessage("Video Ad Not Available");
    }
}

bool IronSourceAdsController::IsRewardVideoAvailable() const {
    const ads::AdService* s = service();
    return s && s->is_rewarded_video_available();
}

void IronSourceAdsController::LoadDemandOnlyInterstitial() {
    if (auto* s = service()) s->load_interstitial(INTERSTITIAL_INSTANCE_ID);
}

void IronSourceAdsController::ShowDemandOnlyInterstitial() {
    ads::AdService* s = service();
    if (s && s->is_interstitial_ready(INTERSTITIAL_INSTANCE_ID)) {
        s->show_interstitial(INTERSTITIAL_INSTANCE_ID);
    }
}

void IronSourceAdsController::LoadDemandOnlyRewardedVideo() {
    if (auto* s = service()) s->load_rewarded_video(REWARDED_INSTANCE_ID);
}

void IronSourceAdsController::ShowDemandOnlyRewardedVideo() {
    ads::AdService* s = service();
    if (s && s->is_rewarded_video_available(REWARDED_INSTANCE_ID)) {
        s->show_rewarded_video(REWARDED_INSTANCE_ID);
    } else {
        log::info("Demand-only rewarded video " + REWARDED_INSTANCE_ID + " is not available");
    }
}

void IronSourceAdsController::Loading_Popup() {
    if (auto* d = device()) d->show_progress_dialog(kLoadingText);
    invoke([this] { HideProgressDialog(); }, 1.0);
}

void IronSourceAdsController::HideProgressDialog() {
    if (auto* d = device()) d->hide_progress_dialog();
}

void IronSourceAdsController::ShowAndroidToastMessage(const std::string& message) {
    if (auto* d = device()) d->show_toast(message);
}

void IronSourceAdsController::show_interstitial(int placement) {
    if (GoogleMobileAdsDemoScript::instance) {
        GoogleMobileAdsDemoScript::instance->ShowInterstitial(placement);
    } else {
        ShowInterstitial();
    }
}

void IronSourceAdsController::show_rewarded_video(match::RewardedVideoEvents events) {
    ads::AdService* s = service();
    const bool ready = s && internet_reachable(world()) && s->is_rewarded_video_available();
    if (!ready) {
        ShowRewardedVideo();  // the toast says why
        if (events.failed) events.failed(ads::kNoAdToShow, "Video Ad Not Available");
        return;
    }
    pending_ = std::move(events);
    s->show_rewarded_video();
}

void IronSourceAdsController::on_rewarded(const std::string& reward) {
    log::info("Rewarded video rewarded: " + reward);
    if (HomeScreen::instance) HomeScreen::instance->FB_Reward_Call();
    if (pending_) {
        auto events = std::move(*pending_);
        pending_.reset();
        if (events.rewarded) events.rewarded();
    } else if (match::Playarea::Instance) {
        match::Playarea::Instance->Video_Done_To_Life_Increase();
    }
}

void IronSourceAdsController::on_show_failed(int code, const std::string& description) {
    log::warning("Rewarded video show failed: " + std::to_string(code) + " " + description);
    if (pending_) {
        auto events = std::move(*pending_);
        pending_.reset();
        if (events.failed) events.failed(code, description);
    }
}

void IronSourceAdsController::on_clicked(const std::string& reward) {
    log::info("Rewarded video clicked: " + reward);
    if (pending_ && pending_->clicked) pending_->clicked(reward);
}

// GoogleMobileAdsDemoScript ----------------------------------------------------------------

void GoogleMobileAdsDemoScript::awake() {
    world().claim_single_instance(instance, *this);
}

void GoogleMobileAdsDemoScript::on_destroy() {
    if (instance == this) instance = nullptr;
}

void GoogleMobileAdsDemoScript::ShowInterstitial(int val) {
    Current_ADS_ID = val;
    log::info("Current_ADS_ID : " + std::to_string(val));
    if (IronSourceAdsController::instance) IronSourceAdsController::instance->ShowInterstitial();
}

void GoogleMobileAdsDemoScript::Loading_Popup() {
    invoke([this] { HideProgressDialog(); }, 1.0);
}

void GoogleMobileAdsDemoScript::HideProgressDialog() {
    if (auto* d = device_of(world())) d->hide_progress_dialog();
}

// StartAPP_AdsManager ----------------------------------------------------------------------

void StartAPP_AdsManager::awake() {
    world().claim_single_instance(instance, *this);
}

void StartAPP_AdsManager::on_destroy() {
    if (instance == this) instance = nullptr;
}

void StartAPP_AdsManager::Loading_Popup() {
    if (auto* d = device_of(world())) d->show_progress_dialog(kLoadingText);
    invoke(
        [this] {
            if (auto* d = device_of(world())) d->hide_progress_dialog();
        },
        1.0);
}

void StartAPP_AdsManager::Wait_Show_Int_ADS() {
    start_sequence(wait_and_hide());
}

Sequence StartAPP_AdsManager::wait_and_hide() {
    if (auto* d = device_of(world())) d->show_progress_dialog(kLoadingText);
    co_await wait_real_seconds(1.5);
    if (auto* d = device_of(world())) d->hide_progress_dialog();
}

void StartAPP_AdsManager::query_reachability() {
    ++native_requests;
    (void)internet_reachable(world());
}

void StartAPP_AdsManager::Admob_Show_Native_ADS_HomeScreen() {
    query_reachability();
}
void StartAPP_AdsManager::Admob_Show_Native_ADS_KiteSelect() {
    query_reachability();
}
void StartAPP_AdsManager::Admob_Show_Native_ADS_ReelSelect() {
    query_reachability();
}
void StartAPP_AdsManager::Admob_Show_Native_ADS_AllDialog() {
    query_reachability();
}

// Button holders ---------------------------------------------------------------------------

void Call_FB_ADS::BT_Show_Banner_ADS() {
    if (auto* c = IronSourceAdsController::instance) c->Show_Banner_ADS();
}
void Call_FB_ADS::BT_HideBanner_ADS() {
    if (auto* c = IronSourceAdsController::instance) c->HideBanner_ADS();
}
void Call_FB_ADS::BT_Show_Int_ADS() {
    if (auto* c = IronSourceAdsController::instance) c->ShowInterstitial();
}
void Call_FB_ADS::BT_Show_Reward_ADS() {
    if (auto* c = IronSourceAdsController::instance) c->ShowRewardedVideo();
}

GameObject& build_ads_controllers(World& world) {
    GameObject& o = world.create("ADS_MANAGER");
    o.add_component<IronSourceAdsController>();
    o.add_component<GoogleMobileAdsDemoScript>();
    o.add_component<StartAPP_AdsManager>();
    return o;
}

}  // namespace manja::frontend
