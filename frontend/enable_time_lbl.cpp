/*
 * Shows one free-coin timer as text. start finds the label and picks the timer by the object's
 * name; update then reads that timer from the store and rewrites the label through format_timer.
 */
#include "frontend/enable_time_lbl.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "frontend/free_coin_timers.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

std::string_view format_timer(float seconds, std::array<char, 32>& out) {
    // Only 0 and below give no text; 0.4 s left still reads 00:00.
    if (seconds <= 0) return {};
    // Rounded as a whole, so 59.6 s left reads 01:00 rather than 00:60.
    const long total = std::lround(seconds);
    // Minutes are not split into hours, so 3600 s reads 60:00. The returned view points into
    // `out`, which must outlive it.
    const int n = std::snprintf(out.data(), out.size(), "%02ld:%02ld", total / 60, total % 60);
    return {out.data(), n > 0 ? static_cast<std::size_t>(n) : 0};
}

void Enable_Time_Lbl::start() {
    label_ = get_component<ui::Text>();
    const std::string& name = game_object().name();
    static constexpr std::string_view names[3] = {"FreeCoin_TIMER_TXT1", "FreeCoin_TIMER_TXT2",
                                                  "FreeCoin_TIMER_TXT3"};
    for (int k = 0; k < 3; ++k) {
        if (name == names[k]) timer_ = k;
    }
}

void Enable_Time_Lbl::update() {
    if (timer_ >= 0) {
        if (const auto* store = world().services().find<prefs::PrefStore>()) {
            secTimer = kFreeCoinTimerKeys[static_cast<std::size_t>(timer_)].get(*store);
        }
    }
    minutes = std::floor(secTimer / 60);
    seconds = std::fmod(secTimer, 60.0f);
    std::array<char, 32> buffer;
    if (label_) label_->set_text(format_timer(secTimer, buffer));
}

}  // namespace manja::frontend
