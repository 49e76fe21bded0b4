/*
 * Carries the game's advert requests to the advertising service and brings the service's answers
 * back to whoever asked. The first IronSourceAdsController to wake registers itself as the play
 * scene's AdRequests; on its first enable it initialises the service, subscribes to its signals
 * and starts a loop that keeps a full-screen advert loaded. Full-screen requests pass readiness,
 * home-screen and pacing checks before a short pop-up and the show. A play-scene video leaves its
 * callbacks in pending_, which the service's signals later match by placement.
 * GoogleMobileAdsDemoScript and Call_FB_ADS reach that controller through its static instance
 * pointer.
 */
#include "frontend/ads_controllers.hpp"

#include <cmath>
#include <utility>

#include "frontend/home_screen.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "state/loading_script.hpp"

namespace manja::frontend {

namespace {

constexpr const char* kLoadingText = "ads loading...";

// Null when no device is registered; callers then skip the dialog or toast.
device::Device* device_of(const World& w) {
    return w.services().find<device::Device>();
}

// A missing device counts as offline.
bool internet_reachable(const World& w) {
    const auto* d = device_of(w);
    return d && device::reachable(d->internet_reachability());
}

// The placement of a full-screen request by the game's id (1 home start, 3 pause...).
std::string interstitial_placement(int id) {
    // For example, 3 gives "Interstitial_3". Direct and forwarded requests both build the name
    // here, so the service sees the same placement either way.
    return "Interstitial_" + std::to_string(id);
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
    // A later copy stops here, before it could replace the first controller as the registered
    // AdRequests.
    if (!world().claim_single_instance(instance, *this)) return;
    // The play scene asks for its adverts through this controller.
    world().services().provide<match::AdRequests>(this);
    // Tells on_destroy that this instance made a registration it may have to withdraw.
    provided_ = true;
}

void IronSourceAdsController::on_enable() {
    // Enabling again must not subscribe a second time or start a second reload loop, and a copy
    // that lost the claim must do neither.
    if (enabled_once_ || instance != this) return;
    enabled_once_ = true;
    ads::AdService* s = service();
    if (!s) {
        log::warning("Ads: no advertising service");
        return;
    }
    s->init(appKey);
    if (!s->validate_integration()) log::warning("Ads: integration check failed");
    // The ids below mean something only to this service, so on_destroy compares it with the one
    // registered then.
    subscribed_ = s;
    rewarded_id_ = s->rewarded().subscribe([this](const ads::AdRef& ad) { on_rewarded(ad); });
    failed_id_ = s->show_failed().subscribe([this](const ads::ShowError& e) { on_show_failed(e); });
    clicked_id_ = s->clicked().subscribe([this](const ads::AdRef& ad) { on_clicked(ad); });
    scene_id_ = world().scenes().scene_loaded().subscribe([this](const std::string& name) {
        if (name == state::Loading_Script::kHome) home_screen_shown();
    });
    // Loads the first advert at once, because reload() waits ten seconds before its first check.
    s->load_interstitial();
    start_sequence(reload());
}

void IronSourceAdsController::start() {
    // Built with the home scene, whose screen is up by the first frame.
    if (instance == this && HomeScreen::instance) home_screen_shown();
}

void IronSourceAdsController::home_screen_shown() {
    // Counts only the first sighting, whether it comes from the scene signal or from start(), so
    // returning home later does not begin the pacing wait again.
    if (home_seen_) return;
    home_seen_ = true;
    // The first full-screen advert waits a pacing interval from here.
    if (auto* s = service()) s->start_fullscreen_pacing();
}

void IronSourceAdsController::on_destroy() {
    // The stored pointer is used only while the registered service is still the same one; a
    // service withdrawn or replaced in the meantime is not touched.
    if (subscribed_ && subscribed_ == service()) {
        subscribed_->rewarded().unsubscribe(rewarded_id_);
        subscribed_->show_failed().unsubscribe(failed_id_);
        subscribed_->clicked().unsubscribe(clicked_id_);
    }
    // Zero means on_enable never got as far as subscribing.
    if (scene_id_) world().scenes().scene_loaded().unsubscribe(scene_id_);
    subscribed_ = nullptr;
    // Withdraws only its own registration; if another provider has taken over since, that one
    // stays.
    if (provided_ && world().services().find<match::AdRequests>() == this) {
        world().services().provide<match::AdRequests>(nullptr);
    }
    if (instance == this) instance = nullptr;
}

void IronSourceAdsController::on_application_pause(bool paused) {
    if (instance != this) return;
    if (auto* s = service()) s->on_application_pause(paused);
}

// Endless loop, checked every ten real seconds: it asks for a load only when online and no advert
// is ready.
Sequence IronSourceAdsController::reload() {
    while (true) {
        co_await wait_real_seconds(10);
        ads::AdService* s = service();
        if (s && internet_reachable(world()) && !s->is_interstitial_ready()) s->load_interstitial();
    }
}

// The placement is taken by value because the sequence goes on after its caller has returned; a
// view would dangle across the wait.
Sequence IronSourceAdsController::show_fullscreen(std::string placement) {
    // Up while the sequence lives, even when it is stopped half-way.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(show_running_);
    // Loading_Popup also schedules its own hide after 1.0, so the explicit hide below may find the
    // dialog already gone.
    Loading_Popup();
    co_await wait_real_seconds(1.5);
    HideProgressDialog();
    // Service and readiness are looked up again, since either may have changed during the wait. If
    // the advert is no longer ready, a new load starts and this request ends without a show.
    if (ads::AdService* s = service()) {
        if (s->is_interstitial_ready()) {
            s->show_interstitial(placement);
        } else {
            s->load_interstitial();
        }
    }
}

void IronSourceAdsController::ShowInterstitial() {
    show_interstitial_for(ads::kDefaultInterstitialPlacement);
}

// A request that fails a check is dropped, not queued; the caller has to ask again.
void IronSourceAdsController::show_interstitial_for(std::string_view placement) {
    ads::AdService* s = service();
    if (!s) return;
    // Tested first, so that even a request the later checks would turn down gets an advert
    // loading.
    if (!s->is_interstitial_ready()) {
        s->load_interstitial();
        return;
    }
    if (!home_seen_) {
        log::info("Full-screen advert " + std::string(placement) +
                  " skipped: before the home screen");
        return;
    }
    if (s->is_interstitial_capped()) {
        // Rounded up, so 12.2 seconds left is logged as 13 and a short remainder never reads as 0.
        const auto wait = static_cast<long>(std::ceil(s->interstitial_capped_for()));
        log::info("Full-screen advert " + std::string(placement) + " skipped: paced, next in " +
                  std::to_string(wait) + " s");
        return;
    }
    // A second request while the first one's pop-up is up is the same advert.
    if (show_running_) return;
    start_sequence(show_fullscreen(std::string(placement)));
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

// Leaves pending_ alone: the reward for this placement reaches the home screen through the second
// branch of on_rewarded.
void IronSourceAdsController::ShowRewardedVideo() {
    if (!internet_reachable(world())) {
        ShowAndroidToastMessage("Connect to internet");
        return;
    }
    ads::AdService* s = service();
    if (s && s->is_rewarded_video_available()) {
        s->show_rewarded_video(kHomeRewardPlacement);
    } else {
        ShowAndroidToastMessage("Video Ad Not Available");
    }
}

// Asks the service alone. show_rewarded_video also needs a connection, so a true answer here can
// still end in the failed callback.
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
        s->show_interstitial(ads::kDefaultInterstitialPlacement, INTERSTITIAL_INSTANCE_ID);
    }
}

void IronSourceAdsController::LoadDemandOnlyRewardedVideo() {
    if (auto* s = service()) s->load_rewarded_video(REWARDED_INSTANCE_ID);
}

void IronSourceAdsController::ShowDemandOnlyRewardedVideo() {
    ads::AdService* s = service();
    if (s && s->is_rewarded_video_available(REWARDED_INSTANCE_ID)) {
        s->show_rewarded_video(kHomeRewardPlacement, REWARDED_INSTANCE_ID);
    } else {
        log::info("Demand-only rewarded video " + REWARDED_INSTANCE_ID + " is not available");
    }
}

void IronSourceAdsController::Loading_Popup() {
    if (auto* d = device()) d->show_progress_dialog(kLoadingText);
    // The pop-up takes itself down, so a caller need not pair it with a hide.
    invoke([this] { HideProgressDialog(); }, 1.0);
}

void IronSourceAdsController::HideProgressDialog() {
    if (auto* d = device()) d->hide_progress_dialog();
}

void IronSourceAdsController::ShowAndroidToastMessage(const std::string& message) {
    if (auto* d = device()) d->show_toast(message);
}

// Both routes end in show_interstitial_for with the same placement; going through the other script
// also records the id in its Current_ADS_ID.
void IronSourceAdsController::show_interstitial(int placement) {
    if (GoogleMobileAdsDemoScript::instance) {
        GoogleMobileAdsDemoScript::instance->ShowInterstitial(placement);
    } else {
        show_interstitial_for(interstitial_placement(placement));
    }
}

void IronSourceAdsController::show_rewarded_video(std::string_view placement,
                                                  match::RewardedVideoEvents events) {
    ads::AdService* s = service();
    const bool ready = s && internet_reachable(world()) && s->is_rewarded_video_available();
    if (!ready) {
        ShowRewardedVideo();  // the toast says why
        // Called before this method returns, so the caller must be ready for its failed callback
        // during the request itself.
        if (events.failed) events.failed(ads::kNoAdToShow, "Video Ad Not Available");
        return;
    }
    // Stored before the show, so a signal raised during that call already finds it. There is one
    // slot: a new request replaces an unanswered one, whose callbacks are then dropped.
    pending_ = PendingVideo{std::string(placement), std::move(events)};
    s->show_rewarded_video(placement);
}

void IronSourceAdsController::on_rewarded(const ads::AdRef& ad) {
    if (ad.kind != ads::AdKind::RewardedVideo) return;
    log::info("Rewarded video rewarded: " + ad.placement);
    // Each video pays the purpose it was shown for, and nothing else.
    if (pending_ && pending_->placement == ad.placement) {
        // Moved out and cleared before the callback runs, so the callback can request another
        // video without its new entry being wiped, and a repeated signal cannot call it twice.
        auto video = std::move(*pending_);
        pending_.reset();
        if (video.events.rewarded) video.events.rewarded();
    } else if (ad.placement == kHomeRewardPlacement) {
        if (HomeScreen::instance) HomeScreen::instance->FB_Reward_Call();
    } else {
        log::warning("Rewarded video " + ad.placement + ": nothing waits for its reward");
    }
}

void IronSourceAdsController::on_show_failed(const ads::ShowError& error) {
    const std::string what =
        error.ad.kind == ads::AdKind::RewardedVideo ? "Rewarded video" : "Full-screen advert";
    const std::string line = what + " show failed: " + std::to_string(error.code) + " " +
                             error.description + " (" + error.ad.placement + ")";
    // Reaching a placement's cap is an expected outcome, so it is logged as information rather
    // than a warning.
    if (error.code == ads::kPlacementCapped) {
        log::info(line);
    } else {
        log::warning(line);
    }
    // Full-screen requests keep no callbacks, so for them the log line is the whole response.
    if (error.ad.kind != ads::AdKind::RewardedVideo) return;
    if (pending_ && pending_->placement == error.ad.placement) {
        // Same order as in on_rewarded: the slot is emptied first, so the failed callback may ask
        // again at once.
        auto video = std::move(*pending_);
        pending_.reset();
        if (video.events.failed) video.events.failed(error.code, error.description);
    }
}

void IronSourceAdsController::on_clicked(const ads::AdRef& ad) {
    if (ad.kind != ads::AdKind::RewardedVideo) return;
    log::info("Rewarded video clicked: " + ad.placement);
    // A click does not end the video, so pending_ stays in place for the reward or failure. A
    // click arriving after either finds no entry and is only logged.
    if (pending_ && pending_->placement == ad.placement && pending_->events.clicked) {
        pending_->events.clicked(ad.placement);
    }
}

// GoogleMobileAdsDemoScript ----------------------------------------------------------------

void GoogleMobileAdsDemoScript::awake() {
    world().claim_single_instance(instance, *this);
}

void GoogleMobileAdsDemoScript::on_destroy() {
    // A copy being destroyed must not clear the pointer to the instance that won the claim.
    if (instance == this) instance = nullptr;
}

// Keeps and logs the id even when no IronSourceAdsController exists; the request then goes no
// further.
void GoogleMobileAdsDemoScript::ShowInterstitial(int val) {
    Current_ADS_ID = val;
    log::info("Current_ADS_ID : " + std::to_string(val));
    if (auto* c = IronSourceAdsController::instance)
        c->show_interstitial_for(interstitial_placement(val));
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
            // Looks the device up again when the timer fires instead of keeping the earlier
            // pointer, which may be out of date by then.
            if (auto* d = device_of(world())) d->hide_progress_dialog();
        },
        1.0);
}

void StartAPP_AdsManager::Wait_Show_Int_ADS() {
    start_sequence(wait_and_hide());
}

// Only the progress dialog appears, for 1.5 real seconds; no advert is requested.
Sequence StartAPP_AdsManager::wait_and_hide() {
    if (auto* d = device_of(world())) d->show_progress_dialog(kLoadingText);
    co_await wait_real_seconds(1.5);
    if (auto* d = device_of(world())) d->hide_progress_dialog();
}

// The answer is discarded, so the counter is the only result kept from a native request.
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
    // Here and in the other handlers, a press without a live controller does nothing.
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

// The returned object can be a duplicate on its way out, so reach the live controllers through
// their instance pointers rather than through this reference.
GameObject& build_ads_controllers(World& world) {
    GameObject& o = world.create("ADS_MANAGER");
    o.add_component<IronSourceAdsController>();
    o.add_component<GoogleMobileAdsDemoScript>();
    o.add_component<StartAPP_AdsManager>();
    return o;
}

}  // namespace manja::frontend
