#pragma once
// How often the serving thread makes a pass of the network. Every pass costs a walk of every
// peer (ENet's sends and timers), however few datagrams arrived; so under load a pass waits
// for more of them, about as long as its walk takes, which holds the walking to about a third
// of the thread whatever the number of players, and an idle server answers at once.

#include <algorithm>

namespace manja::server {

class PassPacer {
  public:
    static constexpr double kMinInterval = 250e-6;
    static constexpr double kMaxInterval = 2e-3;

    // The pass's flush, a walk of every peer with its sends, took `seconds`.
    void walked(double seconds) { walk_ = seconds; }
    // Seconds from the start of one pass to the start of the next, at least.
    double interval() const { return std::clamp(2 * walk_, kMinInterval, kMaxInterval); }

  private:
    double walk_ = 0;
};

}  // namespace manja::server
