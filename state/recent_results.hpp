#pragma once
// The window of the last five match results, "MATCH_RESULT_" 1..5: 0 empty, 1 win or tie, 2 loss.

#include <array>

namespace manja::prefs {
class PrefStore;
}

namespace manja::state {

class RecentResults {
  public:
    static constexpr int kWin = 1;
    static constexpr int kLoss = 2;

    // Reads the window as a match manager does when it is created: a full window is read one
    // slot on, so that the next result pushes the oldest out.
    explicit RecentResults(const prefs::PrefStore& store);

    // Puts the result into the first empty entry of the first four, else the fifth, and writes
    // all five back.
    void save(prefs::PrefStore& store, int result);

    const std::array<int, 5>& entries() const { return entries_; }

  private:
    std::array<int, 5> entries_{};
};

}  // namespace manja::state
