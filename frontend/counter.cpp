/*
 * Keeps three free-coin timers in the preference store and lowers them by the frame time in
 * update. Leaving the app stores the moment in EXIT_TIME and sets FOUCUS_SSS to 1; the next update
 * finds that mark, takes off the whole seconds spent away, then carries on with the frame
 * countdown. The timeLeft members are a snapshot, loaded on awake and on leaving, from which that
 * correction starts.
 */
#include "frontend/counter.hpp"

#include <cmath>
#include <string>

#include "frontend/exit_time.hpp"
#include "frontend/free_coin_timers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

Counter* free_coin_counter(const World& world) {
    GameObject* o = world.find("SOUND");
    return o ? o->get_component<Counter>() : nullptr;
}

prefs::PrefStore* Counter::store() const {
    return world().services().find<prefs::PrefStore>();
}

void Counter::load_timers(const prefs::PrefStore& s) {
    timeLeft_BT_1 = kFreeCoinTimerKeys[0].get(s);
    timeLeft_BT_2 = kFreeCoinTimerKeys[1].get(s);
    timeLeft_BT_3 = kFreeCoinTimerKeys[2].get(s);
}

void Counter::awake() {
    // A later scene's "SOUND" object is a copy that goes away; only the first one counts.
    if (instance && instance != this) return;
    instance = this;
    auto* s = store();
    if (!s) return;
    // These first values must be written before load_timers below, so that the snapshot already
    // holds them.
    if (pref::One_Time_SET.get(*s) == 0) {
        kFreeCoinTimerKeys[0].write_initial(*s);
        pref::FOUCUS_SSS.write_initial(*s);
        pref::One_Time_SET.write_initial(*s);
    }
    load_timers(*s);
}

void Counter::on_destroy() {
    // A later copy must leave the pointer alone when it goes away, or the first counter would stop
    // counting.
    if (instance == this) instance = nullptr;
}

void Counter::FreeCoin_Disable() {
    if (auto* s = store()) kFreeCoinTimerKeys[0].set(*s, kFreeCoinRestSeconds);
}
void Counter::FreeCoin_Disable_2() {
    if (auto* s = store()) kFreeCoinTimerKeys[1].set(*s, kFreeCoinRestSeconds);
}
void Counter::FreeCoin_Disable_3() {
    if (auto* s = store()) kFreeCoinTimerKeys[2].set(*s, kFreeCoinRestSeconds);
}

void Counter::away_mark() {
    auto* s = store();
    if (!s) return;
    // Loaded before the mark is tested, so the correction subtracts from the timers as they stood
    // on leaving, not as they were on awake.
    load_timers(*s);
    // An unhandled mark is kept, so the earliest leave counts.
    if (pref::FOUCUS_SSS.get(*s) != 0) return;
    const auto* clock = world().services().find<WallClock>();
    if (!clock) return;
    pref::EXIT_TIME.set(*s, exit_time_text(clock->utc_now()));
    pref::FOUCUS_SSS.set(*s, 1);
}

void Counter::on_application_pause(bool paused) {
    if (!counting()) return;
    if (paused) away_mark();
    if (auto* device = world().services().find<device::Device>()) device->hide_progress_dialog();
    log::info(std::string("GAME PAUSE : ") + (paused ? "true" : "false"));
}

void Counter::on_application_quit() {
    if (counting()) away_mark();
}

void Counter::correct_for_time_away(prefs::PrefStore& s) {
    // Cleared first, so one absence is handled once, even when the clock is missing or the text is
    // unreadable.
    pref::FOUCUS_SSS.set(s, 0);
    const auto* clock = world().services().find<WallClock>();
    if (!clock) return;
    CurrentDate = clock->local_now();
    const auto ticks = ticks_since_exit(*clock, pref::EXIT_TIME.get(s));
    if (!ticks) {
        log::warning("EXIT_TIME unreadable; no time away subtracted");
        return;
    }
    // Whole seconds, truncated towards zero (a clock set back gives a negative span).
    const std::int64_t whole = *ticks / kTicksPerSecond;
    const auto seconds = static_cast<float>(whole);
    float* loaded[3] = {&timeLeft_BT_1, &timeLeft_BT_2, &timeLeft_BT_3};
    for (int k = 0; k < 3; ++k) {
        // Timers that had run out stay as they are. With 600 s away, 3600 becomes 3000, while 100
        // becomes -500 and is then stored as 0.
        if (*loaded[k] <= 0) continue;
        kFreeCoinTimerKeys[k].set(s, *loaded[k] - seconds);
        *loaded[k] = kFreeCoinTimerKeys[k].get(s);
        if (*loaded[k] <= 0) kFreeCoinTimerKeys[k].set(s, 0.0f);
    }
    const double exact = static_cast<double>(*ticks) / kTicksPerSecond;
    log::info("Sec Diff : " + std::to_string(exact));
    log::info("Min Diff : " + std::to_string(exact / 60));
}

void Counter::update() {
    if (!counting()) return;
    auto* s = store();
    if (!s) return;
    if (pref::FOUCUS_SSS.get(*s) == 1) correct_for_time_away(*s);
    const auto dt = static_cast<float>(world().delta_time());
    for (const pref::FloatKey& key : kFreeCoinTimerKeys) {
        const float t = key.get(*s);
        // The last step may store a value just below zero, such as 0.01 - 0.016; the next frame
        // turns it into 0.
        key.set(*s, t > 0 ? t - dt : 0.0f);
    }
}

}  // namespace manja::frontend
