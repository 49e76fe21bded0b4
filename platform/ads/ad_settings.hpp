#pragma once
// How the local advertising service behaves: how often a load fills, how long it takes, whether
// shows fail and how long an advert runs before it may be closed. Tests and the driver change
// these to make adverts fail or go missing.

#include <cstdint>

namespace manja::ads {

struct AdSettings {
    float fill_rate = 1;            // chance 0..1 that a load ends with an advert ready
    double load_seconds = 1.5;      // real seconds a load takes
    bool fail_shows = false;        // every show fails with an error instead of showing
    double fullscreen_seconds = 5;  // countdown before a full-screen advert can be closed
    double rewarded_seconds = 15;   // countdown before a rewarded video is complete
    // Pacing of full-screen adverts: at least this many real seconds between two, and from the
    // moment the player first sees the home screen to the first. Rewarded videos are not paced.
    double fullscreen_pacing_seconds = 180;
    std::uint32_t seed = 1;  // for the fill draws
};

// Ready, loading and so on, as the service reports them for one placement.
enum class AdState { NotLoaded, Loading, Ready, Showing };

const char* ad_state_name(AdState state);

// Error codes the service reports with a failed show.
inline constexpr int kNoAdToShow = 509;
inline constexpr int kShowFailed = 520;
inline constexpr int kPlacementCapped = 524;

}  // namespace manja::ads
