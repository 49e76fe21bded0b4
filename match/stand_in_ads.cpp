/*
 * Stands in for an advertising service by recording requests and answering rewarded videos after a
 * delay. Callers go through ad_requests, which returns the registered service or creates this one.
 * Waking claims the single instance and registers it only if no other service is there;
 * destruction undoes just what this object set up.
 */
#include "match/stand_in_ads.hpp"

#include <string>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"

namespace manja::match {

void StandInAds::awake() {
    if (!world().claim_single_instance(instance, *this)) return;
    if (!world().services().find<AdRequests>()) {
        world().services().provide<AdRequests>(this);
        provided_ = true;
    }
}

void StandInAds::on_destroy() {
    if (instance == this) instance = nullptr;
    // Another service may have been provided since; only a registration that still points here is
    // withdrawn.
    if (provided_ && world().services().find<AdRequests>() == this) {
        world().services().provide<AdRequests>(nullptr);
    }
}

void StandInAds::show_interstitial(int placement) {
    interstitials.push_back(placement);
    log::info("Current_ADS_ID : " + std::to_string(placement));
}

void StandInAds::show_rewarded_video(std::string_view placement, RewardedVideoEvents events) {
    ++rewarded_requests;
    rewarded_placements.emplace_back(placement);
    auto* device = world().services().find<device::Device>();
    // Without a device service the connection counts as present. This return and the one for an
    // unready video call none of the events, though the request is already recorded.
    if (device && !device::reachable(device->internet_reachability())) {
        device->show_toast("Connect to internet");
        return;
    }
    if (!rewarded_ready) {
        if (device) device->show_toast("Video Ad Not Available");
        return;
    }
    // Moving the events into the sequence keeps the callbacks alive during the delay, after this
    // call has returned.
    start_sequence(play_video(std::move(events)));
}

Sequence StandInAds::play_video(RewardedVideoEvents events) {
    co_await wait_real_seconds(reward_delay);
    if (fail_rewarded) {
        log::warning("rewarded video failed: 1 no video to show");
        if (events.failed) events.failed(1, "no video to show");
        co_return;
    }
    if (events.rewarded) events.rewarded();
}

AdRequests& ad_requests(World& world) {
    if (auto* ads = world.services().find<AdRequests>()) return *ads;
    GameObject& o = world.create("ADS");
    auto& ads = o.add_component<StandInAds>();
    // If another object already holds the instance, that one is handed out, not the component just
    // added.
    if (StandInAds::instance && StandInAds::instance != &ads) return *StandInAds::instance;
    return ads;
}

}  // namespace manja::match
