#pragma once
// What the play scene asks of the advertising service: full-screen adverts by placement id, the
// bottom banner, the native advert of dialogs, the progress pop-up and rewarded videos that
// report rewarded, failed or clicked. The scene finds it as a service; the home screen's
// advertising controller is one implementation, StandInAds (stand_in_ads.hpp) the default.

#include <functional>
#include <string>
#include <string_view>

namespace manja::match {

// The rewarded-video placement of the play area's "one more kite": its reward is the revive.
inline constexpr const char* kRevivePlacement = "Revive";

struct RewardedVideoEvents {
    std::function<void()> rewarded;
    std::function<void(int code, const std::string& description)> failed;
    std::function<void(const std::string& reward_name)> clicked;
};

class AdRequests {
  public:
    virtual ~AdRequests() = default;

    // A full-screen advert between screens; `placement` says which screen asks (2 quick-mode
    // start, 3 pause, 5 level end, 6 level info).
    virtual void show_interstitial(int placement) = 0;
    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    virtual void show_native() = 0;
    virtual void hide_native() = 0;
    virtual void hide_progress_dialog() = 0;

    virtual bool is_rewarded_video_ready() const = 0;
    // Plays a rewarded video for `placement`; exactly one of the events' `rewarded` or `failed`
    // follows, `clicked` may come before it. The events answer this video only: a video shown
    // for another placement never fires them.
    virtual void show_rewarded_video(std::string_view placement, RewardedVideoEvents events) = 0;
};

}  // namespace manja::match
