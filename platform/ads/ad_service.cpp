/*
 * Runs each advert instance through a small cycle: a load starts a timer, end_frame turns it into
 * ready or not loaded, a show puts it on the shared overlay, and close ends it and fires the
 * events. Full-screen adverts and rewarded videos share load and show, and differ in pacing,
 * countdown and reward. One advert shows at a time, tracked by showing_. Time comes from
 * end_frame, so loads need both init and an attached world to finish.
 */
#include "platform/ads/ad_service.hpp"

#include <cctype>

#include "platform/ads/ad_overlay.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace manja::ads {

namespace {

AdService* g_current = nullptr;

const char* kind_name(AdKind kind) {
    switch (kind) {
        case AdKind::FullScreen:
            return "full-screen advert";
        case AdKind::RewardedVideo:
            return "rewarded video";
        case AdKind::Banner:
            return "banner";
    }
    return "advert";
}

// An empty placement becomes the kind's default, so show events carry a named purpose. An empty
// instance stays empty, as it has a meaning of its own.
AdRef make_ref(AdKind kind, std::string_view placement, std::string_view instance) {
    AdRef ref{kind, std::string(placement), std::string(instance)};
    if (ref.placement.empty()) {
        ref.placement = kind == AdKind::RewardedVideo ? kDefaultRewardedPlacement
                                                      : kDefaultInterstitialPlacement;
    }
    return ref;
}

}  // namespace

const char* ad_state_name(AdState state) {
    switch (state) {
        case AdState::NotLoaded:
            return "not loaded";
        case AdState::Loading:
            return "loading";
        case AdState::Ready:
            return "ready";
        case AdState::Showing:
            return "showing";
    }
    return "?";
}

AdService::AdService(AdSettings settings)
    : settings_(settings), random_(settings.seed), pacing_(settings.fullscreen_pacing_seconds) {}

AdService::~AdService() {
    if (g_current == this) g_current = nullptr;
}

AdService* AdService::current() {
    return g_current;
}

void AdService::attach(World& world) {
    world_ = &world;
    world.add_system(*this);
    g_current = this;
}

