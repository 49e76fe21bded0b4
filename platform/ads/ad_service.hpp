#pragma once
// The advertising service the game talks to: a local stand-in for an ad mediation service. It
// loads full-screen adverts and rewarded videos (each load fills or not by the settings), shows
// them as full-screen overlays with a countdown and a close control, shows a bottom banner, and
// reports the rewarded, show-failed, clicked and closed events. Every event names the advert it
// concerns: its kind, the placement the game showed it for and the instance it came from (the
// empty instance is the mediated one, others are demand-only instances). Full-screen adverts are
// paced (ad_pacing.hpp); rewarded videos show whenever one is ready.

#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/ads/ad_pacing.hpp"
#include "platform/ads/ad_settings.hpp"
#include "platform/core/signal.hpp"
#include "platform/core/system.hpp"

namespace manja {
class GameObject;
}

namespace manja::ads {

class AdOverlay;

enum class AdKind { FullScreen, RewardedVideo, Banner };

// The advert an event is about. `placement` is what the game showed it for, so a reward goes
// to the purpose that asked for it; an empty placement shows as the kind's default one.
struct AdRef {
    AdKind kind = AdKind::FullScreen;
    std::string placement;
    std::string instance;
};

struct ShowError {
    AdRef ad;
    int code = 0;
    std::string description;
};

inline constexpr const char* kDefaultInterstitialPlacement = "DefaultInterstitial";
inline constexpr const char* kDefaultRewardedPlacement = "DefaultRewardedVideo";

class AdService final : public System {
  public:
    explicit AdService(AdSettings settings = {});
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The service takes part in `world`'s frames and puts its overlays there; detach before the
    // world goes.
    void attach(World& world);
    void detach(World& world);
    // The attached service, for the driver's commands; null when none is.
    static AdService* current();

    const AdSettings& settings() const { return settings_; }
    void set_settings(const AdSettings& settings);
    void set_fill_rate(float rate) { settings_.fill_rate = rate; }
    void set_fail_shows(bool fail) { settings_.fail_shows = fail; }

    // Starting up: remembers the key and begins loading rewarded videos, which the service
    // keeps loaded by itself. Loads and shows before this do nothing.
    void init(std::string_view app_key);
    bool initialised() const { return initialised_; }
    const std::string& app_key() const { return app_key_; }
    // Integration check: true when the service was given a key of 8 hexadecimal digits.
    bool validate_integration() const;

    // Full-screen adverts. A show while paced fails with kPlacementCapped.
    void load_interstitial(std::string_view instance = {});
    bool is_interstitial_ready(std::string_view instance = {}) const;
    void show_interstitial(std::string_view placement = {}, std::string_view instance = {});
    // Rewarded videos.
    void load_rewarded_video(std::string_view instance = {});
    bool is_rewarded_video_available(std::string_view instance = {}) const;
    void show_rewarded_video(std::string_view placement = {}, std::string_view instance = {});
    AdState state(AdKind kind, std::string_view instance = {}) const;

    // Full-screen pacing: capped until started, then one per settings().fullscreen_pacing_seconds
    // of real time. The game starts it when the player has seen its home screen.
    void start_fullscreen_pacing() { pacing_.start(now_); }
    bool is_interstitial_capped() const { return pacing_.capped(now_); }
    // Seconds until a full-screen advert may show: 0 when one may, negative before the start.
    double interstitial_capped_for() const { return pacing_.seconds_left(now_); }

    // Bottom banner.
    void load_banner();
    void display_banner();
    void hide_banner();
    bool banner_loaded() const { return banner_loaded_; }
    bool banner_shown() const;

    void on_application_pause(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // The advert on screen, if any.
    bool showing() const { return showing_ != nullptr; }
    AdKind showing_kind() const { return showing_ad_.kind; }
    const AdRef& showing_ad() const { return showing_ad_; }
    double seconds_left() const;
    // The player's controls on the overlay.
    bool close();
    void click();

    // Events, fired on the main thread, each naming its advert.
    Signal<const AdRef&>& rewarded() { return rewarded_; }
    Signal<const ShowError&>& show_failed() { return show_failed_; }
    Signal<const AdRef&>& clicked() { return clicked_; }
    Signal<const AdRef&>& closed() { return closed_; }

    // How many loads were asked for and how many adverts were shown (for tests and the driver).
    int load_requests() const { return load_requests_; }
    int shows() const { return shows_; }

    // System.
    void end_frame(World& world) override;

  private:
    struct Placement {
        AdState state = AdState::NotLoaded;
        double ready_in = 0;
    };
    using Placements = std::map<std::string, Placement, std::less<>>;

    Placements& placements(AdKind kind) {
        return kind == AdKind::FullScreen ? fullscreen_ : rewarded_videos_;
    }
    const Placements& placements(AdKind kind) const {
        return kind == AdKind::FullScreen ? fullscreen_ : rewarded_videos_;
    }
    void load(AdKind kind, std::string_view instance);
    void show(AdKind kind, std::string_view placement, std::string_view instance);
    void ensure_objects();

    AdSettings settings_;
    std::mt19937 random_;
    World* world_ = nullptr;
    bool initialised_ = false;
    bool paused_ = false;
    std::string app_key_;
    Placements fullscreen_;
    Placements rewarded_videos_;
    bool banner_loaded_ = false;
    bool banner_wanted_ = false;
    AdOverlay* overlay_ = nullptr;
    GameObject* banner_ = nullptr;
    Placement* showing_ = nullptr;
    AdRef showing_ad_;
    AdPacing pacing_;
    double now_ = 0;  // real seconds of the service's frames
    int load_requests_ = 0;
    int shows_ = 0;
    Signal<const AdRef&> rewarded_;
    Signal<const ShowError&> show_failed_;
    Signal<const AdRef&> clicked_;
    Signal<const AdRef&> closed_;
};

// Registers the driver's operations on the attached service ("AdService.close", ...).
void register_ad_bindings();

}  // namespace manja::ads
