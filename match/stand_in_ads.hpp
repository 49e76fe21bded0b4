#pragma once
// The default advertising service until the real one is wired: it shows nothing, remembers what
// was asked, and answers a rewarded video with "rewarded" after a short real-time delay, or with
// "failed" when told to, to the placement that asked. It lives on its own long-lived object; the
// first one wins and offers itself as the world's AdRequests when none is provided.

#include <string>
#include <vector>

#include "match/ad_requests.hpp"
#include "platform/core/component.hpp"

namespace manja::match {

class StandInAds : public Component, public AdRequests {
  public:
    static inline StandInAds* instance = nullptr;

    // Real seconds a rewarded video "plays" before it reports.
    double reward_delay = 0.5;
    // When set, rewarded videos report "failed" instead of "rewarded".
    bool fail_rewarded = false;
    // When cleared, no rewarded video is ready ("Video Ad Not Available").
    bool rewarded_ready = true;

    // What was asked, in order (read by tests and the driver).
    std::vector<int> interstitials;
    bool banner_showing = false;
    bool native_showing = false;
    int rewarded_requests = 0;
    std::vector<std::string> rewarded_placements;

    void show_interstitial(int placement) override;
    void show_banner() override { banner_showing = true; }
    void hide_banner() override { banner_showing = false; }
    void show_native() override { native_showing = true; }
    void hide_native() override { native_showing = false; }
    void hide_progress_dialog() override {}
    bool is_rewarded_video_ready() const override { return rewarded_ready; }
    void show_rewarded_video(std::string_view placement, RewardedVideoEvents events) override;

    void awake() override;
    void on_destroy() override;

  private:
    Sequence play_video(RewardedVideoEvents events);
    bool provided_ = false;
};

// Finds the world's advertising service, creating the stand-in on a kept "ADS" object when
// there is none.
AdRequests& ad_requests(World& world);

}  // namespace manja::match