void AdService::detach(World& world) {
    world.remove_system(*this);
    // The watch callbacks are cleared first, because destroying the objects would otherwise call
    // back into a service that is letting go of them. An object already waiting for destruction is
    // not destroyed twice.
    for (GameObject* o : {overlay_ ? &overlay_->game_object() : nullptr, banner_}) {
        if (!o) continue;
        if (auto* watch = o->get_component<AdObjectWatch>()) watch->gone = nullptr;
        if (!o->destroy_pending()) world.destroy(*o);
    }
    overlay_ = nullptr;
    banner_ = nullptr;
    showing_ = nullptr;
    world_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

void AdService::set_settings(const AdSettings& settings) {
    // Reseeding restarts the sequence of fill draws, so it is done only when the seed changes; a
    // new pacing alone leaves the draws where they were.
    const bool reseed = settings.seed != settings_.seed;
    settings_ = settings;
    pacing_.set_interval(settings.fullscreen_pacing_seconds);
    if (reseed) random_.seed(settings.seed);
}

void AdService::init(std::string_view app_key) {
    // A repeated call still replaces the key, but does not start the service or its first load
    // again.
    app_key_ = app_key;
    if (initialised_) return;
    initialised_ = true;
    log::info("Ads: initialised");
    load_rewarded_video();
}

bool AdService::validate_integration() const {
    if (app_key_.size() != 8) return false;
    for (const char c : app_key_) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void AdService::load(AdKind kind, std::string_view instance) {
    if (!initialised_) return;
    ++load_requests_;
    auto& list = placements(kind);
    auto it = list.find(instance);
    if (it == list.end()) it = list.emplace(std::string(instance), Placement{}).first;
    Placement& p = it->second;
    if (p.state != AdState::NotLoaded) return;  // loading, ready or on screen already
    p.state = AdState::Loading;
    p.ready_in = settings_.load_seconds;
}

void AdService::load_interstitial(std::string_view instance) {
    load(AdKind::FullScreen, instance);
}

void AdService::load_rewarded_video(std::string_view instance) {
    load(AdKind::RewardedVideo, instance);
}

AdState AdService::state(AdKind kind, std::string_view instance) const {
    // Banners have no placement map, and placements() would hand back the rewarded videos for
    // them, so they are answered first.
    if (kind == AdKind::Banner) return banner_loaded_ ? AdState::Ready : AdState::NotLoaded;
    const auto& list = placements(kind);
    const auto it = list.find(instance);
    return it == list.end() ? AdState::NotLoaded : it->second.state;
}

bool AdService::is_interstitial_ready(std::string_view instance) const {
    return state(AdKind::FullScreen, instance) == AdState::Ready;
}

bool AdService::is_rewarded_video_available(std::string_view instance) const {
    return state(AdKind::RewardedVideo, instance) == AdState::Ready;
}

void AdService::show_interstitial(std::string_view placement, std::string_view instance) {
    show(AdKind::FullScreen, placement, instance);
}

void AdService::show_rewarded_video(std::string_view placement, std::string_view instance) {
    show(AdKind::RewardedVideo, placement, instance);
}

void AdService::show(AdKind kind, std::string_view placement, std::string_view instance) {
    AdRef ad = make_ref(kind, placement, instance);
    auto& list = placements(kind);
    const auto it = list.find(instance);
    // A show with no world attached, or while another advert is on screen, fails with the same
    // code as an advert that is not loaded.
    if (!world_ || showing_ || it == list.end() || it->second.state != AdState::Ready) {
        show_failed_.emit(ShowError{std::move(ad), kNoAdToShow,
                                    std::string("No ") + kind_name(kind) + " to show"});
        return;
    }
    if (kind == AdKind::FullScreen && is_interstitial_capped()) {
        // The advert stays loaded for the next show the pacing allows.
        show_failed_.emit(ShowError{std::move(ad), kPlacementCapped, "Placement is capped"});
        return;
    }
    Placement& p = it->second;
    // A forced failure uses the advert up, unlike a capped show, but it returns before
    // pacing_.shown, so the interval does not restart.
    if (settings_.fail_shows) {
        p.state = AdState::NotLoaded;
        show_failed_.emit(ShowError{std::move(ad), kShowFailed,
                                    std::string("The ") + kind_name(kind) + " could not be shown"});
        return;
    }
    ensure_objects();
    p.state = AdState::Showing;
    // The pointer stays valid while other instances are loaded, because adding to a std::map does
    // not move its elements.
    showing_ = &p;
    showing_ad_ = std::move(ad);
    if (kind == AdKind::FullScreen) pacing_.shown(now_);
    ++shows_;
    const bool rewarded = kind == AdKind::RewardedVideo;
    overlay_->begin(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT",
                    rewarded ? settings_.rewarded_seconds : settings_.fullscreen_seconds);
    overlay_->game_object().set_active(true);
}

double AdService::seconds_left() const {
    return showing_ && overlay_ ? overlay_->seconds_left() : 0;
}

// Before the countdown ends this changes nothing and returns false. After it, the advert is moved
// out and the state cleared before any event fires, so a listener can start another show without
// overwriting the advert being reported. A rewarded video is put back to loading first, then
// rewarded fires, then closed.
bool AdService::close() {
    if (!showing_ || !overlay_ || !overlay_->can_close()) return false;
    const AdRef ad = std::move(showing_ad_);
    showing_ad_ = {};
    showing_->state = AdState::NotLoaded;
    showing_ = nullptr;
    overlay_->game_object().set_active(false);
    if (ad.kind == AdKind::RewardedVideo) {
        // The service keeps rewarded videos loaded by itself.
        load(ad.kind, ad.instance);
        rewarded_.emit(ad);
    }
    closed_.emit(ad);
    return true;
}

void AdService::click() {
    if (showing_) {
        clicked_.emit(showing_ad_);
    } else if (banner_shown()) {
        clicked_.emit(AdRef{AdKind::Banner, "Banner", {}});
    }
}

void AdService::load_banner() {
    if (!initialised_) return;
    banner_loaded_ = true;
}

void AdService::display_banner() {
    if (!banner_loaded_ || !world_) return;
    banner_wanted_ = true;
    ensure_objects();
    banner_->set_active(true);
}

void AdService::hide_banner() {
    banner_wanted_ = false;
    if (banner_) banner_->set_active(false);
}

bool AdService::banner_shown() const {
    return banner_ && banner_wanted_ && banner_->active_self();
}

// Builds whichever object is missing. The builders must put an AdObjectWatch on each, as the
// lookup is used unchecked; its callback nulls the pointer when the object is destroyed, so a
// later call builds a new one.
void AdService::ensure_objects() {
    if (!world_) return;
    if (!overlay_) {
        overlay_ = &build_ad_overlay(
            *world_, [this] { close(); }, [this] { click(); });
        overlay_->game_object().get_component<AdObjectWatch>()->gone = [this] {
            overlay_ = nullptr;
            showing_ = nullptr;
        };
    }
    if (!banner_) {
        banner_ = &build_ad_banner(*world_, [this] { click(); });
        banner_->get_component<AdObjectWatch>()->gone = [this] { banner_ = nullptr; };
    }
}

void AdService::end_frame(World& world) {
    const double dt = world.unscaled_delta_time();
    now_ += dt;
    if (showing_ && overlay_) overlay_->tick(dt);
    if (paused_) return;
    for (AdKind kind : {AdKind::FullScreen, AdKind::RewardedVideo}) {
        for (auto& [name, p] : placements(kind)) {
            if (p.state != AdState::Loading) continue;
            // With load_seconds 1.5 and frames of 0.5, ready_in goes 1.0, 0.5, 0 and the load ends
            // on the third frame.
            p.ready_in -= dt;
            if (p.ready_in > 0) continue;
            std::uniform_real_distribution<float> draw(0.0f, 1.0f);
            // At a rate of 1 or more no number is drawn, so the random sequence does not advance.
            // At 0.4 a draw of 0.3 fills and one of 0.7 does not.
            const bool filled = settings_.fill_rate >= 1 || draw(random_) < settings_.fill_rate;
            p.state = filled ? AdState::Ready : AdState::NotLoaded;
            if (!filled) log::info(std::string("Ads: no fill for the ") + kind_name(kind));
        }
    }
    // Rewarded videos that found no fill are tried again, as the service does.
    if (initialised_ && state(AdKind::RewardedVideo) == AdState::NotLoaded && !showing_ &&
        settings_.fill_rate > 0) {
        // Retries the empty instance alone; other instances wait for the game to ask. A zero fill
        // rate is excluded above, as it would load and miss without end.
        load(AdKind::RewardedVideo, {});
    }
}

// Each operation looks the service up when it is called, so it does nothing while none is attached
// and registering may come before attach.
void register_ad_bindings() {
    Registry& r = Registry::global();
    r.static_operation("AdService.close", std::function<void()>([] {
                           if (auto* s = AdService::current()) s->close();
                       }));
    r.static_operation("AdService.click", std::function<void()>([] {
                           if (auto* s = AdService::current()) s->click();
                       }));
    r.static_operation(
        "AdService.set_fill_rate", +[](float rate) {
            if (auto* s = AdService::current()) s->set_fill_rate(rate);
        });
    r.static_operation(
        "AdService.set_fail_shows", +[](bool fail) {
            if (auto* s = AdService::current()) s->set_fail_shows(fail);
        });
    r.static_operation(
        "AdService.set_fullscreen_pacing", +[](float seconds) {
            // Goes through set_settings because AdPacing keeps its own copy of the interval;
            // changing settings_ alone would not reach it.
            if (auto* s = AdService::current()) {
                AdSettings settings = s->settings();
                settings.fullscreen_pacing_seconds = seconds;
                s->set_settings(settings);
            }
        });
}

}  // namespace manja::ads
