#pragma once
// Counts the three free-reward timers down with the game's frame time, and subtracts the wall
// time the app spent paused or closed. Lives on the long-lived "SOUND" object; the first one
// since the app started does the counting.

#include <cstdint>

#include "platform/core/component.hpp"

namespace manja::prefs {
class PrefStore;
}

namespace manja::frontend {

class Counter : public Component {
  public:
    static inline Counter* instance = nullptr;

    // The timers as last loaded from the store: the base of the away-time correction.
    float timeLeft_BT_1 = 0;
    float timeLeft_BT_2 = 0;
    float timeLeft_BT_3 = 0;
    // Local ticks of the last correction.
    std::int64_t CurrentDate = 0;

    // Restart timer 1, 2 or 3 at 3600 seconds (the reward was just paid).
    void FreeCoin_Disable();
    void FreeCoin_Disable_2();
    void FreeCoin_Disable_3();

    void awake() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;
    void on_destroy() override;

  private:
    prefs::PrefStore* store() const;
    void load_timers(const prefs::PrefStore& store);
    void away_mark();
    void correct_for_time_away(prefs::PrefStore& store);
    bool counting() const { return instance == this; }
};

// The counter on the "SOUND" object; null when absent.
Counter* free_coin_counter(const World& world);

}  // namespace manja::frontend
